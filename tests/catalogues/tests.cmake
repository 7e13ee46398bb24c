# The message catalogues against the code that uses them.
add_test(NAME catalogues_complete COMMAND ${CMAKE_CURRENT_LIST_DIR}/complete.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(catalogues_complete PROPERTIES LABELS unit)
