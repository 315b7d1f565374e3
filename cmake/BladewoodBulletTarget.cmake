# bladewood_bullet_target(FOLDER): the `bladewood_bullet` target over a Bullet the project built
# itself (scripts/bullet-build.sh, for native-deps.sh or web-deps.sh) into FOLDER. Whatever includes a
# Bullet header must be compiled with the defines Bullet was built with, which FOLDER/bullet-defines.txt
# lists: its vector types' layout depends on them.
function(bladewood_bullet_target folder)
  set(defines_file "${folder}/bullet-defines.txt")
  if(NOT EXISTS "${defines_file}")
    message(FATAL_ERROR "${defines_file} is missing: the Bullet there was not built by scripts/bullet-build.sh")
  endif()
  file(READ "${defines_file}" defines)
  string(STRIP "${defines}" defines)
  separate_arguments(defines UNIX_COMMAND "${defines}")
  list(TRANSFORM defines REPLACE "^-D" "")
  add_library(bladewood_bullet INTERFACE)
  target_include_directories(bladewood_bullet SYSTEM INTERFACE "${folder}/include/bullet")
  target_compile_definitions(bladewood_bullet INTERFACE ${defines})
  target_link_libraries(bladewood_bullet INTERFACE
    "${folder}/lib/libBulletDynamics.a" "${folder}/lib/libBulletCollision.a" "${folder}/lib/libLinearMath.a")
  set(BULLET_INCLUDE_DIRS "${folder}/include/bullet" PARENT_SCOPE)
endfunction()
