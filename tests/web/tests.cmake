# The browser build (made by scripts/web.sh into build-web/) played in headless chromium.
if(TARGET veldrane-lab)
  add_test(NAME web_browser_play
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/browser_play.py ${CMAKE_SOURCE_DIR}
                   ${CMAKE_SOURCE_DIR}/build-web ${CMAKE_BINARY_DIR}/web)
  set_tests_properties(web_browser_play PROPERTIES TIMEOUT 300 LABELS web SKIP_RETURN_CODE 77
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
  # The same build on a phone held sideways, played by touch alone.
  add_test(NAME web_browser_touch
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/browser_touch.py ${CMAKE_SOURCE_DIR}
                   ${CMAKE_SOURCE_DIR}/build-web ${CMAKE_BINARY_DIR}/web)
  set_tests_properties(web_browser_touch PROPERTIES TIMEOUT 300 LABELS web SKIP_RETURN_CODE 77
                       ENVIRONMENT "VELDRANE_LAB=$<TARGET_FILE:veldrane-lab>")
endif()

# Finding the browser libraries' Debian sources from either form of apt sources (reaches the archive).
add_test(NAME web_debian_sources COMMAND ${CMAKE_CURRENT_LIST_DIR}/debian_sources.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(web_debian_sources PROPERTIES TIMEOUT 120 LABELS web)
