# The message catalogues against the code that uses them.
add_test(NAME catalogues_complete COMMAND ${CMAKE_CURRENT_LIST_DIR}/complete.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(catalogues_complete PROPERTIES LABELS unit)
add_test(NAME catalogues_hint_widths COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/hint_widths.py ${CMAKE_SOURCE_DIR})
set_tests_properties(catalogues_hint_widths PROPERTIES LABELS unit)
