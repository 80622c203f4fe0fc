#!/bin/sh
# Renders symbols to PNG for a look, with the renderer the app itself uses (QSvgRenderer),
# through a small tool at $SVGR.
#   render-symbols.sh OUTDIR SCALE NAME...        one PNG per symbol
#   SHEET=out.png COLS=7 CELL=220 render-symbols.sh OUTDIR 1 NAME...   a contact sheet
export QT_QPA_PLATFORM=offscreen
out=$1; scale=$2; shift 2
mkdir -p "$out"
svgr=${SVGR:-/tmp/svgr/b/svgr}
files=
for n in "$@"; do
  # The app sets the display face on named texts itself; stand it in for the preview.
  sed 's/<text id=/<text font-family="Cabin" font-weight="bold" id=/' "assets/symbols/$n.svg" > "$out/$n.svg"
  files="$files $out/$n.svg"
  [ -n "$SHEET" ] || "$svgr" "$out/$n.png" "$scale" "$out/$n.svg" "${BG:-#2a2320}"
done
[ -z "$SHEET" ] || "$svgr" --sheet "$SHEET" "${COLS:-7}" "${CELL:-220}" "${BG:-#2a2320}" $files
