#!/usr/bin/env bash
# Writes a picture of every view of the real window into OUTDIR, for a person to look at: the views
# without a device and with the device list, every tab of the device view, the settings page and the
# dialogs the window opens, all with the simulated devices on the offscreen platform. The pictures
# are taken twice: on a 1920 x 1080 screen (the window at its design size, 1300 x 788) and, named
# small-*.png, on a 1366 x 768 screen, where the window scales itself down to fit.
#
#   bash scripts/screenshots.sh OUTDIR
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=build/screenshots
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLOMIR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target ui_screenshots vellomir_data

screens=$(mktemp -d)
trap 'rm -rf "$screens"' EXIT

# One run per screen size; the offscreen platform takes its screen from a small JSON file.
shoot() {
  local width=$1 height=$2 prefix=$3
  cat >"$screens/screen-$width.json" <<JSON
{ "screens": [ { "name": "screen", "x": 0, "y": 0, "width": $width, "height": $height, "dpi": 96, "dpr": 1 } ] }
JSON
  QT_QPA_PLATFORM="offscreen:configfile=$screens/screen-$width.json" \
    VELLOMIR_SCREENSHOTS="$out" VELLOMIR_SCREENSHOT_PREFIX="$prefix" \
    "$build/bin/ui_screenshots" --gtest_brief=1
}

shoot 1920 1080 ""
shoot 1366 768 "small-"
echo "screenshots: $(ls "$out"/*.png | wc -l) pictures in $out"
