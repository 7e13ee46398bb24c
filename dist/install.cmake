# What `cmake --install` places: the game, its data, and what desktops and package tools look for.
install(TARGETS veldrane RUNTIME DESTINATION ${VELDRANE_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/gfx ${CMAKE_SOURCE_DIR}/music ${CMAKE_SOURCE_DIR}/sound DESTINATION ${VELDRANE_INSTALL_DATADIR})
# The chapters only: the reference solutions are for the chapter tests, not for players.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/level DESTINATION ${VELDRANE_INSTALL_DATADIR}
        FILES_MATCHING PATTERN "level*.lua" PATTERN "solutions" EXCLUDE)

set(VELDRANE_APP_ID org.lanternloom.veldrane)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${VELDRANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${VELDRANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/${size}x${size}/veldrane.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/veldrane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
