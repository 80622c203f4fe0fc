#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test under CTest, with
# $TALLOWEN_JOBS jobs at once (every core by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/jobs.sh"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build=${TALLOWEN_BUILD_DIR:-$root/build}
cd "$build"
ctest --output-on-failure --parallel "$jobs" "$@"
