# Start to first frame: the program beside the smallest Qt windows. Small
# enough to build with the tests, which check the ratio on every run.
if(NOT TARGET bench_bare_window)
  add_executable(bench_bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
  target_link_libraries(bench_bare_window PRIVATE Qt6::Widgets)

  add_executable(bench_start_to_first_frame ${CMAKE_CURRENT_LIST_DIR}/start_to_first_frame.cpp)
  target_link_libraries(bench_start_to_first_frame PRIVATE Qt6::Core)
  # The private X display of --xcb (tests/support/private_display.h).
  target_include_directories(bench_start_to_first_frame PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests)
  target_compile_definitions(bench_start_to_first_frame PRIVATE
    CORVANTA_PROGRAM="$<TARGET_FILE:corvanta>"
    BARE_WINDOW_PROGRAM="$<TARGET_FILE:bench_bare_window>")
  add_dependencies(bench_start_to_first_frame corvanta app bench_bare_window)
endif()
