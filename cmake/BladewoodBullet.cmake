# Bullet for the native build, and the x86-64 baseline the native program is compiled for.
#
# By default Bullet is the one scripts/native-deps.sh builds from Debian's source package into a cache
# outside the clone: static, -O3, its SSE code paths on, as GCC LTO objects, so that the release
# preset (which turns on CMake's interprocedural optimisation) optimises across the game's code and
# Bullet's. Debian's shared library is float, -O2 and without SSE on Linux. The same static Bullet
# serves the debug and asan-ubsan builds: a library without sanitizer instrumentation links into a
# sanitized program like any system library does, and the game's own code, which is instrumented,
# then sees Bullet's SSE-aligned types as the shipped program does.
# BLADEWOOD_DEBIAN_BULLET=ON links Debian's shared Bullet instead (libbullet-dev), for a machine that
# cannot fetch the source package; clang builds (the fuzz targets) do so too, as clang cannot read
# GCC's LTO objects and their readers need nothing of Bullet but to link.
#
# Sets BULLET_INCLUDE_DIRS and BULLET_LIBRARIES, as CMake's FindBullet does.

option(BLADEWOOD_DEBIAN_BULLET "Link Debian's shared Bullet instead of the one scripts/native-deps.sh builds" OFF)

# Every x86-64 a player has runs x86-64-v2 (SSE4.2, POPCNT; no AVX, no FMA). Bullet is built for the
# same baseline: functions compiled for different targets are not inlined into each other.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  add_compile_options(-march=x86-64-v2)
endif()

# GCC 12 sees a string literal copied into a short string's inline buffer as reading past it once
# link-time inlining puts the two together (tests' event logs): a false warning of every LTO link.
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-Wno-stringop-overread)
endif()

if(BLADEWOOD_DEBIAN_BULLET OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Debian's Bullet config file gives a relative include path: use CMake's own module.
  find_package(Bullet REQUIRED)
  return()
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/scripts/native-deps.sh ${PROJECT_SOURCE_DIR}/scripts/bullet-build.sh
             ${PROJECT_SOURCE_DIR}/scripts/debian-source.sh)
file(GLOB BLADEWOOD_BULLET_PATCHES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/patches/bullet/*.patch)
execute_process(COMMAND ${CMAKE_COMMAND} -E env NATIVE_DEPS_CXX=${CMAKE_CXX_COMPILER}
                        NATIVE_DEPS_AR=${CMAKE_CXX_COMPILER_AR} NATIVE_DEPS_RANLIB=${CMAKE_CXX_COMPILER_RANLIB}
                        bash ${PROJECT_SOURCE_DIR}/scripts/native-deps.sh
                OUTPUT_VARIABLE native_deps_output RESULT_VARIABLE native_deps_status
                ECHO_ERROR_VARIABLE)
if(NOT native_deps_status EQUAL 0)
  message(FATAL_ERROR "scripts/native-deps.sh could not build Bullet (see above); "
                      "-DBLADEWOOD_DEBIAN_BULLET=ON links Debian's shared one instead")
endif()
string(STRIP "${native_deps_output}" native_deps_output)
string(REGEX REPLACE "^.*\n" "" BLADEWOOD_NATIVE_DEPS "${native_deps_output}")
message(STATUS "Bullet: built from Debian's source in ${BLADEWOOD_NATIVE_DEPS}")

include(BladewoodBulletTarget)
bladewood_bullet_target("${BLADEWOOD_NATIVE_DEPS}")
set(BULLET_LIBRARIES bladewood_bullet)
