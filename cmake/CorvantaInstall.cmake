# `cmake --install` lays the program out as the freedesktop conventions ask:
# the program with its data/ folder (app.so, host_services.so, plugins/) in
# lib/corvanta, since it finds them beside itself; a link in bin; the menu
# entry and the icons under share.
include(GNUInstallDirs)
set(CORVANTA_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/corvanta)
install(TARGETS corvanta RUNTIME DESTINATION ${CORVANTA_INSTALL_DIR})
install(TARGETS app LIBRARY DESTINATION ${CORVANTA_INSTALL_DIR}/data)
if(TARGET host_services_library)
  install(TARGETS host_services_library LIBRARY DESTINATION ${CORVANTA_INSTALL_DIR}/data)
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/data/plugins/ DESTINATION ${CORVANTA_INSTALL_DIR}/data/plugins
        FILES_MATCHING PATTERN "*.so")
# The link is made at install time, under the prefix given then (--prefix, DESTDIR).
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(REMOVE \"\${bin}/corvanta\")
  file(CREATE_LINK \"../${CORVANTA_INSTALL_DIR}/corvanta\" \"\${bin}/corvanta\" SYMBOLIC)
")
install(FILES ${CMAKE_SOURCE_DIR}/resources/linux/corvanta.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/images/logo.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME corvanta.png)
install(FILES ${CMAKE_SOURCE_DIR}/resources/images/logo-96.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/96x96/apps
        RENAME corvanta.png)
