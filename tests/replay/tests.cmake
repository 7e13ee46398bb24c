# A recorded whole chapter replayed without a window: the same states and progress as the live run.
if(TARGET veldrane)
  add_test(NAME replay_fixture COMMAND ${CMAKE_CURRENT_LIST_DIR}/replay_fixture.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE:veldrane>)
  set_tests_properties(replay_fixture PROPERTIES TIMEOUT 60 LABELS unit)
endif()
