# Every header of the screen framework compiles on its own: one generated
# source per header that includes only that header, built without the
# precompiled header. A header that leans on what another include brought in
# fails here.
file(GLOB CORVANTA_SELF_CONTAINED_HEADERS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/app/kit/*.h
  ${CMAKE_SOURCE_DIR}/src/app/registry/*.h
  ${CMAKE_SOURCE_DIR}/src/app/theme/corvanta_roles.h
  ${CMAKE_SOURCE_DIR}/src/app/theme/corvanta_tokens.h
  ${CMAKE_SOURCE_DIR}/src/services/api/api_page.h
  ${CMAKE_SOURCE_DIR}/src/services/values/*.h)
set(CORVANTA_HEADER_CHECK_SOURCES)
foreach(header ${CORVANTA_SELF_CONTAINED_HEADERS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${header})
  string(REPLACE "/" "__" stem ${rel})
  set(generated ${CMAKE_BINARY_DIR}/header_check/${stem}.cpp)
  file(CONFIGURE OUTPUT ${generated} CONTENT "#include \"${rel}\"\n")
  list(APPEND CORVANTA_HEADER_CHECK_SOURCES ${generated})
endforeach()
add_library(header_check OBJECT ${CORVANTA_HEADER_CHECK_SOURCES})
target_include_directories(header_check PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(header_check PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
set_target_properties(header_check PROPERTIES AUTOMOC OFF DISABLE_PRECOMPILE_HEADERS ON)
corvanta_warnings(header_check)
