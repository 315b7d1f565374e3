#!/usr/bin/env bash
# Builds the save loader's fuzz target with clang in build/fuzz and runs it for N seconds
# (first argument, default 60) on a copy of the seeds. A crash, leak or hang stops the run with a
# non-zero status and leaves its input in build/fuzz/findings/: fix it, then keep that input in
# tests/fuzz/seeds/ so that every later run tries it again.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build/fuzz"

CXX=clang++ cmake -S "$root" -B "$build" -DBLADEWOOD_FUZZ=ON -DBLADEWOOD_BENCH=OFF -DBLADEWOOD_TESTS=ON > /dev/null
cmake --build "$build" -j"$(nproc)" --target save_loader_fuzz

corpus="$build/corpus"
findings="$build/findings"
rm -rf "$corpus"
mkdir -p "$corpus" "$findings"
cp "$root"/tests/fuzz/seeds/* "$corpus"/

"$build/tests/fuzz/save_loader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/tests/fuzz/save.dict" -artifact_prefix="$findings/" "$corpus"
