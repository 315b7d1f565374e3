#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs the named ones (default: all), each for
# N seconds (first argument, default 30), under AddressSanitizer and UBSan.
#
#   tests/fuzz/run-fuzz.sh [seconds] [target...]      e.g. tests/fuzz/run-fuzz.sh 60 recording_fuzz
#
# For long campaigns:
#   FUZZ_JOBS=6        runs 6 targets at a time (default 1: one after another); each logs to
#                      build/fuzz/logs/<target>.log, and a table of every target ends the run
#   FUZZ_RUNS=10000000 stops a target after that many executions, freeing its place for the next
#   FUZZ_FORK=4        4 processes per target (libFuzzer's -fork): FUZZ_JOBS x FUZZ_FORK in all
#   FUZZ_SANITIZERS=undefined
#                      fuzzes a build with UBSan only (build/fuzz-undefined), several times faster
#                      without AddressSanitizer's checks of every allocation; the corpus each target
#                      grew is then run once more, every input, under ASan and UBSan
#
# Each target starts from its seeds (tests/fuzz/corpus/<target>/) and from what earlier runs
# found (build/fuzz/corpus/<target>/, kept between runs, shared by both builds). A crash, leak,
# timeout (10 s) or an input over the memory limit (2 GiB) makes the script fail with a non-zero
# status and print the input; it is kept in build/fuzz/findings/<target>/. Fix it, then add the input
# to the target's seeds so that every later run tries it again.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build/fuzz"
here="$root/tests/fuzz"
seconds="${1:-30}"
shift || true

# target, its dictionary, and its largest input in bytes (0: libFuzzer's choice from the seeds).
# The save loader takes inputs up to its decompression cap.
table=(
  "save_loader_fuzz save.dict 1048576"
  "content_catalogue_fuzz content.dict 0"
  "content_enemies_fuzz content.dict 0"
  "content_spawning_fuzz content.dict 0"
  "content_scoring_fuzz content.dict 0"
  "content_settings_fuzz content.dict 0"
  "content_world_fuzz content.dict 0"
  "content_sounds_fuzz content.dict 0"
  "content_screens_fuzz content.dict 0"
  "content_levels_fuzz content.dict 0"
  "content_sprites_fuzz content.dict 0"
  "content_models_fuzz content.dict 0"
  "content_folder_fuzz content.dict 0"
  "sound_synthesis_fuzz content.dict 0"
  "preferences_fuzz preferences.dict 0"
  "recording_fuzz recording.dict 0"
)

declare -A dict maxlen
all=()
for row in "${table[@]}"; do
  read -r name dictionary longest <<< "$row"
  all+=("$name")
  dict[$name]=$dictionary
  maxlen[$name]=$longest
done
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for target in "${targets[@]}"; do
  [ -n "${dict[$target]:-}" ] || { echo "run-fuzz: no target $target (there are: ${all[*]})" >&2; exit 2; }
done

jobs="${FUZZ_JOBS:-1}"
sanitizers="${FUZZ_SANITIZERS:-address,undefined}"
full="address,undefined"
[ "$sanitizers" = "$full" ] || [ "$sanitizers" = undefined ] || {
  echo "run-fuzz: FUZZ_SANITIZERS is $full (the default) or undefined" >&2; exit 2; }

build_with() {  # sanitizers, build folder
  CXX=clang++ cmake -S "$root" -B "$2" -DBLADEWOOD_FUZZ=ON -DBLADEWOOD_FUZZ_SANITIZERS="$1" \
    -DBLADEWOOD_BENCH=OFF -DBLADEWOOD_TESTS=ON > /dev/null
  cmake --build "$2" -j "${FUZZ_BUILD_JOBS:-8}" --target "${targets[@]}"
}
build_with "$full" "$build"
fuzzing="$build"
if [ "$sanitizers" != "$full" ]; then
  fuzzing="$root/build/fuzz-$sanitizers"
  build_with "$sanitizers" "$fuzzing"
fi

# The whole data folder as one input, made from the shipped files.
folder_seed() {
  for file in catalogue enemies spawning scoring settings world sounds screens levels sprites models; do
    printf '=== %s.json\n' "$file"
    cat "$root/data/$file.json"
  done
}

print_finding() {
  local input="$1"
  echo "== finding: $input ($(stat -c %s "$input") bytes)"
  # The first 640 bytes only: head reads the file itself, so no pipe is cut short under pipefail.
  head -c 640 "$input" | od -A d -c
  if [ "$(stat -c %s "$input")" -le 65536 ]; then
    echo "== base64 (decode with: base64 -d > input)"
    base64 -w 0 "$input"
    echo
  fi
}

# Fuzzes one target, its output in its log; a finding is a file in its findings folder.
fuzz_target() {
  local target="$1" corpus="$build/corpus/$1" findings="$build/findings/$1" log="$build/logs/$1.log"
  rm -rf "$findings" "$build/logs/$target.status"
  mkdir -p "$corpus" "$findings"
  if [ -d "$here/corpus/$target" ]; then cp -L "$here/corpus/$target"/* "$corpus"/; fi
  [ "$target" = content_folder_fuzz ] && folder_seed > "$corpus/shipped-folder"

  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -dict="$here/${dict[$target]}"
                 -artifact_prefix="$findings/" -print_final_stats=1)
  [ "${maxlen[$target]}" != 0 ] && options+=(-max_len="${maxlen[$target]}")
  [ -n "${FUZZ_FORK:-}" ] && options+=(-fork="$FUZZ_FORK")
  [ -n "${FUZZ_RUNS:-}" ] && options+=(-runs="$FUZZ_RUNS")

  local start status=0
  start=$(date +%s)
  (cd "$build" && "$fuzzing/tests/fuzz/$target" "${options[@]}" "$corpus") > "$log" 2>&1 || status=$?
  # What the last pass found too: every input of the corpus once, under ASan and UBSan.
  if [ $status -eq 0 ] && [ "$fuzzing" != "$build" ]; then
    echo "== every input of the corpus under $full" >> "$log"
    (cd "$build" && "$build/tests/fuzz/$target" -runs=0 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" "$corpus") >> "$log" 2>&1 || status=$?
  fi
  echo "$status $(( $(date +%s) - start ))" > "$build/logs/$target.status"
}

# target | executions | seconds | executions a second | edges (cov:) | findings, from the logs. The
# fuzzing pass's last status line ("#N ... cov: E", or with -fork "#N: cov: E") gives N and E.
report() {
  echo "| target | executions | seconds | executions a second | edges (\`cov:\`) | findings |"
  echo "|---|---:|---:|---:|---:|---:|"
  local target log last executions edges seconds found
  for target in "${targets[@]}"; do
    log="$build/logs/$target.log"
    last=$(sed '/^== every input of the corpus/q' "$log" | grep -a -E '^#[0-9]+' | tail -n 1 || true)
    executions=$(sed -E 's/^#([0-9]+).*/\1/' <<< "$last")
    edges=$(grep -o -E 'cov: [0-9]+' <<< "$last" | grep -o -E '[0-9]+' || true)
    read -r _ seconds < "$build/logs/$target.status"
    found=$(find "$build/findings/$target" -type f | wc -l)
    printf '| `%s` | %s | %s | %s | %s | %s |\n' "$target" "${executions:-0}" "$seconds" \
      "$(( ${executions:-0} / (seconds > 0 ? seconds : 1) ))" "${edges:-?}" "$found"
  done
}

mkdir -p "$build/logs"
echo "== fuzzing ${targets[*]} for ${seconds} s each, $jobs at a time ($sanitizers)"
for target in "${targets[@]}"; do
  while [ "$(jobs -r -p | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "== fuzzing $target"
  fuzz_target "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  read -r status _ < "$build/logs/$target.status"
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$build/findings/$target")" ]; then
    failed+=("$target")
    echo "== $target failed (status $status); the end of its log:"
    tail -n 40 "$build/logs/$target.log"
    for input in "$build/findings/$target"/*; do [ -f "$input" ] && print_finding "$input"; done
  fi
done
report
[ ${#failed[@]} -eq 0 ] || { echo "== fuzzing failed: ${failed[*]}"; exit 1; }
echo "== fuzzing passed: ${targets[*]}"
