# The screens are drawn by the real OpenGL layer on SDL's offscreen driver.
if(TARGET test_pictures AND TARGET veldrane_platform)
  target_link_libraries(test_pictures PRIVATE veldrane_platform)
endif()
# The palette's rules on every chapter's screens, drawn offscreen by the real OpenGL layer through
# Mesa's surfaceless EGL; one process for all of them (exit 77: no EGL here, outside CI).
if(TARGET veldrane_offscreen)
  add_executable(test_palette_render ${CMAKE_CURRENT_LIST_DIR}/palette/PaletteRenderTest.cpp)
  target_link_libraries(test_palette_render PRIVATE veldrane_test_support veldrane_core veldrane_offscreen)
  target_compile_definitions(test_palette_render PRIVATE VELDRANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME palette_render COMMAND test_palette_render)
  set_tests_properties(palette_render PROPERTIES LABELS desktop SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
# Every reference plan's picture through the lab, read back by giflib (exit 77: no EGL here, outside CI).
if(TARGET veldrane_offscreen AND TARGET veldrane-lab)
  add_executable(test_plan_picture ${CMAKE_CURRENT_LIST_DIR}/plan/PlanPictureTest.cpp)
  target_link_libraries(test_plan_picture PRIVATE GIF::GIF)
  target_include_directories(test_plan_picture PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(test_plan_picture PRIVATE VELDRANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             VELDRANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(test_plan_picture veldrane-lab veldrane-lab-picture)
  add_test(NAME plan_picture COMMAND test_plan_picture)
  set_tests_properties(plan_picture PROPERTIES LABELS desktop SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
