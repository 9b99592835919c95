function(corvanta_warnings target)
  # A member built from one declared after it, or read before it is set, is an
  # indeterminate value at run time: refuse to build it. GCC's "may be used
  # uninitialized" guesses stay warnings: at -O3 it reports moved-from
  # std::optional<QString> values that are always set.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter
    -Werror=reorder -Werror=uninitialized -Wno-error=maybe-uninitialized)
endfunction()
