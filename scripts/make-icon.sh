#!/usr/bin/env bash
# Renders the app's icon, assets/icons/tallowen.svg, into the PNG sizes the desktop
# and the window manager ask for: assets/icons/tallowen-<size>.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
icons=$root/assets/icons

if ! command -v rsvg-convert >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends librsvg2-bin
fi

for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$icons/tallowen.svg" -o "$icons/tallowen-$size.png"
done
ls -l "$icons"
