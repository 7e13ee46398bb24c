# The real game on a desktop: sound through PulseAudio, full screen under a window manager, and
# installed in a prefix of its own.
if(TARGET veldrane)
  add_test(NAME desktop_sound COMMAND ${CMAKE_CURRENT_LIST_DIR}/sound.sh ${CMAKE_SOURCE_DIR})
  # It listens to the music as played: other tests running beside it can starve the player and
  # break up what is heard, so it runs alone.
  set_tests_properties(desktop_sound PROPERTIES TIMEOUT 180 LABELS desktop RUN_SERIAL TRUE)
  add_test(NAME desktop_window_manager
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_manager.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/desktop)
  set_tests_properties(desktop_window_manager PROPERTIES TIMEOUT 120 LABELS desktop)
  add_test(NAME desktop_installed COMMAND ${CMAKE_CURRENT_LIST_DIR}/installed.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(desktop_installed PROPERTIES TIMEOUT 90 LABELS desktop)
  # The scripts follow the state log by state names, which the lab tables.
  set_tests_properties(desktop_sound desktop_window_manager desktop_installed PROPERTIES ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()
