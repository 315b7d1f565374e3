#!/usr/bin/env bash
# The native build's Bullet: the three libraries the engine uses (LinearMath, BulletCollision,
# BulletDynamics) built from Debian's own source package (scripts/debian-source.sh), single precision
# with Debian's options, but static, -O3, SSE on, for the x86-64-v2 baseline, and as GCC LTO objects
# (fat: a link without LTO uses their machine code) so that the release build optimises across the
# game's code and Bullet's. What the browser build's Bullet shares with this one (source, patches,
# defines, options) is in scripts/bullet-build.sh; the patches in scripts/patches/bullet/ say why each
# is needed.
#
#   native-deps.sh      builds what is missing, then prints the prefix (its last line)
#
# Built once into a cache outside the clone, keyed by the source version, the compiler, the flags,
# the patches and the recipe (this script and scripts/bullet-build.sh):
#   ${BLADEWOOD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bladewood}/native-deps/<key>/prefix
# and build/native-deps points at it (scripts/deps-cache.sh: built aside and renamed into place, one
# build per key at a time, older keys pruned). The configure step of the native build runs this (through
# cmake/BladewoodBullet.cmake) and reads the prefix from the last line it prints; a later run with the
# same key does nothing but check the stamp. Nothing is downloaded but Debian's source package.
set -euo pipefail
cd "$(dirname "$0")/.."
HERE=$(pwd)
JOBS=${NATIVE_DEPS_JOBS:-$(nproc)}
[ "$JOBS" -gt 3 ] && JOBS=3

# shellcheck source=scripts/deps-cache.sh
source "$HERE/scripts/deps-cache.sh"
CACHE=$DEPS_CACHE
# The compiler and archivers: GCC's LTO objects are read only by the GCC that wrote them, so the
# configure step passes the project's own (NATIVE_DEPS_CXX, NATIVE_DEPS_AR, NATIVE_DEPS_RANLIB).
CXX=${NATIVE_DEPS_CXX:-g++}
AR=${NATIVE_DEPS_AR:-$(command -v gcc-ar)}
RANLIB=${NATIVE_DEPS_RANLIB:-$(command -v gcc-ranlib)}
# shellcheck source=scripts/bullet-build.sh
source "$HERE/scripts/bullet-build.sh"
# This target's flags, after those of every Bullet build (BULLET_FLAGS: -O3, the SSE defines, no
# contraction): the x86-64-v2 baseline (no FMA), and GCC LTO objects.
TARGET_FLAGS="-march=x86-64-v2 -flto=auto -ffat-lto-objects"

# shellcheck source=scripts/debian-source.sh
source "$HERE/scripts/debian-source.sh"
unpacked=$(debian_source_unpack "$CACHE/debian-source" bullet)
read -r _ BULLET_VERSION BULLET_SOURCE <<<"$unpacked"

recipe=$(
  cat scripts/native-deps.sh
  bullet_recipe
  "$CXX" --version | head -1
  echo "$CXX $AR $RANLIB"
)
KEY=$(printf '%s\n%s\n%s' "$BULLET_VERSION" "$BULLET_FLAGS $TARGET_FLAGS" "$recipe" | sha256sum | cut -c1-16)

# Builds Bullet into ROOT (a scratch folder that scripts/deps-cache.sh renames into place).
build_native_bullet() {
  local ROOT="$1"
  local PREFIX="$ROOT/prefix" log="$ROOT/build.log" started=$SECONDS
  echo "native-deps: building Bullet $BULLET_VERSION ($BULLET_FLAGS $TARGET_FLAGS)" >&2
  if ! (bullet_build "$BULLET_SOURCE" "$ROOT" "$PREFIX" "$JOBS" "$TARGET_FLAGS" -- -DCMAKE_CXX_COMPILER="$CXX" \
          -DCMAKE_AR="$AR" -DCMAKE_RANLIB="$RANLIB") >"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "native-deps: Bullet failed to build (its log: $log)" >&2
    return 1
  fi
  printf 'bullet=%s\nflags=%s\n' "$BULLET_VERSION" "$BULLET_FLAGS $TARGET_FLAGS" >"$ROOT/versions.txt"
  echo "native-deps: Bullet built in $((SECONDS - started)) s" >&2
}

# One build per key at a time (two presets or two checkouts configured at once share it).
deps_cache_step native-deps "$KEY" build_native_bullet "$HERE/build/native-deps"
PREFIX="$DEPS_CACHE_DIR/prefix"
echo "$PREFIX"
