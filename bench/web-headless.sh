#!/usr/bin/env bash
# The headless simulation under node against the native program: the same bot session, run in pairs
# (native then wasm, one after the other on the same core, so that both meet the same load); prints
# each pair's ratio, then the best time of each and the median of the pairs' ratios.
#   bench/web-headless.sh [NATIVE] [WEB.js] [PAIRS]      (CPU=N picks the core, default 0)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/release/app/bladewood}
web=${2:-build/web/headless/bladewood.js}
pairs=${3:-5}
cpu=${CPU:-0}
args=(--headless --autoplay=perfect --runs 3 --seed 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seconds() {  # seconds COMMAND...: the wall time of one run on a fresh data folder
  rm -rf "$work/data"
  local start end
  start=$(date +%s.%N)
  taskset -c "$cpu" "$@" "${args[@]}" --data-dir "$work/data" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$start $end" | awk '{ printf "%.3f\n", $2 - $1 }'
}
: >"$work/times"
for pair in $(seq "$pairs"); do
  n=$(seconds "$native")
  w=$(seconds node --no-experimental-fetch "$web")
  echo "$n $w" >>"$work/times"
  awk -v p="$pair" -v n="$n" -v w="$w" 'BEGIN { printf "pair %d: native %.2f s, wasm %.2f s: %.2fx\n", p, n, w, w / n }'
done
sort -n -k3 <(awk '{ print $1, $2, $2 / $1 }' "$work/times") | awk '
  { n[NR] = $1; w[NR] = $2; r[NR] = $3 }
  END {
    bn = n[1]; bw = w[1]
    for (i = 1; i <= NR; ++i) { if (n[i] < bn) bn = n[i]; if (w[i] < bw) bw = w[i] }
    median = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
    printf "best: native %.2f s, wasm under node %.2f s: %.2fx; median of the pairs: %.2fx\n", bn, bw, bw / bn, median
  }'
