# Our own code builds with every warning; third-party headers come in as SYSTEM. The presets and CI
# make warnings errors (BLADEWOOD_WERROR); a plain build does not, so that a compiler's known false
# positive (g++ 12's -Wrestrict inside std::string) cannot stop a packager's build.
option(BLADEWOOD_WERROR "Treat compiler warnings as errors" OFF)
function(bladewood_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(BLADEWOOD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
