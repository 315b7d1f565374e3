#!/usr/bin/env bash
# The program under node does what the native one does: for each command line of the table, both run
# in fresh folders and must print the same (standard output and error), end with the same exit code,
# and leave the same files (save, preferences, report, recording), byte for byte.
#   headless-matches-native.sh NATIVE_PROGRAM WEB_PROGRAM.js
set -uo pipefail
native="$(realpath "$1")"
web="$(realpath "$2")"
recordings="$(cd "$(dirname "$0")/../data/recordings" && pwd)"
for program in "$native" "$web"; do
  if [ ! -f "$program" ]; then
    echo "missing: $program (build the release preset and the web preset first)" >&2
    exit 1
  fi
done

CASES=(
  "--headless --autoplay=perfect --runs 3 --seed 1"
  "--headless --autoplay=good --runs 2 --seed 7 --spend --watch-ads --report-detail --culture fr-FR"
  "--headless --autoplay=poor --runs 2 --seed 3 --skip-ads --max-seconds 40"
  "--headless --replay $recordings/good-two-runs.json"
  "--headless --frames 600 --seed 5"
  "--headless --autoplay=perfect --frames 0"
  "--headless --replay $recordings/missing.json"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
passed=0
run() {  # run FOLDER ARGS...: the program of the folder's name, in it
  local folder="$1"
  shift
  mkdir -p "$folder/data"
  (
    cd "$folder" || exit 1
    if [ "$(basename "$folder")" = web ]; then
      node --no-experimental-fetch "$web" "$@" >stdout 2>stderr
    else
      "$native" "$@" >stdout 2>stderr
    fi
    echo $? >exit-code
  )
}
for index in "${!CASES[@]}"; do
  read -r -a args <<<"${CASES[$index]}"
  for side in native web; do
    run "$work/$index/$side" "${args[@]}" --data-dir data --report report.json --record recording.json
    # A second program start on the same folder: the save written by the first is read back.
    (cd "$work/$index/$side" && mkdir -p second)
    run "$work/$index/$side/second" save show --data-dir ../data
  done
  if diff -r "$work/$index/native" "$work/$index/web" >"$work/$index.diff"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "differs: bladewood ${CASES[$index]}" >&2
    head -20 "$work/$index.diff" >&2
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
