# The glyph table is generated at build time from the Terminus bitmap font
# (Debian's xfonts-terminus), read with FreeType.
set(CANTOPLEX_FONT_FILE "/usr/share/fonts/X11/misc/ter-u14n_unicode.pcf.gz"
    CACHE FILEPATH "The 8x14 Terminus font the glyph table is made from")

# A cross build (the web page) cannot run what it compiles: it is given the
# generator of a native build instead.
if(EMSCRIPTEN)
  set(CANTOPLEX_FONTGEN "" CACHE FILEPATH "The font table generator of a native build")
  if(NOT EXISTS "${CANTOPLEX_FONTGEN}")
    message(FATAL_ERROR "CANTOPLEX_FONTGEN must name the native cantoplex_fontgen (scripts/web.sh builds it)")
  endif()
  set(cantoplex_fontgen_command ${CANTOPLEX_FONTGEN})
else()
  add_executable(cantoplex_fontgen
    ${CMAKE_SOURCE_DIR}/tools/fontgen.cpp
    ${CMAKE_SOURCE_DIR}/src/console/Cp437.cpp)
  target_include_directories(cantoplex_fontgen PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(cantoplex_fontgen PRIVATE Freetype::Freetype)
  set(cantoplex_fontgen_command cantoplex_fontgen)
endif()

set(CANTOPLEX_FONT_TABLE ${CMAKE_BINARY_DIR}/generated/FontTable.cpp)
add_custom_command(
  OUTPUT ${CANTOPLEX_FONT_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${cantoplex_fontgen_command} ${CANTOPLEX_FONT_FILE} ${CANTOPLEX_FONT_TABLE}
  DEPENDS ${cantoplex_fontgen_command} ${CANTOPLEX_FONT_FILE}
  COMMENT "Generating the code page 437 glyph table from Terminus")
