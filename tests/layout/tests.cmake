# core_includes, the check itself, is registered by the top CMakeLists.txt, GoogleTest or not.
# The check itself, against one-line fixtures.
add_test(NAME core_includes_selftest COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/test_check_includes.py)
set_tests_properties(core_includes_selftest PROPERTIES LABELS unit)
