# Run by ctest (see CorvantaTestGroups.cmake): lists the tests of ${exe} and
# writes ${list_file}, the ctest entries that run them suite by suite, each
# named after the area (tests/<area>/) of the file that defines its tests.
# In: exe, list_file, program, areas, serial_areas, tests_dir, per_process,
# timeout, work_dir, cost_file, entry_ms; the entries read test_order when
# ctest includes the list.
set(ENV{QT_QPA_PLATFORM} offscreen)
# GoogleTest's XML listing, one line a suite and a test: read with a few
# regular expressions in one pass. (The JSON listing, read with string(JSON),
# was parsed whole again for every suite and every test: half a minute at the
# start of every clean run.)
set(xml_file "${list_file}.xml")
file(REMOVE "${xml_file}")
execute_process(COMMAND "${exe}" --gtest_list_tests "--gtest_output=xml:${xml_file}"
  WORKING_DIRECTORY "${work_dir}"
  OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT EXISTS "${xml_file}")
  # A program that cannot list its tests is one failing entry, not none.
  file(WRITE "${list_file}" "add_test([==[${program}/listing]==] [==[${exe}]==] --gtest_list_tests)\n")
  message(WARNING "${exe} --gtest_list_tests failed (${rc}): ${errors}")
  return()
endif()
file(READ "${xml_file}" listing)
file(REMOVE "${xml_file}")
# A parameter's printed value may hold anything but a raw quote; what is kept
# (suite and test names, file paths) holds no list separator.
string(REGEX REPLACE " (value|type)_param=\"[^\"]*\"" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REGEX MATCHALL "<testsuite name=\"[^\"]*\"|<testcase name=\"[^\"]*\" file=\"[^\"]*\"" items "${listing}")

# Each entry of the list is one (area, suite): suites named alike in two areas
# make two entries, each naming its own tests.
set(keys "")
set(suite "")
foreach(item IN LISTS items)
  if(item MATCHES "^<testsuite name=\"([^\"]*)\"")
    set(suite "${CMAKE_MATCH_1}")
    continue()
  endif()
  if(NOT item MATCHES "^<testcase name=\"([^\"]*)\" file=\"([^\"]*)\"")
    continue()
  endif()
  set(test "${CMAKE_MATCH_1}")
  set(file "${CMAKE_MATCH_2}")
  if(suite MATCHES "^DISABLED_" OR test MATCHES "^DISABLED_")
    continue()
  endif()
  string(REPLACE "&quot;" "\"" file "${file}")
  string(REPLACE "&apos;" "'" file "${file}")
  string(REPLACE "&lt;" "<" file "${file}")
  string(REPLACE "&gt;" ">" file "${file}")
  string(REPLACE "&amp;" "&" file "${file}")
  set(area "${program}")
  string(FIND "${file}" "${tests_dir}/" at)
  if(at EQUAL 0)
    string(LENGTH "${tests_dir}/" skip)
    string(SUBSTRING "${file}" ${skip} -1 rest)
    string(REGEX MATCH "^[^/]+" first "${rest}")
    list(FIND areas "${first}" known)
    if(known GREATER -1)
      set(area "${first}")
    endif()
  endif()
  set(key "${area}/${suite}")
  if(NOT DEFINED "suite_of_${key}")
    list(APPEND keys "${key}")
    set("tests_of_${key}" "")
    set("suite_of_${key}" "${suite}")
    set("area_of_${key}" "${area}")
  endif()
  list(APPEND "tests_of_${key}" "${test}")
  list(APPEND "areas_of_${suite}" "${area}")
endforeach()

# What each suite's tests took in a measured run (cost_file: "<Suite> <ms>
# <tests> <setup ms>" a line, scripts/test-costs writes it): an entry's cost is
# what its tests and its suites' setups are expected to take, and ctest starts
# the costliest entries first, so that no long entry starts last and leaves
# one core idle at the end. A suite the table does not know counts a default
# per test.
set(default_test_ms 500)
# A process start (loading the program, the application, fonts and theme).
set(entry_start_ms 500)
if(cost_file AND EXISTS "${cost_file}")
  file(STRINGS "${cost_file}" cost_lines REGEX "^[^#]")
  foreach(line IN LISTS cost_lines)
    if(line MATCHES "^([^ ]+) ([0-9]+) ([0-9]+) ([0-9]+)$" AND CMAKE_MATCH_3 GREATER 0)
      math(EXPR "test_ms_of_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2} / ${CMAKE_MATCH_3}")
      set("setup_ms_of_${CMAKE_MATCH_1}" ${CMAKE_MATCH_4})
    endif()
  endforeach()
endif()
macro(corvanta_test_ms suite_name result setup_result)
  if(DEFINED "test_ms_of_${suite_name}")
    set(${result} "${test_ms_of_${suite_name}}")
    set(${setup_result} "${setup_ms_of_${suite_name}}")
  else()
    set(${result} ${default_test_ms})
    set(${setup_result} 0)
  endif()
endmacro()

# <var> = max(<var>, <value>) and min(<var>, <value>), for whole numbers.
macro(corvanta_at_least var value)
  if(${value} GREATER ${${var}})
    set(${var} ${value})
  endif()
endmacro()
macro(corvanta_at_most var value)
  if(${${var}} GREATER ${value})
    set(${var} ${value})
  endif()
endmacro()

set(out "")
macro(corvanta_group_entry name filter count ms)
  math(EXPR entry_cost "${ms} + ${entry_start_ms}")
  # Its time limit: what its tests allow (timeout for one, 30 s more for each
  # further one) or five times what it is expected to take, on a machine
  # busier than the measured run's; ten minutes at most.
  math(EXPR entry_timeout "${timeout} + 30 * (${count} - 1)")
  math(EXPR entry_timeout_by_cost "${entry_cost} * 5 / 1000")
  corvanta_at_least(entry_timeout ${entry_timeout_by_cost})
  corvanta_at_most(entry_timeout 600)
  if(serial)
    math(EXPR entry_cost "${entry_cost} + 1000000")
  endif()
  # test_order (the shuffled order) is set where ctest reads the list.
  string(APPEND out "add_test([==[${name}]==] [==[${exe}]==] [==[--gtest_filter=${filter}]==] \${test_order})\n")
  string(APPEND out "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen"
    " TIMEOUT ${entry_timeout} COST ${entry_cost} WORKING_DIRECTORY [==[${work_dir}]==]")
  if(serial)
    # One road at a time, each holding two of ctest's slots: a road shares
    # the machine with two other entries at most, and the next road starts
    # as soon as one ends, beside the rest rather than alone after them. They
    # come first: ctest starts an entry of two slots only when two are free,
    # which, behind the others, would be at the end, one road after another.
    string(APPEND out " RESOURCE_LOCK corvanta_serial_roads PROCESSORS 2")
  endif()
  string(APPEND out ")\n")
endmacro()

# Whole suites of one area that are small share an entry, in the program's
# order, until it holds per_process tests or is expected to take entry_ms: a
# process start (the program's loading, the application, fonts and theme)
# cost as much as a few small suites' tests, and an entry much longer than the
# others would end the run alone. The suites of the areas that run alone keep
# an entry each.
macro(corvanta_flush_pack pack_area)
  if(pack_names_${pack_area})
    list(JOIN "pack_names_${pack_area}" "+" pack_name)
    list(JOIN "pack_filters_${pack_area}" ":" pack_filter)
    set(serial FALSE)
    corvanta_group_entry("${pack_area}/${pack_name}" "${pack_filter}" ${pack_count_${pack_area}} ${pack_ms_${pack_area}})
  endif()
  set("pack_names_${pack_area}" "")
  set("pack_filters_${pack_area}" "")
  set("pack_count_${pack_area}" 0)
  set("pack_ms_${pack_area}" 0)
endmacro()
set(pack_areas "")

foreach(key IN LISTS keys)
  set(suite "${suite_of_${key}}")
  set(area "${area_of_${key}}")
  set(serial FALSE)
  list(FIND serial_areas "${area}" alone)
  if(alone GREATER -1)
    set(serial TRUE)
  endif()
  list(REMOVE_DUPLICATES "areas_of_${suite}")
  list(LENGTH "areas_of_${suite}" suite_areas)
  list(LENGTH "tests_of_${key}" count)
  corvanta_test_ms("${suite}" test_ms setup_ms)
  math(EXPR tests_ms "${test_ms} * ${count}")
  math(EXPR suite_ms "${tests_ms} + ${setup_ms}")
  # Equal parts of at most per_process tests, each expected to take at most
  # entry_ms where the suite's tests allow it (each part sets the suite up
  # again, so the setup does not count towards cutting).
  math(EXPR parts "(${count} + ${per_process} - 1) / ${per_process}")
  math(EXPR parts_by_time "(${tests_ms} + ${entry_ms} - 1) / ${entry_ms}")
  corvanta_at_least(parts ${parts_by_time})
  corvanta_at_most(parts ${count})
  if(parts LESS_EQUAL 1)
    if(suite_areas EQUAL 1)
      set(filter "${suite}.*")
    else()
      # A suite named alike in another area: its own tests by name.
      set(names "${tests_of_${key}}")
      list(TRANSFORM names PREPEND "${suite}.")
      list(JOIN names ":" filter)
    endif()
    if(serial)
      corvanta_group_entry("${key}" "${filter}" ${count} ${suite_ms})
      continue()
    endif()
    if(NOT DEFINED "pack_count_${area}")
      set("pack_count_${area}" 0)
      set("pack_ms_${area}" 0)
      set("pack_names_${area}" "")
      set("pack_filters_${area}" "")
      list(APPEND pack_areas "${area}")
    endif()
    math(EXPR after "${pack_count_${area}} + ${count}")
    math(EXPR after_ms "${pack_ms_${area}} + ${suite_ms}")
    if(after GREATER per_process OR after_ms GREATER entry_ms)
      corvanta_flush_pack("${area}")
      set(after ${count})
      set(after_ms ${suite_ms})
    endif()
    list(APPEND "pack_names_${area}" "${suite}")
    list(APPEND "pack_filters_${area}" "${filter}")
    set("pack_count_${area}" ${after})
    set("pack_ms_${area}" ${after_ms})
    continue()
  endif()
  math(EXPR size "(${count} + ${parts} - 1) / ${parts}")
  set(part 1)
  set(filter "")
  set(in_part 0)
  foreach(test IN LISTS "tests_of_${key}")
    if(filter)
      string(APPEND filter ":")
    endif()
    string(APPEND filter "${suite}.${test}")
    math(EXPR in_part "${in_part} + 1")
    if(in_part EQUAL size)
      math(EXPR part_ms "${test_ms} * ${in_part} + ${setup_ms}")
      corvanta_group_entry("${key}#${part}" "${filter}" ${in_part} ${part_ms})
      math(EXPR part "${part} + 1")
      set(filter "")
      set(in_part 0)
    endif()
  endforeach()
  if(in_part GREATER 0)
    math(EXPR part_ms "${test_ms} * ${in_part} + ${setup_ms}")
    corvanta_group_entry("${key}#${part}" "${filter}" ${in_part} ${part_ms})
  endif()
endforeach()
foreach(area IN LISTS pack_areas)
  corvanta_flush_pack("${area}")
endforeach()
file(WRITE "${list_file}" "${out}")
