# The real game under Xvfb, driven by xdotool through one whole chapter.
if(TARGET veldrane)
  add_test(NAME e2e_play_chapter
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/play_chapter.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_play_chapter PROPERTIES TIMEOUT 120 LABELS e2e)
  # The scripts follow the state log by state names, which the lab tables.
  set_tests_properties(e2e_play_chapter PROPERTIES ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
  add_test(NAME e2e_plan_kept
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/plan_kept.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_plan_kept PROPERTIES TIMEOUT 120 LABELS e2e
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
  add_test(NAME e2e_hints
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/hints.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_hints PROPERTIES TIMEOUT 120 LABELS e2e
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()
# The real game's options screen, by pointer and keys, kept across a restart.
if(TARGET veldrane)
  add_test(NAME e2e_options
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/options.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_options PROPERTIES TIMEOUT 120 LABELS e2e
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()
# The real game played by keys alone, recorded and replayed.
if(TARGET veldrane)
  add_test(NAME e2e_keyboard
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/keyboard.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_keyboard PROPERTIES TIMEOUT 120 LABELS e2e
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()
# The real game played with a gamepad alone (a virtual one, through SDL), recorded and replayed.
if(TARGET veldrane)
  add_test(NAME e2e_pad
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/pad.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_pad PROPERTIES TIMEOUT 120 LABELS e2e
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()
# The real game in English: chapter 1 played, the language control, the kept choice.
if(TARGET veldrane)
  add_test(NAME e2e_english
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/english.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_english PROPERTIES TIMEOUT 180 LABELS e2e
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()
# The real game on a full disk (a tmpfs of its own: root only, skipped elsewhere) and beside a
# second copy of itself.
if(TARGET veldrane)
  add_test(NAME e2e_saves COMMAND ${CMAKE_CURRENT_LIST_DIR}/saves.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_saves PROPERTIES TIMEOUT 120 LABELS e2e SKIP_RETURN_CODE 77
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()
# The real game copies a plan's code and pastes it back as one undoable edit.
if(TARGET veldrane)
  add_test(NAME e2e_share
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/share.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_share PROPERTIES TIMEOUT 120 LABELS e2e
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()
# The real game in a phone-sized window: the small layout played, held upright refused, replayed.
if(TARGET veldrane)
  add_test(NAME e2e_small_screen
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/small_screen.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_small_screen PROPERTIES TIMEOUT 120 LABELS e2e
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()
# The real game with player chapters: one given with --chapter and followed on disk, one listed
# from the player's chapters folder and played.
if(TARGET veldrane)
  foreach(script chapter_file player_chapters)
    add_test(NAME e2e_${script}
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/${script}.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
    set_tests_properties(e2e_${script} PROPERTIES TIMEOUT 120 LABELS e2e
                         ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
  endforeach()
endif()
# The chapter editor: a chapter made, test played, published and played from the selection.
if(TARGET veldrane)
  add_test(NAME e2e_editor
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/editor.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_editor PROPERTIES TIMEOUT 120 LABELS e2e
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()
