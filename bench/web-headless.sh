#!/usr/bin/env bash
# The headless simulation under node against the native program: the same bot session, timed a few
# times each; prints the best wall time of each and their ratio.
#   bench/web-headless.sh [NATIVE] [WEB.js] [REPEATS]
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/release/app/bladewood}
web=${2:-build/web/headless/bladewood.js}
repeats=${3:-3}
args=(--headless --autoplay=perfect --runs 3 --seed 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
best() {  # best NAME COMMAND...: the fastest of $repeats runs, in seconds
  local best=""
  for _ in $(seq "$repeats"); do
    rm -rf "$work/data"
    local start end
    start=$(date +%s.%N)
    "$@" "${args[@]}" --data-dir "$work/data" >/dev/null 2>&1
    end=$(date +%s.%N)
    best=$(echo "$start $end $best" | awk '{ t = $2 - $1; if ($3 == "" || t < $3) print t; else print $3 }')
  done
  echo "$best"
}
n=$(best "$native")
w=$(best node --no-experimental-fetch "$web")
awk -v n="$n" -v w="$w" 'BEGIN { printf "native %.2f s, wasm under node %.2f s: %.2fx\n", n, w, w / n }'
