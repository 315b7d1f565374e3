#!/usr/bin/env bash
# Draws the pictures of the documents (docs/screens/*.png) with the program itself: each is one frame
# of a session at fixed 1/60 s steps, from a fresh data folder, so the same build always draws the
# same pictures. tests/docs/screens_test.py draws them again and compares them with the committed ones;
# after a change of the looks, run this script, look at every picture, and commit them.
#
#   scripts/screens.sh [--out DIR] [--program FILE]
#
# --out: where the pictures go (default docs/screens); --program: the game (default the release build).
# Needs no display: SDL's offscreen video driver and Mesa's software renderer draw them.
set -euo pipefail
cd "$(dirname "$0")/.."

out=docs/screens
program=build/release/app/bladewood
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --program) program="$2"; shift 2 ;;
    *) echo "screens.sh: unknown option $1 (use --out DIR, --program FILE)" >&2; exit 2 ;;
  esac
done
[ -x "$program" ] || { echo "screens.sh: no program at $program: build it first (make build)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
WIDTH=360 HEIGHT=640

# The centre of a button in the headless screen's pixels (1080x1920), from a headless UI dump: "x y".
# A recording without a "screen" field holds such taps, and its replay maps them onto the window.
centre() {
  local dump="$1" name="$2"
  awk -v name="$name" '
    $2 == "button" && $1 ~ ("/" name "$") { split($3, r, ","); printf "%.1f %.1f\n", r[1] + r[3] / 2, r[2] + r[4] / 2; found = 1; exit }
    END { if (!found) exit 1 }' "$dump" || { echo "screens.sh: no button $name in $dump" >&2; exit 1; }
}

# A recording that taps the given points ("frame x y" lines) and runs for `frames` frames.
recording() {
  local file="$1" frames="$2"; shift 2
  {
    printf '{"format":"bladewood-recording","version":1,"seed":0,"skill":"good","runs":0,"frames":%s,\n' "$frames"
    printf ' "start":{"tutorial_played":false,"balance":0,"best_score":0,"upgrades":[{"id":100,"step":0},{"id":101,"step":0}]},\n'
    printf ' "actions":['
    local first=1 frame x y
    while read -r frame x y; do
      [ -n "$frame" ] || continue
      [ $first -eq 1 ] || printf ','
      printf '\n{"frame":%s,"action":"tap","x":%s,"y":%s}' "$frame" "$x" "$y"
      first=0
    done <<< "$*"
    printf '\n]}\n'
  } > "$file"
}

# shot NAME FRAME ARGS...: frame FRAME of a session with ARGS, from a fresh data folder.
shot() {
  local name="$1" frame="$2"; shift 2
  "$program" "$@" --data-dir "$work/$name" --window "${WIDTH}x${HEIGHT}" --frames "$frame" \
    --screenshot "$out/$name.png" > "$work/$name.log" 2>&1 ||
    { echo "screens.sh: $name failed:" >&2; cat "$work/$name.log" >&2; exit 1; }
  echo "$out/$name.png"
}

"$program" --headless --frames 5 --dump-ui "$work/title.txt" --data-dir "$work/dump" > /dev/null

shot title 40
shot run-day 900 --autoplay=perfect --seed 1
shot run-night 3400 --autoplay=perfect --seed 1
shot perfect-kill 596 --autoplay=perfect --seed 5
shot hit-taken 1194 --autoplay=poor --seed 2
shot game-over 3640 --autoplay=poor --seed 2
shot advert 3770 --autoplay=poor --seed 2 --watch-ads
recording "$work/shop.json" 90 "30 $(centre "$work/title.txt" ShopButton)"
shot shop 90 --replay "$work/shop.json"
recording "$work/upgrades.json" 90 "30 $(centre "$work/title.txt" UpgradesButton)"
shot upgrades 90 --replay "$work/upgrades.json"
