# The small layout's sizes on a phone held sideways, measured from the lab's figures of the layout.
if(TARGET veldrane-lab)
  add_test(NAME small_layout_sizes
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/small_layout_sizes.py $<TARGET_FILE:veldrane-lab> ${CMAKE_SOURCE_DIR})
  set_tests_properties(small_layout_sizes PROPERTIES LABELS unit)
endif()
