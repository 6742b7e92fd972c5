include(GNUInstallDirs)
# The program keeps its files beside itself, so it lives in a folder of its own;
# bin/ gets a link to it.
set(SCRIBLET_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/scriblet)
install(TARGETS scriblet RUNTIME DESTINATION ${SCRIBLET_PROGRAM_DIR})
install(FILES resources/scriblet.hlp DESTINATION ${SCRIBLET_PROGRAM_DIR})
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK ../${SCRIBLET_PROGRAM_DIR}/scriblet
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/scriblet\" SYMBOLIC)
")
