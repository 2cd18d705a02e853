#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the tests) need, only those that are missing.
set -euo pipefail
# The program reads and writes problem files with GLPK (its static archive needs libltdl's too), unpacks a
# gzip one with zlib, reads them in a child confined by libseccomp, and parses its options with CLI11.
packages=(cmake g++ ninja-build libgmp-dev libglpk-dev libltdl-dev zlib1g-dev libseccomp-dev libcli11-dev)
if [ "${1:-}" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev glpk-utils tmux strace procps python3 python3-pyte clang-14
             libclang-rt-14-dev clang-format-14 chromium-headless-shell python3-html5lib poppler-utils
             firefox-esr python3-websocket)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Standard input and output are left to the program: keys piped into the run command are not for apt.
$sudo apt-get update </dev/null >&2
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" </dev/null >&2
