# The lab tests run the built veldrane-lab, so building the tests builds the lab too.
if(TARGET veldrane-lab)
  add_dependencies(test_sim veldrane-lab)
endif()
