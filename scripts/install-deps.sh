#!/usr/bin/env bash
# Installs the Debian 12 packages Bladewood needs to build, test and play.
# Idempotent: asks apt only for what is missing, and runs `apt-get update` only then; two runs at once
# take turns (scripts/deps-cache.sh).
# `--web` (or BLADEWOOD_WEB=1) adds the browser build's tools and libraries (scripts/web-deps.sh).
set -euo pipefail

WEB=${BLADEWOOD_WEB:-0}
if [ "${1:-}" = "--web" ]; then WEB=1; fi
finish() {
  if [ "$WEB" = "1" ]; then exec bash "$(dirname "$0")/web-deps.sh"; fi
  exit 0
}

PACKAGES=(
  build-essential cmake pkg-config make git
  zlib1g-dev            # gzip of the save file
  libpugixml-dev        # XML of the save file
  nlohmann-json3-dev    # authored data files
  libsdl2-dev           # window, input, haptics, data folder, URLs, audio device
  libsdl2-ttf-dev fonts-dejavu-core libfontconfig-dev  # text, its faces found through fontconfig
  libsdl2-mixer-dev     # mixing and playback
  libepoxy-dev libgl-dev              # OpenGL loading
  libbullet-dev         # rigid bodies, contacts, box queries
  libfmt-dev            # string formatting
  libcli11-dev          # command line
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
  xvfb libgl1-mesa-dri libegl1 libegl-mesa0  # window tests without a display (Xvfb or SDL offscreen)
  xdotool               # real mouse clicks on the window under Xvfb (tests/scripts/window_clicks.py)
  clang libclang-rt-14-dev lld        # the fuzz targets (lld drops what no reader reaches)
  python3 python3-numpy python3-matplotlib  # scripts/balance.py: studies of many bot runs and their plots
  python3-distributed   # scripts/balance.py --dask: a study spread over a Dask cluster
  python3-jsonschema    # the data files against data/schema (tests/schemas)
  dpkg-dev lintian appstream man-db  # scripts/package-deb.sh: the .deb, its Depends, its checks
)

# shellcheck source=scripts/deps-cache.sh
source "$(dirname "$0")/deps-cache.sh"
if [ -z "$(deps_missing_packages "${PACKAGES[@]}")" ]; then
  echo "install-deps: every package is present"
  finish
fi
deps_apt_install install-deps "${PACKAGES[@]}"
finish
