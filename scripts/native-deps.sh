#!/usr/bin/env bash
# The native build's Bullet: the three libraries the engine uses (LinearMath, BulletCollision,
# BulletDynamics) built from Debian's own source package (scripts/debian-source.sh), single precision
# with Debian's options, but static, -O3, SSE on, for the x86-64-v2 baseline, and as GCC LTO objects
# (fat: a link without LTO uses their machine code) so that the release build optimises across the
# game's code and Bullet's. The patches in scripts/patches/bullet/ say why each is needed.
#
#   native-deps.sh      builds what is missing, then prints the prefix (its last line)
#
# Built once into a cache outside the clone, keyed by the source version, the compiler, the flags,
# the patches and this recipe:
#   ${BLADEWOOD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bladewood}/native-deps/<key>/prefix
# and build/native-deps points at it. The configure step of the native build runs this (through
# cmake/BladewoodBullet.cmake) and reads the prefix from the last line it prints; a later run with the
# same key does nothing but check the stamp. Nothing is downloaded but Debian's source package.
set -euo pipefail
cd "$(dirname "$0")/.."
HERE=$(pwd)
JOBS=${NATIVE_DEPS_JOBS:-$(nproc)}
[ "$JOBS" -gt 3 ] && JOBS=3

CACHE=${BLADEWOOD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bladewood}
# The compiler and archivers: GCC's LTO objects are read only by the GCC that wrote them, so the
# configure step passes the project's own (NATIVE_DEPS_CXX, NATIVE_DEPS_AR, NATIVE_DEPS_RANLIB).
CXX=${NATIVE_DEPS_CXX:-g++}
AR=${NATIVE_DEPS_AR:-$(command -v gcc-ar)}
RANLIB=${NATIVE_DEPS_RANLIB:-$(command -v gcc-ranlib)}
# What every Bullet source is compiled with. The three BT_ defines must reach every file that includes
# a Bullet header (the layout of its vector types depends on them): cmake/BladewoodBullet.cmake passes
# them on. x86-64-v2 has no FMA, and contraction stays off anyway so that a newer baseline cannot round
# differently.
BULLET_DEFINES="-DBT_USE_SSE -DBT_USE_SSE_IN_API -DBT_USE_SIMD_VECTOR3"
BULLET_CXXFLAGS="-O3 -DNDEBUG -march=x86-64-v2 -ffp-contract=off -flto=auto -ffat-lto-objects $BULLET_DEFINES"

# shellcheck source=scripts/debian-source.sh
source "$HERE/scripts/debian-source.sh"
unpacked=$(debian_source_unpack "$CACHE/debian-source" bullet)
read -r _ BULLET_VERSION BULLET_SOURCE <<<"$unpacked"

recipe=$(
  cat scripts/native-deps.sh
  cat scripts/patches/bullet/*.patch
  "$CXX" --version | head -1
  echo "$CXX $AR $RANLIB"
)
KEY=$(printf '%s\n%s\n%s' "$BULLET_VERSION" "$BULLET_CXXFLAGS" "$recipe" | sha256sum | cut -c1-16)
ROOT="$CACHE/native-deps/$KEY"
PREFIX="$ROOT/prefix"
mkdir -p "$ROOT"

# One build at a time per key (two presets configured at once share it).
exec 9>"$ROOT/lock"
flock 9
if [ ! -f "$ROOT/built" ]; then
  echo "native-deps: building Bullet $BULLET_VERSION ($BULLET_CXXFLAGS)" >&2
  started=$SECONDS
  rm -rf "$ROOT/source" "$ROOT/build" "$PREFIX"
  # The patches go on a copy: the unpacked tree is shared with scripts/web-deps.sh.
  cp -r "$BULLET_SOURCE" "$ROOT/source"
  for patch in scripts/patches/bullet/*.patch; do
    patch -d "$ROOT/source" -p1 --quiet --forward <"$patch"
  done
  log="$ROOT/build.log"
  if ! {
    cmake -S "$ROOT/source" -B "$ROOT/build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_CXX_FLAGS_RELEASE="$BULLET_CXXFLAGS" \
      -DCMAKE_AR="$AR" -DCMAKE_RANLIB="$RANLIB" \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
      -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
      -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON &&
      cmake --build "$ROOT/build" -j "$JOBS" --target LinearMath BulletCollision BulletDynamics
  } >"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "native-deps: Bullet failed to build (its log: $log)" >&2
    exit 1
  fi
  mkdir -p "$PREFIX/lib" "$PREFIX/include/bullet"
  for library in LinearMath BulletCollision BulletDynamics; do
    cp "$ROOT/build/src/$library/lib$library.a" "$PREFIX/lib/"
  done
  (cd "$ROOT/source/src" && find . -name "*.h" -exec cp --parents -t "$PREFIX/include/bullet/" {} +)
  printf '%s\n' "$BULLET_DEFINES" >"$PREFIX/defines.txt"
  rm -rf "$ROOT/build" "$ROOT/source"
  printf 'bullet=%s\nflags=%s\n' "$BULLET_VERSION" "$BULLET_CXXFLAGS" >"$ROOT/versions.txt"
  touch "$ROOT/built"
  echo "native-deps: Bullet built in $((SECONDS - started)) s" >&2
fi
flock -u 9

mkdir -p "$HERE/build"
ln -sfn "$ROOT" "$HERE/build/native-deps"
echo "$PREFIX"
