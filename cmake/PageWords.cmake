# Writes the browser page's word pictures into the site: the Chinese words and the digits both
# languages share from web/words/, and words/en/ holding one picture for each Chinese word, the
# English one where web/words/en/ has it, else the Chinese one, so the English page never asks for
# a file that is not there.
# Invoked as a script: cmake -DWORDS=web/words -DENGLISH=a.png,b.png -DOUT=site/words -P PageWords.cmake
# ENGLISH names the pictures in web/words/en/: the build passes it so that a picture added or
# removed there changes the command and the words are written again.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" english "${ENGLISH}")
file(REMOVE_RECURSE "${OUT}")
file(GLOB chinese RELATIVE "${WORDS}" "${WORDS}/*.png")
file(MAKE_DIRECTORY "${OUT}/en")
foreach(name IN LISTS chinese)
  file(COPY "${WORDS}/${name}" DESTINATION "${OUT}")
  if(name STREQUAL "digits.png")
    continue()
  endif()
  if(name IN_LIST english)
    file(COPY "${WORDS}/en/${name}" DESTINATION "${OUT}/en")
  else()
    file(COPY "${WORDS}/${name}" DESTINATION "${OUT}/en")
  endif()
endforeach()
