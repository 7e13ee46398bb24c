# The browser build: the shared core, the SDL/OpenGL platform layer, and the browser's own pieces.
# Configured through emcmake by scripts/web.sh, with the libraries built for WebAssembly on its
# pkg-config path.
set(VELDRANE_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page and its files are written")

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# Static libraries: vorbisfile names vorbis and ogg only as private requirements, so ask for them.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
# A plan's animated picture, offered as a download.
pkg_check_modules(GIFLIB REQUIRED IMPORTED_TARGET giflib)

file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS
  platform/gl/*.cpp platform/sdl/*.cpp platform/image/*.cpp platform/web/*.cpp)
list(FILTER WEB_PLATFORM_SOURCES EXCLUDE REGEX "/OffscreenContext\\.cpp$")
# The desktop's clock-and-sleep pacer has no place where sleeping would freeze the page.
list(REMOVE_ITEM WEB_PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/platform/sdl/FramePacer.cpp
     ${CMAKE_SOURCE_DIR}/platform/sdl/TestPad.cpp)
add_executable(veldrane app/main.cpp platform/audio/OggLoopDecoder.cpp platform/audio/SoundMixer.cpp
  ${WEB_PLATFORM_SOURCES})
target_link_libraries(veldrane PRIVATE veldrane_core veldrane_bdf PkgConfig::SDL2 PkgConfig::PNG
  PkgConfig::VORBISFILE PkgConfig::GIFLIB)
target_compile_definitions(veldrane PRIVATE VELDRANE_VERSION="${PROJECT_VERSION}")
set_target_properties(veldrane PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VELDRANE_SITE_DIR})
target_link_options(veldrane PRIVATE
  # Asyncify lets the frame loop and the opening sequence give the browser control every frame
  # while staying the same straight-line code as on the desktop.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # The fixed-function drawing runs on WebGL 1 through the emulation layer.
  -sLEGACY_GL_EMULATION=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[FS]"
  # SDL's audio resumes the browser's audio context on the first click or key through these; the
  # names start with "$", which no shell or build tool passes on unharmed, so they come from a file.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
set_property(TARGET veldrane APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js
  ${CMAKE_SOURCE_DIR}/web/library-functions.json)

# The game's data as two preloaded packages (what the title needs, then the rest), and the page.
file(GLOB_RECURSE WEB_DATA CONFIGURE_DEPENDS gfx/* music/* sound/* level/*.lua)
add_custom_command(
  OUTPUT ${VELDRANE_SITE_DIR}/veldrane.data ${VELDRANE_SITE_DIR}/veldrane-data.js
         ${VELDRANE_SITE_DIR}/veldrane-late.data ${VELDRANE_SITE_DIR}/veldrane-late-data.js
  COMMAND ${CMAKE_SOURCE_DIR}/web/package-data.sh ${VELDRANE_SITE_DIR} ${CMAKE_SOURCE_DIR}/gfx
          ${CMAKE_SOURCE_DIR}/music ${CMAKE_SOURCE_DIR}/level ${CMAKE_SOURCE_DIR}/sound
  DEPENDS ${WEB_DATA} ${CMAKE_SOURCE_DIR}/web/package-data.sh)
# The page's words are pictures in the game's font (tools/assets/draw_page_words.py), in Chinese and
# in English (words/en/, with the Chinese picture for any not drawn yet), its icon the game's own
# (tools/assets/draw_icon.py).
file(GLOB WEB_WORDS CONFIGURE_DEPENDS web/words/*.png web/words/en/*.png)
file(GLOB WEB_ENGLISH_WORDS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/web/words/en web/words/en/*.png)
list(JOIN WEB_ENGLISH_WORDS "," WEB_ENGLISH_WORDS)
add_custom_command(
  OUTPUT ${VELDRANE_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/web/index.html -DPALETTE=${CMAKE_SOURCE_DIR}/ui/Palette.cpp
          -DOUT=${VELDRANE_SITE_DIR}/index.html -P ${CMAKE_SOURCE_DIR}/cmake/PagePalette.cmake
  COMMAND ${CMAKE_COMMAND} -DWORDS=${CMAKE_SOURCE_DIR}/web/words "-DENGLISH=${WEB_ENGLISH_WORDS}" -DOUT=${VELDRANE_SITE_DIR}/words
          -P ${CMAKE_SOURCE_DIR}/cmake/PageWords.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/icons/32x32/veldrane.png ${VELDRANE_SITE_DIR}/favicon.png
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html ${WEB_WORDS} ${CMAKE_SOURCE_DIR}/cmake/PageWords.cmake
          ${CMAKE_SOURCE_DIR}/ui/Palette.cpp ${CMAKE_SOURCE_DIR}/cmake/PagePalette.cmake
          ${CMAKE_SOURCE_DIR}/dist/icons/32x32/veldrane.png)
add_custom_target(veldrane_site ALL DEPENDS ${VELDRANE_SITE_DIR}/veldrane.data ${VELDRANE_SITE_DIR}/index.html)

# What lets the page be added to a home screen and played offline after one visit: its manifest and
# icons, and a worker that caches every file of the site, written once all of them are.
add_custom_target(veldrane_offline ALL
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/web/manifest.webmanifest -DPALETTE=${CMAKE_SOURCE_DIR}/ui/Palette.cpp
          -DOUT=${VELDRANE_SITE_DIR}/manifest.webmanifest -P ${CMAKE_SOURCE_DIR}/cmake/PagePalette.cmake
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELDRANE_SITE_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/icons/192x192/veldrane.png ${VELDRANE_SITE_DIR}/icons/192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/dist/icons/512x512/veldrane.png ${VELDRANE_SITE_DIR}/icons/512.png
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/web/sw.js -DSITE=${VELDRANE_SITE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/OfflinePage.cmake
  VERBATIM)
add_dependencies(veldrane_offline veldrane veldrane_site)
