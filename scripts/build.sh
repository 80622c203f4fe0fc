#!/usr/bin/env bash
# Configures and builds Tallowen into build/ (or $TALLOWEN_BUILD_DIR), with
# $TALLOWEN_JOBS jobs at once (every core by default). Arguments are -D settings for the
# configuration; a build folder keeps the settings it was configured with.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/jobs.sh"
build=${TALLOWEN_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  # With ccache, a second build folder (the run command's) starts from what the first compiled.
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" "$@"
elif [ $# -gt 0 ]; then
  cmake -S "$root" -B "$build" "$@"
fi
cmake --build "$build" --parallel "$jobs"
