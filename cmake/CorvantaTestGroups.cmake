# Runs each test program as a few ctest entries, one per test suite (a large
# suite in parts, small suites of one area together), rather than one process
# per test: every process pays for the program's start (loading, the
# application, fonts and theme) before its first test, and the harness puts
# the process-wide state back before every test, so tests of one program share
# a process safely.
#
# The list is read from the program when ctest starts (like
# gtest_discover_tests' PRE_TEST mode) and again whenever the program or the
# script that writes the list changed. An entry is named <area>/<Suite>,
# <area>/<Suite>#<n> for the parts of a suite longer than
# CORVANTA_TESTS_PER_PROCESS, or <area>/<Suite>+<Suite>... for small suites
# that share one; a failing test is named by GoogleTest's own
# output (ctest --output-on-failure). One suite: ctest -R Suite; one test alone:
#   build/bin/tests_<area> --gtest_filter=Suite.Test
# 24 tests an entry: the contract suites' cases take a tenth of a second of
# processor each, the program's start a third of a second.
#
# Every entry runs its tests in a shuffled order (--gtest_shuffle), drawn from
# the fixed seed CORVANTA_TEST_SHUFFLE_SEED, so that a test that needs another
# before it, or leaves the application changed for the next, fails, and fails
# alike in every run; -DCORVANTA_TEST_SHUFFLE_SEED=<n> tries another order, 0
# a new one each run (the seed is printed at the head of an entry's output).
# An order that failed, repeated by hand:
#   build/bin/tests_<area> --gtest_filter=<the entry's filter> --gtest_shuffle --gtest_random_seed=<n>
set(CORVANTA_TESTS_PER_PROCESS 24 CACHE STRING "Most tests one ctest entry runs in one process")
set(CORVANTA_TEST_SHUFFLE_SEED 7 CACHE STRING "Seed of the order every ctest entry runs its tests in (0: a new one each run)")
set(CORVANTA_TEST_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CorvantaTestGroupsAdd.cmake)
# What each suite took in a measured run (scripts/test-costs writes it from a
# run's ctest log): entries are cut to about CORVANTA_TEST_ENTRY_MS each and the
# longest start first.
set(CORVANTA_TEST_COSTS ${CMAKE_SOURCE_DIR}/tests/test_costs.txt CACHE FILEPATH "Measured time of each test suite")
set(CORVANTA_TEST_ENTRY_MS 25000 CACHE STRING "About the longest a ctest entry of several tests is cut to take (ms)")

# corvanta_add_test_groups(<target> AREAS <area>... [SERIAL_AREAS <area>...] TIMEOUT <s per test>)
# A program holds the tests of several areas (tests/<area>/); each test goes to
# the area of the file that defines it.
# TIMEOUT is what an entry of one test may take; each further test of an entry
# adds 30 s, and an entry may always take five times its measured cost, up to
# 10 minutes. The entries of SERIAL_AREAS start first, one at a time.
function(corvanta_add_test_groups target)
  cmake_parse_arguments(arg "" "TIMEOUT" "AREAS;SERIAL_AREAS" ${ARGN})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(exe [==[$<TARGET_FILE:${target}>]==])
# Read by the entries of the list, so that another seed needs no new list.
set(test_order --gtest_shuffle [==[--gtest_random_seed=${CORVANTA_TEST_SHUFFLE_SEED}]==])
set(list_file [==[${list_file}]==])
if(NOT EXISTS \"\${list_file}\" OR \"\${exe}\" IS_NEWER_THAN \"\${list_file}\"
   OR [==[${CORVANTA_TEST_GROUPS_SCRIPT}]==] IS_NEWER_THAN \"\${list_file}\"
   OR (EXISTS [==[${CORVANTA_TEST_COSTS}]==] AND [==[${CORVANTA_TEST_COSTS}]==] IS_NEWER_THAN \"\${list_file}\"))
  set(program [==[${target}]==])
  set(areas [==[${arg_AREAS}]==])
  set(serial_areas [==[${arg_SERIAL_AREAS}]==])
  set(tests_dir [==[${CMAKE_CURRENT_SOURCE_DIR}]==])
  set(per_process [==[${CORVANTA_TESTS_PER_PROCESS}]==])
  set(timeout [==[${arg_TIMEOUT}]==])
  set(work_dir [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(cost_file [==[${CORVANTA_TEST_COSTS}]==])
  set(entry_ms [==[${CORVANTA_TEST_ENTRY_MS}]==])
  include([==[${CORVANTA_TEST_GROUPS_SCRIPT}]==])
endif()
include(\"\${list_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
