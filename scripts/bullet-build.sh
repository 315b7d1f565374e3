# Bullet as the project builds it, for the native program (scripts/native-deps.sh) and the browser
# build (scripts/web-deps.sh) alike: Debian's source with the patches of scripts/patches/bullet/, the
# same defines, the same optimisation, the same CMake options and the same three libraries; only the
# compiler and its target's flags differ. Sourced by both scripts, not run; each one's cache key
# covers this file.

BULLET_BUILD_FILE="${BASH_SOURCE[0]}"
BULLET_PATCHES=("$(cd "$(dirname "$BULLET_BUILD_FILE")" && pwd)"/patches/bullet/*.patch)
# Bullet's SSE code paths (WebAssembly's 128-bit SIMD in the browser, through emscripten's SSE2
# headers). Whatever includes a Bullet header must see the same defines, since the layout of its
# vector types depends on them: the prefix's bullet-defines.txt says them to the CMake build.
BULLET_DEFINES="-DBT_USE_SSE -DBT_USE_SSE_IN_API -DBT_USE_SIMD_VECTOR3"
# What every Bullet build is compiled with, before its target's flags. Contraction stays off, so that
# a target with fused multiply-add cannot round differently from one without.
BULLET_FLAGS="-O3 -DNDEBUG -ffp-contract=off $BULLET_DEFINES"
# The libraries the engine uses: single precision, static, nothing else of the source tree.
BULLET_LIBRARIES=(LinearMath BulletCollision BulletDynamics)
BULLET_CMAKE_OPTIONS=(
  -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON
)

# What a cache key of a Bullet build covers besides the source version and the compiler: this file
# and the patches.
bullet_recipe() {
  cat "$BULLET_BUILD_FILE" "${BULLET_PATCHES[@]}"
}

# bullet_build SOURCE WORK PREFIX JOBS FLAGS [CMAKE...] [-- CMAKE-ARGUMENT...]
# Builds the libraries from the unpacked SOURCE (left as it is: the patches go on a copy in WORK) with
# BULLET_FLAGS and FLAGS, configured by the CMAKE command (default `cmake`; the browser's is `emcmake
# cmake`) with the given arguments, and installs them, their headers and bullet-defines.txt into PREFIX.
bullet_build() {
  local source="$1" work="$2" prefix="$3" jobs="$4" flags="$BULLET_FLAGS $5"
  shift 5
  local configure=() patch library
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  [ ${#configure[@]} -gt 0 ] || configure=(cmake)
  # Each step stops it: a caller that tests its status runs it with -e switched off.
  rm -rf "$work/source" "$work/build" && mkdir -p "$work" && cp -r "$source" "$work/source" || return 1
  for patch in "${BULLET_PATCHES[@]}"; do patch -d "$work/source" -p1 --quiet --forward <"$patch" || return 1; done
  "${configure[@]}" -S "$work/source" -B "$work/build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_CXX_FLAGS_RELEASE="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${BULLET_CMAKE_OPTIONS[@]}" "$@" || return 1
  cmake --build "$work/build" -j "$jobs" --target "${BULLET_LIBRARIES[@]}" || return 1
  mkdir -p "$prefix/lib" "$prefix/include/bullet" || return 1
  for library in "${BULLET_LIBRARIES[@]}"; do cp "$work/build/src/$library/lib$library.a" "$prefix/lib/" || return 1; done
  (cd "$work/source/src" && find . -name "*.h" -exec cp --parents -t "$prefix/include/bullet/" {} +) || return 1
  printf '%s\n' "$BULLET_DEFINES" >"$prefix/bullet-defines.txt" || return 1
  rm -rf "$work/build" "$work/source"
}
