# The real game under Xvfb (start, skip the splash, draw the title, close), without any display,
# and its command line.
if(TARGET veldrane)
  add_test(NAME smoke_title
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/smoke.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/smoke)
  set_tests_properties(smoke_title PROPERTIES TIMEOUT 90 LABELS desktop)
  add_test(NAME smoke_no_display COMMAND ${CMAKE_CURRENT_LIST_DIR}/no_display.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE:veldrane>)
  set_tests_properties(smoke_no_display PROPERTIES TIMEOUT 30 LABELS unit)
  add_test(NAME smoke_options COMMAND ${CMAKE_CURRENT_LIST_DIR}/options.sh $<TARGET_FILE:veldrane>)
  set_tests_properties(smoke_options PROPERTIES TIMEOUT 30 LABELS unit)
  add_test(NAME smoke_no_font COMMAND ${CMAKE_CURRENT_LIST_DIR}/no_font.sh ${CMAKE_SOURCE_DIR})
  set_tests_properties(smoke_no_font PROPERTIES TIMEOUT 60 LABELS desktop)
  # The scripts follow the state log by state names, which the lab tables.
  set_tests_properties(smoke_title smoke_no_font PROPERTIES ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()
