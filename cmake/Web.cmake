# The web page: the program compiled to WebAssembly with the page's host,
# the audio worklet's synthesizer as a module of its own, and the static
# site they make with the page of web/.

set(CANTOPLEX_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the static site is written")

file(GLOB web_host_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/hosts/web/*.cpp)
add_library(cantoplex_web_host STATIC ${web_host_sources})
target_include_directories(cantoplex_web_host PUBLIC ${CMAKE_SOURCE_DIR}/src)
# The colours and the keypad's stand-ins are the ones the other hosts have.
target_link_libraries(cantoplex_web_host PUBLIC cantoplex_console cantoplex_hosts_shared)

file(GLOB web_app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
add_executable(cantoplex_web ${web_app_sources})
target_link_libraries(cantoplex_web PRIVATE cantoplex_program cantoplex_web_host)
set_target_properties(cantoplex_web PROPERTIES OUTPUT_NAME cantoplex SUFFIX .js)
target_link_options(cantoplex_web PRIVATE
  # Every wait of the program returns to the browser and comes back.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=131072
  # A factory the page calls, once per run of the program.
  -sMODULARIZE -sEXPORT_ES6 -sEXPORT_NAME=createCantoplex
  -sENVIRONMENT=web
  -sINVOKE_RUN=0
  -sALLOW_MEMORY_GROWTH
  # The folder lives in memory (MEMFS) and only the page's folder sync
  # (web/folderSync.js) stores it: emscripten's IndexedDB file system, whose
  # fsync makes the storage a copy of one tab's memory, is left out.
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=FS,callMain,addRunDependency,removeRunDependency,UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAPU8")

# The worklet renders on the audio thread with nothing of the program's
# runtime: a standalone module, without exceptions. The synthesizer is
# built for it alone here (the program's wasm makes no sound itself), so
# it too is built without them.
target_compile_options(cantoplex_sound PRIVATE -fno-exceptions)
add_executable(cantoplex_synth ${CMAKE_SOURCE_DIR}/src/hosts/web/worklet/WorkletSynth.cpp)
target_link_libraries(cantoplex_synth PRIVATE cantoplex_sound)
target_compile_options(cantoplex_synth PRIVATE -fno-exceptions)
set_target_properties(cantoplex_synth PROPERTIES SUFFIX .wasm)
target_link_options(cantoplex_synth PRIVATE
  -fno-exceptions
  -sSTANDALONE_WASM --no-entry
  "-sEXPORTED_FUNCTIONS=_cantoplex_synth_create,_cantoplex_synth_block_frames,_cantoplex_synth_lookahead_frames,_cantoplex_synth_block,_cantoplex_synth_add_tone,_cantoplex_synth_stop_at,_cantoplex_synth_render")

file(GLOB web_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.css ${CMAKE_SOURCE_DIR}/web/*.js
  ${CMAKE_SOURCE_DIR}/web/*.png ${CMAKE_SOURCE_DIR}/web/*.webmanifest)
# The service worker learns the site's files and version once they are all
# in place (scripts/stamp-site.mjs).
find_program(CANTOPLEX_NODE node REQUIRED)
add_custom_target(cantoplex_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CANTOPLEX_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${web_page_files}
    ${CMAKE_SOURCE_DIR}/data/cantoplex.svg
    $<TARGET_FILE:cantoplex_web>
    $<TARGET_FILE_DIR:cantoplex_web>/cantoplex.wasm
    $<TARGET_FILE:cantoplex_synth>
    ${CANTOPLEX_WEB_SITE}
  COMMAND ${CANTOPLEX_NODE} ${CMAKE_SOURCE_DIR}/scripts/stamp-site.mjs ${CANTOPLEX_WEB_SITE}
  DEPENDS cantoplex_web cantoplex_synth ${web_page_files} ${CMAKE_SOURCE_DIR}/scripts/stamp-site.mjs
  COMMENT "Writing the web page to ${CANTOPLEX_WEB_SITE}")
