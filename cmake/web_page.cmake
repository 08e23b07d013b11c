# The browser page: stormsuit.js and stormsuit.wasm, the content packed into
# stormsuit.data, and our own index.html (Emscripten's HTML step is not used).
add_executable(stormsuit ${CMAKE_CURRENT_SOURCE_DIR}/web_main.cpp)
target_link_libraries(stormsuit PRIVATE stormsuit_app)
set_target_properties(stormsuit PROPERTIES SUFFIX ".js")
set(web_fonts /usr/share/fonts/truetype/dejavu)
target_link_options(stormsuit PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=128MB
  -sTOTAL_STACK=8MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/web/library.js"
  "-sEXPORTED_FUNCTIONS=['_main','_stormsuit_dump','_stormsuit_pause','_stormsuit_stored_int','_stormsuit_store_int']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','IDBFS','addRunDependency','removeRunDependency','UTF8ToString']"
  # CMake folds repeated options, so each pair goes as one SHELL: option.
  "SHELL:--preload-file ${STORMSUIT_CONTENT_DIR}@/content"
  # The interface's typeface, where the desktop finds it.
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf")
set_property(TARGET stormsuit APPEND PROPERTY LINK_DEPENDS "${STORMSUIT_CONTENT_DIR}"
  "${CMAKE_CURRENT_SOURCE_DIR}/web/library.js")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html COPYONLY)
