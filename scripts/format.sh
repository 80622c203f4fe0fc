#!/usr/bin/env bash
# Formats our C++ with the root .clang-format; with --check, changes nothing and fails
# on the first file that is not formatted (CI runs it so).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run -Werror "${files[@]}"
  echo "format: ${#files[@]} files as the house style has them"
else
  clang-format -i "${files[@]}"
fi
