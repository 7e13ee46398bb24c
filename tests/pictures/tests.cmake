# The screens are drawn by the real OpenGL layer on SDL's offscreen driver.
if(TARGET test_pictures AND TARGET veldrane_platform)
  target_link_libraries(test_pictures PRIVATE veldrane_platform)
endif()
