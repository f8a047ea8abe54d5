function(de_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
  # The resource-bundle formatter takes format strings that are checked at run time.
  target_compile_options(${target} PRIVATE -Wno-format-nonliteral)
endfunction()
