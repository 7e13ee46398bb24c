# The chapter tests run the lab, so it has to be built before them.
if(TARGET test_chapters AND TARGET veldrane-lab)
  add_dependencies(test_chapters veldrane-lab)
endif()
