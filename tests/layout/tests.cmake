# The logic folders include no display, audio, image or font library and no platform code but its
# interfaces, and none reaches up into a folder that builds on it.
add_test(NAME core_includes COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/check_includes.py ${CMAKE_SOURCE_DIR})
set_tests_properties(core_includes PROPERTIES LABELS unit)
# The check itself, against one-line fixtures.
add_test(NAME core_includes_selftest COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/test_check_includes.py)
set_tests_properties(core_includes_selftest PROPERTIES LABELS unit)
