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

# The desktop finds the menu entry and its icon under share/.
install(FILES resources/scriblet.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/scriblet.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES resources/icons/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME scriblet.png)
endforeach()
