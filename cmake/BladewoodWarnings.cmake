# Our own code builds with every warning as an error; third-party headers come in as SYSTEM.
function(bladewood_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
