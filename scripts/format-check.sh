#!/usr/bin/env bash
# Fails when a tracked C++ source file is not formatted by the project's .clang-format, and shows how each
# such file differs. The whole tree is kept formatted, so every tracked .cc and .h file is checked.
# clang-format is named by its version so that every machine formats alike.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files -- '*.cc' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "format check: no tracked C++ files (is $root a git checkout?)"; exit 1; }
if clang-format-14 --dry-run --Werror "${files[@]}" 2>/dev/null; then
  echo "format check: ${#files[@]} files formatted"
  exit 0
fi
for f in "${files[@]}"; do
  clang-format-14 --dry-run --Werror "$f" 2>/dev/null && continue
  echo "not formatted: $f (fix: clang-format-14 -i $f)"
  clang-format-14 "$f" | diff "$f" - || true
done
exit 1
