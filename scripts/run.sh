#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it: the window (vellomir) when a display is
# there (X11 or Wayland), else the command-line tool (vellomir-cli). Only what runs is built, in its
# own build folder build/run (no tests, no benchmarks).
#
# Without a supported mouse that this user can open, the simulated devices are used (a cabled mouse
# and a receiver with its mouse), unless VELLOMIR_SIMULATE is already set (set it empty to insist on
# real devices). Any arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  program=vellomir
else
  program=vellomir-cli
  echo "run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running the command-line tool vellomir-cli"
fi

build=build/run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLOMIR_BUILD_TESTS=OFF -DVELLOMIR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "$program" vellomir_data

# The hidraw nodes of the supported mice (vendor 1209, products 0001-000F), one per line.
supported_nodes() {
  local uevent
  for uevent in /sys/class/hidraw/*/device/uevent; do
    [ -r "$uevent" ] || continue
    if grep -qiE '^HID_ID=[0-9A-F]{4}:00001209:0000000[0-9A-F]$' "$uevent"; then
      echo "/dev/$(basename "$(dirname "$(dirname "$uevent")")")"
    fi
  done
}

if [ -z "${VELLOMIR_SIMULATE+set}" ]; then
  nodes=$(supported_nodes)
  usable=""
  for node in $nodes; do
    if [ -r "$node" ] && [ -w "$node" ]; then usable=yes; fi
  done
  if [ -z "$nodes" ]; then
    echo "run: no supported mouse attached; using the simulated devices (VELLOMIR_SIMULATE=arc,drift-receiver)"
    export VELLOMIR_SIMULATE=arc,drift-receiver
  elif [ -z "$usable" ]; then
    echo "run: a supported mouse is attached ($(echo $nodes)), but this user may not open it;" \
      "using the simulated devices (VELLOMIR_SIMULATE=arc,drift-receiver)."
    echo "run: to use the mouse, run once: sudo bash scripts/install-udev-rule.sh  (then replug it)"
    export VELLOMIR_SIMULATE=arc,drift-receiver
  fi
fi
exec "$build/bin/$program" "$@"
