# The browser build (the `web` preset, emscripten's toolchain): the libraries scripts/web-deps.sh built
# from Debian's sources into build/web-deps/prefix, under the target names the native build's
# find_package gives, and the flags every target of the game is compiled and linked with.
set(BLADEWOOD_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The libraries of the browser build (scripts/web-deps.sh)")
if(NOT EXISTS "${BLADEWOOD_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build's libraries are missing in ${BLADEWOOD_WEB_DEPS}: "
                      "run scripts/install-deps.sh --web (it builds them once into a cache)")
endif()

# The flags of the libraries too (scripts/web-deps.sh): WebAssembly's own exceptions (emscripten's
# default is none; its JavaScript ones make a round trip through JavaScript of every call that may
# throw); LLVM objects, optimised across the game and its libraries at link time; float to int without
# a trap check, bulk memory, sign extension, 128-bit SIMD (Bullet's SSE paths below). Browsers with all
# of these: Chromium 95, Firefox 100, Safari 16.4; node 17. The page's program leaves main without
# throwing (app/web): a JavaScript exception through main would run its cleanups. The standard
# library's gaps are filled by cmake/web-compat, which comes before it.
set(BLADEWOOD_WEB_FLAGS -flto -fwasm-exceptions -mnontrapping-fptoint -mbulk-memory -msign-ext -msimd128)
add_compile_options(${BLADEWOOD_WEB_FLAGS} -Wno-deprecated-experimental-coroutine)
add_link_options(${BLADEWOOD_WEB_FLAGS})
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/cmake/web-compat")

function(bladewood_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;INCLUDES;LINKS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files "")
  foreach(library ${ARG_LIBRARIES})
    list(APPEND files "${BLADEWOOD_WEB_DEPS}/lib/lib${library}.a")
  endforeach()
  set(includes "${BLADEWOOD_WEB_DEPS}/include")
  foreach(include ${ARG_INCLUDES})
    list(APPEND includes "${BLADEWOOD_WEB_DEPS}/include${include}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${files};${ARG_LINKS}")
endfunction()

bladewood_web_library(ZLIB::ZLIB LIBRARIES z)
bladewood_web_library(pugixml::pugixml LIBRARIES pugixml)
bladewood_web_library(fmt::fmt LIBRARIES fmt)
bladewood_web_library(nlohmann_json::nlohmann_json)
bladewood_web_library(CLI11::CLI11)
bladewood_web_library(SDL2::SDL2 LIBRARIES SDL2 INCLUDES /SDL2)
bladewood_web_library(freetype LIBRARIES freetype INCLUDES /freetype2)
bladewood_web_library(SDL2_ttf::SDL2_ttf LIBRARIES SDL2_ttf INCLUDES /SDL2 LINKS freetype SDL2::SDL2)
bladewood_web_library(SDL2_mixer::SDL2_mixer LIBRARIES SDL2_mixer INCLUDES /SDL2 LINKS SDL2::SDL2)
# Bullet with its SSE code paths on WebAssembly's SIMD: whatever includes a Bullet header is compiled
# with the defines Bullet was built with (its vector types' layout depends on them) and emscripten's
# SSE2 headers.
include(BladewoodBulletTarget)
bladewood_bullet_target("${BLADEWOOD_WEB_DEPS}")
target_compile_options(bladewood_bullet INTERFACE -msse2)
set(BULLET_LIBRARIES bladewood_bullet)
# The GL of the browser: WebGL 2 through the OpenGL ES 3 headers.
add_library(bladewood_gl INTERFACE)
target_compile_definitions(bladewood_gl INTERFACE BLADEWOOD_GLES3=1)
target_link_options(bladewood_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Under node (the headless program and the test suites): the host's own files (NODERAWFS), a memory
# that grows, exit codes passed on.
set(BLADEWOOD_WEB_NODE_LINK -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
find_program(BLADEWOOD_NODE node REQUIRED)
set(BLADEWOOD_WEB_OUTPUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page and the headless program go")
