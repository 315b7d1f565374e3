#!/usr/bin/env bash
# The browser build's libraries: Debian's emscripten and node, then Bullet, zlib, fmt, pugixml, SDL2,
# SDL2_ttf, SDL2_mixer and FreeType built with emscripten from Debian's own source packages
# (scripts/debian-source.sh), and the nlohmann/json and CLI11 headers of the Debian packages.
# Nothing is downloaded from anywhere else: emscripten's ports cannot be used (their cache is frozen).
#
# The libraries are built once into a cache outside the clone, keyed by emscripten's version, the
# flags, the source versions and the recipes:
#   ${BLADEWOOD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bladewood}/web-deps/<key>/prefix
# and build/web-deps points at it (the web preset looks there); scripts/deps-cache.sh builds a key
# aside and renames it into place, one build per key at a time, and prunes older keys. Each library
# has its own stamp with the hash of its recipe, so that a changed recipe rebuilds that library only.
# A later run with the same key does nothing but check the key's mark.
set -euo pipefail
cd "$(dirname "$0")/.."
HERE=$(pwd)
JOBS=${WEB_DEPS_JOBS:-$(nproc)}
[ "$JOBS" -gt 4 ] && JOBS=4

# shellcheck source=scripts/deps-cache.sh
source "$HERE/scripts/deps-cache.sh"
CACHE=$DEPS_CACHE
# The flags every library is built with, the same as the game's (cmake/BladewoodWeb.cmake): -O3, LLVM
# objects that the program's link optimises across (-flto), WebAssembly's own exceptions (no
# JavaScript round trip per call that may throw), and float to int without a trap check, memory.copy
# and memory.fill, sign extension, 128-bit SIMD.
WEB_EXCEPTIONS="-fwasm-exceptions"
WEB_CFLAGS="-O3 -DNDEBUG -flto $WEB_EXCEPTIONS -mnontrapping-fptoint -mbulk-memory -msign-ext -msimd128"
# Bullet is built as the native build's is (scripts/bullet-build.sh: the same source, patches, defines
# and options), its SSE code paths on WebAssembly's 128-bit SIMD through emscripten's SSE2 headers
# (-msse2). It throws nothing: built without exceptions, its code has no unwinding to keep.
# shellcheck source=scripts/bullet-build.sh
source "$HERE/scripts/bullet-build.sh"
BULLET_TARGET_FLAGS="${WEB_CFLAGS/$WEB_EXCEPTIONS/-fno-exceptions} -msse2"

# emscripten and node to build and run; the sources' unpacking (dpkg-dev); the header-only libraries;
# the fonts and their subsetter (fonttools); Chromium for the browser tests.
# node and npm are asked for only when missing as commands (a node of another vendor brings its own npm).
PACKAGES=(emscripten python3 dpkg-dev nlohmann-json3-dev libcli11-dev fonts-dejavu-core python3-fonttools chromium)
commands=()
command -v node >/dev/null 2>&1 || commands+=(nodejs)
command -v npm >/dev/null 2>&1 || commands+=(npm)
deps_apt_install web-deps "${PACKAGES[@]}" "${commands[@]}"

# Debian's emscripten runs its JavaScript tools with node, which finds their modules there.
export NODE_PATH=/usr/share/nodejs
EMCC_VERSION=$(emcc --version | head -1 | awk '{print $NF == "()" ? $(NF-1) : $NF}')

# shellcheck source=scripts/debian-source.sh
source "$HERE/scripts/debian-source.sh"
SOURCES=(bullet zlib fmtlib pugixml libsdl2 libsdl2-ttf libsdl2-mixer freetype)
declare -A SRC VERSION
while read -r package version tree; do
  SRC[$package]="$tree"
  VERSION[$package]="$version"
done < <(debian_source_unpack "$CACHE/debian-source" "${SOURCES[@]}")

versions="emcc=$EMCC_VERSION flags=$WEB_CFLAGS"
for package in "${SOURCES[@]}"; do versions+=" $package=${VERSION[$package]}"; done
for package in nlohmann-json3-dev libcli11-dev; do
  versions+=" $package=$(dpkg-query -W -f='${Version}' "$package")"
done

# The hash of one library's recipe: its stamp holds it.
recipe_hash() {
  (declare -f "build_$1" compile_c; echo "$WEB_CFLAGS"
   if [ "$1" = bullet ]; then echo "$BULLET_TARGET_FLAGS"; bullet_recipe; fi) | sha256sum | cut -c1-16
}

# One library: runs its recipe unless its stamp holds the recipe's hash. The recipe runs in its own
# shell with -e (a test of its status would switch -e off inside it).
build() {
  local name="$1" recipe="build_$1" hash status=0
  hash=$(recipe_hash "$name")
  if [ "$(cat "$ROOT/build/$name.stamp" 2>/dev/null)" = "$hash" ]; then return; fi
  echo "web-deps: building $name"
  local started=$SECONDS log="$ROOT/build/$name.log"
  rm -rf "$ROOT/build/$name" "$ROOT/build/$name.stamp"
  mkdir -p "$ROOT/build/$name"
  (set -e; cd "$ROOT/build/$name"; "$recipe") >"$log" 2>&1 &
  wait $! || status=$?
  if [ "$status" -ne 0 ]; then
    tail -40 "$log" >&2
    echo "web-deps: $name failed (its log: $log)" >&2
    exit 1
  fi
  echo "$hash" >"$ROOT/build/$name.stamp"
  echo "web-deps: $name built in $((SECONDS - started)) s"
}

# A CMake project of a source tree, built and installed into the prefix.
cmake_library() {
  local source="$1"
  shift
  emcmake cmake -S "$source" -B . -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$WEB_CFLAGS" -DCMAKE_CXX_FLAGS_RELEASE="$WEB_CFLAGS" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build . -j "$JOBS"
  cmake --install .
}

build_zlib() {
  local src="${SRC[zlib]}"
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  cp "$src/zconf.h.in" zconf.h  # what zlib's own configure does without options
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    echo "$src/$file.c"
  done | compile_c $WEB_CFLAGS -I. -DHAVE_UNISTD_H -DHAVE_STDARG_H
  rm -f "$PREFIX/lib/libz.a"  # emar adds to an archive that exists
  emar rcs "$PREFIX/lib/libz.a" objects/*.o
  cp "$src/zlib.h" zconf.h "$PREFIX/include/"
}
build_fmtlib() { cmake_library "${SRC[fmtlib]}" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON; }
build_pugixml() { cmake_library "${SRC[pugixml]}" -DPUGIXML_BUILD_TESTS=OFF; }
build_bullet() {
  # The unpacked tree is shared with scripts/native-deps.sh: bullet_build patches a copy.
  bullet_build "${SRC[bullet]}" . "$PREFIX" "$JOBS" "$BULLET_TARGET_FLAGS" emcmake cmake
}
build_freetype() {
  # Its gzip reader on our zlib (else it compiles a copy of zlib with the same symbols).
  cmake_library "${SRC[freetype]}" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
# Compiles the C files named on stdin into objects/ with emcc and the given flags, in parallel.
compile_c() {
  mkdir -p objects
  xargs -P "$JOBS" -I{} sh -c 'exec emcc "$@" -c "$0" -o "objects/$(echo "$0" | tr / _).o"' {} "$@"
}
build_libsdl2() {
  # SDL's own configuration header for emscripten (SDL_config.h picks it); the same back ends its CMake
  # build chooses there: emscripten video, audio, joystick, file system, locale and URL opening,
  # generic threads (none started), Unix timers; no library loading (emscripten's dlopen aborts the
  # program where SDL would only fail).
  local src="${SRC[libsdl2]}/src"
  {
    for folder in . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file \
        filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual libm \
        loadso/dummy locale locale/emscripten misc misc/emscripten power power/emscripten render \
        render/software render/opengles2 sensor sensor/dummy stdlib thread thread/generic timer timer/unix \
        video video/dummy video/emscripten video/offscreen video/yuv2rgb; do
      ls "$src/$folder"/*.c
    done
  } | compile_c $WEB_CFLAGS -I"${SRC[libsdl2]}/include" -I"$src" -DSDL_LOADSO_DISABLED=1 \
        -Wno-deprecated-declarations
  mkdir -p "$PREFIX/lib" "$PREFIX/include/SDL2"
  rm -f "$PREFIX/lib/libSDL2.a"  # emar adds to an archive that exists
  emar rcs "$PREFIX/lib/libSDL2.a" objects/*.o
  cp "${SRC[libsdl2]}"/include/*.h "$PREFIX/include/SDL2/"
}
build_libsdl2-ttf() {
  ls "${SRC[libsdl2-ttf]}/SDL_ttf.c" | compile_c $WEB_CFLAGS -I"$PREFIX/include/SDL2" -I"$PREFIX/include/freetype2"
  rm -f "$PREFIX/lib/libSDL2_ttf.a"  # emar adds to an archive that exists
  emar rcs "$PREFIX/lib/libSDL2_ttf.a" objects/*.o
  cp "${SRC[libsdl2-ttf]}/SDL_ttf.h" "$PREFIX/include/SDL2/"
}
build_libsdl2-mixer() {
  # The game synthesizes its clips: no codec but the WAVE reader.
  local src="${SRC[libsdl2-mixer]}/src"
  ls "$src"/*.c "$src"/codecs/*.c | compile_c $WEB_CFLAGS -DMUSIC_WAV -I"$PREFIX/include/SDL2" -I"${SRC[libsdl2-mixer]}/include" \
    -I"$src" -I"$src/codecs"
  rm -f "$PREFIX/lib/libSDL2_mixer.a"  # emar adds to an archive that exists
  emar rcs "$PREFIX/lib/libSDL2_mixer.a" objects/*.o
  cp "${SRC[libsdl2-mixer]}/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
}
build_headers() {
  # Header-only libraries of the Debian packages, with their CMake files (relative to their prefix).
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann /usr/include/CLI "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$PREFIX/share/cmake/"
}

LIBRARIES=(zlib fmtlib pugixml bullet freetype libsdl2 libsdl2-ttf libsdl2-mixer headers)
# The key: the versions and every library's recipe, so that a key's folder, once complete, never
# changes (scripts/deps-cache.sh). A changed recipe makes a new key, which starts from a copy of the
# newest one of the same versions: only the libraries whose recipe changed are built again.
recipes=""
for name in "${LIBRARIES[@]}"; do recipes+=" $name=$(recipe_hash "$name")"; done
KEY=$(printf '%s\n%s' "$versions" "$recipes" | sha256sum | cut -c1-16)
build_all() {
  ROOT="$1"
  PREFIX="$ROOT/prefix"
  printf '%s\n' "$versions" >"$ROOT/versions.txt"
  local seed
  seed=$(deps_cache_seed web-deps "$ROOT" versions.txt)
  if [ -n "$seed" ]; then echo "web-deps: starting from the libraries of $seed"; fi
  mkdir -p "$PREFIX" "$ROOT/build"
  for name in "${LIBRARIES[@]}"; do build "$name"; done
}
deps_cache_step web-deps "$KEY" build_all "$HERE/build/web-deps"
ROOT="$DEPS_CACHE_DIR"

# The browser tests' packages, as the lock file pins them (puppeteer-core drives Debian's Chromium and
# downloads no browser of its own).
BROWSER_TESTS="$HERE/tests/web/browser"
lock_hash=$(sha256sum "$BROWSER_TESTS/package-lock.json" | cut -c1-16)
if [ "$(cat "$BROWSER_TESTS/node_modules/.bladewood-lock" 2>/dev/null)" != "$lock_hash" ]; then
  echo "web-deps: installing the browser tests' npm packages"
  (cd "$BROWSER_TESTS" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts)
  echo "$lock_hash" >"$BROWSER_TESTS/node_modules/.bladewood-lock"
fi
echo "web-deps: ready in build/web-deps -> $ROOT"
