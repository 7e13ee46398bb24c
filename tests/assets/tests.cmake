# Resource files: image sizes, font coverage of every quoted text, music format and loop seam.
if(TARGET veldrane-lab)
  add_test(NAME assets_check COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/assets/check_assets.py ${CMAKE_SOURCE_DIR}
                                     $<TARGET_FILE:veldrane-lab>)
  set_tests_properties(assets_check PROPERTIES LABELS unit)
endif()
# The check itself, against small broken fixtures.
add_test(NAME assets_check_selftest COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/assets/test_check_assets.py)
set_tests_properties(assets_check_selftest PROPERTIES LABELS unit)
