# Unity builds: each target compiles its sources in batches of a few files, so
# the Qt, GoogleTest and standard headers are parsed and their templates
# instantiated once per batch rather than once per file. Each batch loads its
# target's precompiled header (150-210 MB, some 2 s) and, the build being
# unoptimised, emits its own copy of every inline and template function its
# files use (with the sanitizer's checks in each), which is most of its time:
# the kit's twelve test files took 39 s of CPU in two batches, 26 s in one,
# two batches of 16 application files 88 s against 69 s as one of 32, and two
# batches of 31 test files 104 s against 89 s as one of 62. The sizes were
# chosen by timing clean two-core builds: fewer, larger batches still keep both
# cores busy to the end and cost a quarter less processor time than batches
# of 16; the largest takes some 2 GB of memory.
#
# A file that cannot share a batch (it clashes with another file's file-local
# names or macros) is best mended by giving those names the file's own prefix;
# where that is not possible, mark the file alone:
#   set_source_files_properties(path/to/file.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# -DCORVANTA_UNITY_BUILD=OFF builds every file on its own, which shows such a
# clash by its absence.
option(CORVANTA_UNITY_BUILD "Compile the sources of each target in batches" ON)

set(CORVANTA_UNITY_BATCH_APP 48 CACHE STRING "Files per batch in app_core and host_core")
set(CORVANTA_UNITY_BATCH_BACKEND 32 CACHE STRING "Files per batch in the test backend")
set(CORVANTA_UNITY_BATCH_TESTS 64 CACHE STRING "Files per batch in each test executable")

function(corvanta_unity target batch)
  if(CORVANTA_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${batch})
    # A batch includes its .cpp files like headers, so GCC would warn about
    # every test fixture in an anonymous namespace.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Batches made by the caller rather than by the target: each call names the
# files of one group (a test area, say) and cuts them into batches of at most
# <batch> files of even size that no other group's files join, then
# corvanta_unity_grouped(<target>) compiles the target so. Files of no group,
# or marked SKIP_UNITY_BUILD_INCLUSION, compile on their own.
function(corvanta_unity_group_sources prefix batch)
  set(files ${ARGN})
  list(FILTER files INCLUDE REGEX "\\.(cpp|cc|cxx)$")
  list(SORT files)
  set(batched "")
  foreach(file ${files})
    get_source_file_property(skip ${file} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT skip)
      list(APPEND batched ${file})
    endif()
  endforeach()
  # Batches of even size: 34 files make 12 + 12 + 10, not 16 + 16 + 2.
  list(LENGTH batched count)
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR parts "(${count} + ${batch} - 1) / ${batch}")
  math(EXPR size "(${count} + ${parts} - 1) / ${parts}")
  set(n 0)
  foreach(file ${batched})
    math(EXPR part "${n} / ${size}")
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP "${prefix}_${part}")
    math(EXPR n "${n} + 1")
  endforeach()
endfunction()

function(corvanta_unity_grouped target)
  if(CORVANTA_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
