# The Ogg decoder tests encode their own tiny stream.
if(TARGET test_platform)
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  target_link_libraries(test_platform PRIVATE PkgConfig::VORBISENC)
endif()
