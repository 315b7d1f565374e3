# The layers the build holds apart. engine_core and game have no SDL, OpenGL or Bullet include path,
# so <SDL.h> or <btBulletDynamicsCommon.h> is not found there; but the system include folder holds
# the same headers under their package's folder (<SDL2/SDL.h>, <epoxy/gl.h>, <GL/gl.h>,
# <bullet/...>), which every target sees. bladewood_forbid_platform_headers puts before such a
# target's own include path a folder that mirrors every one of those headers with one that stops
# the build and says why.
set(BLADEWOOD_PLATFORM_HEADER_FOLDERS SDL2 epoxy GL GLES GLES2 GLES3 EGL bullet)
set(BLADEWOOD_FORBIDDEN_HEADERS_DIR ${PROJECT_BINARY_DIR}/forbidden-headers)

function(bladewood_make_forbidden_headers)
  get_property(made GLOBAL PROPERTY BLADEWOOD_FORBIDDEN_HEADERS_MADE)
  if(made)
    return()
  endif()
  set_property(GLOBAL PROPERTY BLADEWOOD_FORBIDDEN_HEADERS_MADE TRUE)
  foreach(root ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    foreach(folder ${BLADEWOOD_PLATFORM_HEADER_FOLDERS})
      if(NOT IS_DIRECTORY ${root}/${folder})
        continue()
      endif()
      file(GLOB_RECURSE headers RELATIVE ${root} ${root}/${folder}/*.h ${root}/${folder}/*.hpp ${root}/${folder}/*.inl)
      foreach(header ${headers})
        file(CONFIGURE OUTPUT ${BLADEWOOD_FORBIDDEN_HEADERS_DIR}/${header} CONTENT
             "#error \"<${header}> is a platform header: this library talks to the engine's own types; SDL, OpenGL and Bullet belong to engine_sdl, engine_gl and engine_physics (docs/architecture.md, Libraries)\"\n")
      endforeach()
    endforeach()
  endforeach()
endfunction()

function(bladewood_forbid_platform_headers target)
  bladewood_make_forbidden_headers()
  target_include_directories(${target} BEFORE PRIVATE ${BLADEWOOD_FORBIDDEN_HEADERS_DIR})
endfunction()
