# The browser build's output: railyard.js/.wasm/.data beside the page of web/, and railyard-node.js,
# the same program for Node with its data inside (`node --no-experimental-fetch
# build-web/railyard-node.js scenario FILE`).
function(rr_web_app target)
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1
             -sFORCE_FILESYSTEM=1 -sDISABLE_EXCEPTION_CATCHING=0
             --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)

  # SDL's audio reaches these runtime helpers from its own JavaScript.
  target_link_options(${target} PRIVATE ${common} -sENVIRONMENT=web -lidbfs.js
                      -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/runtime_helpers.json
                      -sEXPORTED_RUNTIME_METHODS=@${CMAKE_SOURCE_DIR}/web/runtime_exports.json
                      "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
                      "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

  add_executable(${target}-node ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${target}-node PRIVATE rr_app)
  target_compile_definitions(${target}-node PRIVATE RR_VERSION="${PROJECT_VERSION}")
  target_link_options(${target}-node PRIVATE ${common} -sENVIRONMENT=node -lnodefs.js
                      "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/data@/data")
  set_target_properties(${target}-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set_property(TARGET ${target}-node APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

  foreach(f index.html shell.js)
    configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
  endforeach()
endfunction()
