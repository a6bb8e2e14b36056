# The browser build's two programs, included from the top CMakeLists.txt under emcc:
#   crumb.html (+ .js, .wasm, .data, packages/): the game for the page, its frames run
#     by the browser's animation frames;
#   crumb-node.js (+ .wasm): the runner for node, reading the real files (scripts/web --node).
set(CRUMB_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CRUMB_WEB_OUT ${CMAKE_BINARY_DIR}/.. CACHE PATH "Folder the page and the node runner go into")

# Settings with '$' in them go through a response file: CMake would double the '$'.
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")

set(CRUMB_WEB_COMMON_LINK -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=1048576 "@${CMAKE_BINARY_DIR}/web-link.rsp")

set(CRUMB_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
add_custom_command(OUTPUT ${CRUMB_WEB_FONTS}/crumb.ttf
  COMMAND /usr/bin/python3 ${CRUMB_WEB_DIR}/subset-font ${CRUMB_WEB_FONTS} ${CMAKE_SOURCE_DIR}/content
          ${CMAKE_SOURCE_DIR}/src/game/shell/gate_words.cpp
  DEPENDS ${CRUMB_WEB_DIR}/subset-font ${CMAKE_SOURCE_DIR}/src/game/shell/gate_words.cpp VERBATIM)
add_custom_target(crumb-font DEPENDS ${CRUMB_WEB_FONTS}/crumb.ttf)

# The content in packages (tools/web/split-content): the first one preloaded, the
# scenes' own ones beside the page in packages/, fetched as the game reaches them.
set(CRUMB_WEB_SPLIT ${CMAKE_BINARY_DIR}/content-split)
file(GLOB_RECURSE CRUMB_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/pictures/*
  ${CMAKE_SOURCE_DIR}/content/sounds/* ${CMAKE_SOURCE_DIR}/content/scenes/*
  ${CMAKE_SOURCE_DIR}/content/templates/* ${CMAKE_SOURCE_DIR}/content/settings/*)
add_custom_command(OUTPUT ${CRUMB_WEB_SPLIT}/content-packages.js
  COMMAND /usr/bin/python3 ${CRUMB_WEB_DIR}/split-content ${CMAKE_SOURCE_DIR}/content
          ${CMAKE_SOURCE_DIR}/src/game/flow/scene_table.hpp ${CRUMB_WEB_SPLIT}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CRUMB_WEB_OUT}/packages
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CRUMB_WEB_SPLIT}/packages ${CRUMB_WEB_OUT}/packages
  DEPENDS ${CRUMB_WEB_DIR}/split-content ${CMAKE_SOURCE_DIR}/src/game/flow/scene_table.hpp
          ${CRUMB_WEB_CONTENT} VERBATIM)
add_custom_target(crumb-content DEPENDS ${CRUMB_WEB_SPLIT}/content-packages.js)

add_executable(crumb-page src/app/web/web_main.cpp)
target_compile_options(crumb-page PRIVATE ${CRUMB_WARNINGS})
target_link_libraries(crumb-page PRIVATE crumb_app)
add_dependencies(crumb-page crumb-font crumb-content)
target_link_options(crumb-page PRIVATE ${CRUMB_WEB_COMMON_LINK}
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=['FS','ccall'] -sEXPORTED_FUNCTIONS=['_main','_crumb_saves_not_kept','_crumb_saves_persisted','_crumb_browser_back','_crumb_probe']
  -sMINIFY_HTML=0 "SHELL:--shell-file ${CRUMB_WEB_DIR}/shell.html"
  "SHELL:--pre-js ${CRUMB_WEB_DIR}/pre.js" "SHELL:--pre-js ${CRUMB_WEB_SPLIT}/content-packages.js"
  "SHELL:--pre-js ${CRUMB_WEB_DIR}/content-loader.js" "SHELL:--js-library ${CRUMB_WEB_DIR}/web_lib.js"
  "SHELL:--preload-file ${CRUMB_WEB_SPLIT}/first/content@/content"
  "SHELL:--preload-file ${CRUMB_WEB_FONTS}@/fonts")
set_target_properties(crumb-page PROPERTIES OUTPUT_NAME crumb SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${CRUMB_WEB_OUT}
  LINK_DEPENDS "${CRUMB_WEB_DIR}/shell.html;${CRUMB_WEB_DIR}/pre.js;${CRUMB_WEB_DIR}/web_lib.js;${CRUMB_WEB_FONTS}/crumb.ttf;${CRUMB_WEB_SPLIT}/content-packages.js;${CRUMB_WEB_DIR}/content-loader.js")

add_executable(crumb-node src/app/main.cpp)
target_compile_options(crumb-node PRIVATE ${CRUMB_WARNINGS})
target_link_libraries(crumb-node PRIVATE crumb_app)
target_link_options(crumb-node PRIVATE ${CRUMB_WEB_COMMON_LINK}
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(crumb-node PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CRUMB_WEB_OUT})
