# Writes the browser page's offline worker: web/sw.js with the site's files listed and a stamp made
# from their contents, so a build that changes any file installs a worker of its own.
# Invoked as a script: cmake -DIN=web/sw.js -DSITE=site -P OfflinePage.cmake
cmake_minimum_required(VERSION 3.25)
# The page's own files: those beside it and its words and icons, never a build tree or a log that
# may share the folder.
file(GLOB files RELATIVE "${SITE}" "${SITE}/*.html" "${SITE}/*.js" "${SITE}/*.wasm" "${SITE}/*.data" "${SITE}/*.png"
     "${SITE}/*.webmanifest")
file(GLOB_RECURSE more RELATIVE "${SITE}" "${SITE}/words/*" "${SITE}/icons/*")
list(APPEND files ${more})
list(REMOVE_ITEM files "sw.js")
list(SORT files)
set(list "'./'")
set(sums "")
foreach(name IN LISTS files)
  file(MD5 "${SITE}/${name}" sum)
  string(APPEND sums "${name} ${sum}\n")
  string(APPEND list ", '${name}'")
endforeach()
string(MD5 stamp "${sums}")
string(SUBSTRING "${stamp}" 0 16 stamp)
file(READ "${IN}" worker)
string(REPLACE "@STAMP@" "${stamp}" worker "${worker}")
string(REPLACE "@FILES@" "${list}" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
