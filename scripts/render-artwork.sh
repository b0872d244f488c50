#!/usr/bin/env bash
# Renders the program's own artwork into the PNG files that ship in data/ (they are committed, so the
# build never runs this):
#   - the program and tray icon, data/icons/hicolor/scalable/apps/vellomir.svg, into
#     data/icons/hicolor/<N>x<N>/apps/vellomir.png for the sizes desktops ask for;
#   - the logo of the window and the save tip, data/skins/default/logo.svg, into logo.png beside it;
#   - the mouse pictures that scripts/mouse-artwork.py draws for every model of data/config.xml
#     (main-window picture and device-list picture) into data/skins/default/device/.
# Run it again after changing the icon, a model's drawing or a description's key places.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v rsvg-convert >/dev/null; then
  echo "render-artwork: rsvg-convert is missing; install it with: apt-get install librsvg2-bin" >&2
  exit 1
fi

icon=data/icons/hicolor/scalable/apps/vellomir.svg
for size in 16 22 24 32 48 64 128 256; do
  out=data/icons/hicolor/${size}x${size}/apps
  mkdir -p "$out"
  rsvg-convert -w "$size" -h "$size" "$icon" -o "$out/vellomir.png"
done

rsvg-convert data/skins/default/logo.svg -o data/skins/default/logo.png

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 scripts/mouse-artwork.py data "$work"
mkdir -p data/skins/default/device
for svg in "$work"/*.svg; do
  rsvg-convert "$svg" -o "data/skins/default/device/$(basename "${svg%.svg}").png"
done
echo "render-artwork: icons and mouse pictures written"
