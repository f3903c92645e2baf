# Warnings for the project's own targets (not for third-party headers).
function(sw_set_warnings target)
  if(MSVC)
    # Sources are UTF-8; MSVC reads them in the ANSI code page without /utf-8.
    target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
      -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual)
  endif()
endfunction()
