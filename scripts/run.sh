#!/usr/bin/env bash
# Installs what is needed, builds the app and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build=${TALLOWEN_BUILD_DIR:-$root/build}
exec "$build/tallowen" "$@"
