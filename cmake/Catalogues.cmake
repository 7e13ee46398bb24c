# The message catalogues, compiled by msgfmt at build time and built into the model library:
# po/LANG.po is the game's own text in LANG, po/chapters/LANG/NAME.po the text of chapter NAME.
# Adds the generated sources to CATALOGUE_SOURCES in the caller's scope.
find_program(MSGFMT msgfmt)
if(NOT MSGFMT)
  message(FATAL_ERROR "msgfmt not found: install Debian's gettext (bash scripts/deps.sh)")
endif()
file(GLOB GAME_CATALOGUES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
file(GLOB CHAPTER_CATALOGUES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/chapters/*/*.po)
set(CATALOGUE_SOURCES)
set(declarations "")
set(entries "")
foreach(po IN LISTS GAME_CATALOGUES CHAPTER_CATALOGUES)
  get_filename_component(stem ${po} NAME_WE)
  if(po IN_LIST GAME_CATALOGUES)
    set(language ${stem})
    set(name game)
  else()
    get_filename_component(folder ${po} DIRECTORY)
    get_filename_component(language ${folder} NAME)
    set(name ${stem})
  endif()
  string(MAKE_C_IDENTIFIER "kCatalogue_${language}_${name}" symbol)
  set(mo ${CMAKE_BINARY_DIR}/po/${language}/${name}.mo)
  set(cpp ${CMAKE_BINARY_DIR}/generated/catalogue_${language}_${name}.cpp)
  # --check: a message whose placeholders differ from its source, or a broken header, fails the build.
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po/${language}
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po})
  add_custom_command(
    OUTPUT ${cpp}
    COMMAND ${CMAKE_COMMAND} -DIN=${mo} -DOUT=${cpp} -DSYMBOL=${symbol} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${mo} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake)
  list(APPEND CATALOGUE_SOURCES ${cpp})
  string(APPEND declarations "extern const unsigned char ${symbol}[];\nextern const std::size_t ${symbol}_size;\n")
  string(APPEND entries "        {\"${language}\", \"${name}\", ${symbol}, &${symbol}_size},\n")
endforeach()
set(index ${CMAKE_BINARY_DIR}/generated/catalogues.cpp)
file(CONFIGURE OUTPUT ${index} CONTENT "// Generated from the catalogues under po/; do not edit.
#include \"model/BuiltInCatalogues.h\"
#include <cstddef>
${declarations}
std::string_view builtInCatalogue(std::string_view language, std::string_view name) {
    struct tEntry {
        const char* language;
        const char* name;
        const unsigned char* bytes;
        const std::size_t* size;
    };
    static const tEntry kEntries[] = {
${entries}        {nullptr, nullptr, nullptr, nullptr},
    };
    for (const tEntry* e = kEntries; e->language; ++e)
        if (language == e->language && name == e->name)
            return std::string_view(reinterpret_cast<const char*>(e->bytes), *e->size);
    return {};
}
" @ONLY)
list(APPEND CATALOGUE_SOURCES ${index})
