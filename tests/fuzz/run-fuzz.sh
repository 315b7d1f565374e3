#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs the named ones (default: all) in turn,
# each for N seconds (first argument, default 30), under AddressSanitizer and UBSan.
#
#   tests/fuzz/run-fuzz.sh [seconds] [target...]      e.g. tests/fuzz/run-fuzz.sh 60 recording_fuzz
#   FUZZ_FORK=6 tests/fuzz/run-fuzz.sh 600           the long campaign: 6 processes per target
#
# Each target starts from its seeds (tests/fuzz/corpus/<target>/) and from what earlier runs in this
# build found (build/fuzz/corpus/<target>/, kept between runs). A crash, leak, timeout (10 s) or an
# input over the memory limit (2 GiB) stops the script with a non-zero status and prints the input;
# it is kept in build/fuzz/findings/<target>/. Fix it, then add the input to the target's seeds so
# that every later run tries it again.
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

CXX=clang++ cmake -S "$root" -B "$build" -DBLADEWOOD_FUZZ=ON -DBLADEWOOD_BENCH=OFF -DBLADEWOOD_TESTS=ON > /dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-8}" --target "${targets[@]}"

# The whole data folder as one input, made from the shipped files.
folder_seed() {
  for file in catalogue enemies spawning scoring settings world sounds screens levels sprites; do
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

for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  if [ -d "$here/corpus/$target" ]; then cp -L "$here/corpus/$target"/* "$corpus"/; fi
  [ "$target" = content_folder_fuzz ] && folder_seed > "$corpus/shipped-folder"

  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -dict="$here/${dict[$target]}"
           -artifact_prefix="$findings/" -print_final_stats=1)
  [ "${maxlen[$target]}" != 0 ] && options+=(-max_len="${maxlen[$target]}")
  [ -n "${FUZZ_FORK:-}" ] && options+=(-fork="$FUZZ_FORK")

  echo "== fuzzing $target for ${seconds} s"
  status=0
  (cd "$build" && "$build/tests/fuzz/$target" "${options[@]}" "$corpus") || status=$?
  if [ $status -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
    echo "== $target failed (status $status)"
    for input in "$findings"/*; do [ -f "$input" ] && print_finding "$input"; done
    exit 1
  fi
done
echo "== fuzzing passed: ${targets[*]}"
