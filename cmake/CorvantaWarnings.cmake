function(corvanta_warnings target)
  # A member built from one declared after it, or read before it is set, is an
  # indeterminate value at run time: refuse to build it.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter
    -Werror=reorder -Werror=uninitialized)
endfunction()
