#!/usr/bin/env bash
# Fails when a C++ source file is not formatted by the project's .clang-format, and shows how each
# such file differs. The whole tree is kept formatted, so every .cc and .h file of src/ and tests/ is checked.
# clang-format is named by its version so that every machine formats alike.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# The sources are found in the tree itself, so that the check needs no git (a fresh machine may lack it).
mapfile -t files < <(find src tests -name '*.cc' -o -name '*.h' | sort)
[ ${#files[@]} -gt 0 ] || { echo "format check: no C++ files below $root/src and $root/tests"; exit 1; }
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
