# The linker. LLVM's lld links the test programs (each holds the whole
# application library, with the sanitizer's data) several times faster than
# GNU ld, which made linking a large part of a two-core build.
# -DCORVANTA_LINKER= keeps the compiler's default; gold or bfd name another.
include(CheckLinkerFlag)
set(CORVANTA_LINKER lld CACHE STRING "Linker for every program and library (-fuse-ld=<name>; empty: the default)")
if(CORVANTA_LINKER AND NOT MSVC)
  check_linker_flag(CXX "-fuse-ld=${CORVANTA_LINKER}" CORVANTA_LINKER_${CORVANTA_LINKER}_WORKS)
  if(CORVANTA_LINKER_${CORVANTA_LINKER}_WORKS)
    add_link_options("-fuse-ld=${CORVANTA_LINKER}")
  else()
    message(STATUS "Linker ${CORVANTA_LINKER} not usable; linking with the default")
  endif()
endif()
