# The web build's two programs: the page (stonelight.js, .wasm and .data with the content and
# fonts, in <build>/page beside the page's own files, the sounds as Ogg Vorbis and the service
# worker) and the headless runner for node (src/stonelight-headless.js), which reads the
# host's disk as the native program does.
set(SL_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(SL_FONT_DIR /usr/share/fonts/truetype/dejavu)
# The fonts cut down to what the game shows (web/subset-fonts).
set(SL_PAGE_FONT_DIR ${CMAKE_BINARY_DIR}/page-fonts)
set(SL_PAGE_FONTS DejaVuSans DejaVuSans-Bold DejaVuSerif-Bold)
set(SL_PAGE_FILES index.html page.css page.js audio-worklet.js)

set_target_properties(stonelight PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SL_PAGE_DIR})
target_link_options(stonelight PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']"
  # SHELL: keeps the repeated options (CMake folds repeated words otherwise).
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/audio/recipes.json"
  "SHELL:--preload-file ${SL_PAGE_FONT_DIR}@/content/fonts")
# The packed content is read at link time: a changed content file links the page anew.
file(GLOB_RECURSE SL_CONTENT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET stonelight APPEND PROPERTY LINK_DEPENDS ${SL_CONTENT_FILES})
set(SL_PAGE_FONT_FILES)
foreach(font ${SL_PAGE_FONTS})
  list(APPEND SL_PAGE_FONT_FILES ${SL_PAGE_FONT_DIR}/${font}.ttf)
endforeach()
add_custom_command(OUTPUT ${SL_PAGE_FONT_FILES}
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/subset-fonts ${SL_FONT_DIR} ${SL_PAGE_FONT_DIR}
    ${PROJECT_SOURCE_DIR}/content ${SL_PAGE_FONTS}
  DEPENDS ${SL_CONTENT_FILES} ${CMAKE_CURRENT_LIST_DIR}/subset-fonts
  COMMENT "Cutting the page's fonts down to the game's characters"
  VERBATIM)
add_custom_target(sl_page_fonts DEPENDS ${SL_PAGE_FONT_FILES})
add_dependencies(stonelight sl_page_fonts)
set_property(TARGET stonelight APPEND PROPERTY LINK_DEPENDS ${SL_PAGE_FONT_FILES})

add_executable(stonelight-headless ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(stonelight-headless PRIVATE sl_app)
set_target_properties(stonelight-headless PROPERTIES RUNTIME_OUTPUT_DIRECTORY
  ${CMAKE_BINARY_DIR}/src)
target_link_options(stonelight-headless PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
  -sNODERAWFS=1 -sEXIT_RUNTIME=1)

set(SL_PAGE_SOURCES)
set(SL_PAGE_COPIES)
foreach(f ${SL_PAGE_FILES})
  list(APPEND SL_PAGE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${f})
  list(APPEND SL_PAGE_COPIES ${SL_PAGE_DIR}/${f})
endforeach()
add_custom_command(OUTPUT ${SL_PAGE_COPIES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SL_PAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${SL_PAGE_SOURCES} ${SL_PAGE_DIR}
  DEPENDS ${SL_PAGE_SOURCES}
  COMMENT "Copying the page"
  VERBATIM)

add_custom_command(OUTPUT ${SL_PAGE_DIR}/sounds/sounds.json
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/encode-sounds ${SL_SOUNDS_DIR} ${SL_PAGE_DIR}/sounds
  DEPENDS ${SL_SOUNDS_DIR}/sounds.stamp ${CMAKE_CURRENT_LIST_DIR}/encode-sounds
  COMMENT "Compressing the sounds for the page"
  VERBATIM)

add_custom_command(OUTPUT ${SL_PAGE_DIR}/sw.js
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/stamp-page ${SL_PAGE_DIR}
    ${CMAKE_CURRENT_LIST_DIR}/sw.js.in
  DEPENDS stonelight ${SL_PAGE_COPIES} ${SL_PAGE_DIR}/sounds/sounds.json
    ${CMAKE_CURRENT_LIST_DIR}/sw.js.in ${CMAKE_CURRENT_LIST_DIR}/stamp-page
  COMMENT "Stamping the page's offline cache with the build's hash"
  VERBATIM)
add_custom_target(sl_page ALL DEPENDS ${SL_PAGE_DIR}/sw.js)
