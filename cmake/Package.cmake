# The Debian package of the program, made by CPack's DEB generator from the
# install rules (scripts/package.sh builds it with Debian's flags). What a
# package needs beyond the install rules is installed here as well: the
# copyright and changelog Debian's policy asks for, and the AppStream
# metadata with the screenshot it names.

set(CANTOPLEX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/cantoplex)
set(CANTOPLEX_METAINFO ${CMAKE_SOURCE_DIR}/data/org.cantoplex.cantoplex.metainfo.xml)

# The changelog's first entry and the metadata's newest release name the
# version the project is: a release that forgot one of them stops here
# rather than making a package that says two versions.
file(STRINGS ${CMAKE_SOURCE_DIR}/data/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^cantoplex \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/changelog starts with \"${changelog_head}\", not version ${PROJECT_VERSION}")
endif()
file(READ ${CANTOPLEX_METAINFO} metainfo)
if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "${CANTOPLEX_METAINFO} has no release ${PROJECT_VERSION}")
endif()

# Debian keeps man pages and changelogs compressed, without a time stamp so
# that the same sources make the same package.
function(cantoplex_gzip source output)
  string(REGEX REPLACE "\\.gz$" "" copy ${output})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${source}
    VERBATIM)
endfunction()
set(CANTOPLEX_MAN_PAGE_GZ ${CMAKE_BINARY_DIR}/data/cantoplex.6.gz)
set(CANTOPLEX_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/data/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/data)
cantoplex_gzip(${CMAKE_SOURCE_DIR}/data/cantoplex.6 ${CANTOPLEX_MAN_PAGE_GZ})
cantoplex_gzip(${CMAKE_SOURCE_DIR}/data/changelog ${CANTOPLEX_CHANGELOG_GZ})
add_custom_target(cantoplex_compressed_data ALL DEPENDS ${CANTOPLEX_MAN_PAGE_GZ} ${CANTOPLEX_CHANGELOG_GZ})
# A build of the program alone is enough to install it.
add_dependencies(cantoplex cantoplex_compressed_data)

install(FILES ${CANTOPLEX_MAN_PAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/copyright ${CANTOPLEX_CHANGELOG_GZ} DESTINATION ${CANTOPLEX_DOC_DIR})
install(FILES ${CANTOPLEX_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cantoplex)
set(CPACK_PACKAGE_VENDOR "the Cantoplex developers")
set(CPACK_PACKAGE_CONTACT "Cantoplex developers <developers@cantoplex.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compose tunes on the computer keyboard as square-wave tones")
set(CPACK_PACKAGE_DESCRIPTION
    "Cantoplex turns the two top letter rows of the computer keyboard into one
octave of a piano: every key sounds at once as a square-wave tone and is
recorded into a plain-text .SND music file. The same files play back with
their comments shown, and open in an editor that changes them note by note.

The program shows a 640x350 picture in 16 colours with an 80x25 text grid,
in a desktop window or in a terminal. It also renders a music file to WAV,
FLAC, Ogg Vorbis, Opus, MP3 or MIDI, imports a MIDI melody, and runs
headless from a key script.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# MP3 files are written through libsndfile's own MP3 support, which came
# with 1.1.0 and adds no symbol the program links to, so the libraries'
# own version needs are not enough for it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsndfile1 (>= 1.1.0)")

include(CPack)
