# The browser build's output:
#   - railyard.js/.wasm/.data beside the page of web/: the page players get;
#   - test-page/: the same page and program plus the hooks its browser tests drive
#     (src/app/platform/web_test_hooks.cpp), when RR_WEB_TEST_PAGE is on;
#   - railyard-node.js: the same program for Node with its data inside
#     (`node --no-experimental-fetch build-web/railyard-node.js scenario FILE`).
# The libraries are compiled once for all three.
option(RR_WEB_TEST_PAGE "Also build test-page/, the page with the hooks of the browser tests" ON)

function(rr_web_app target)
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1
             -sFORCE_FILESYSTEM=1 -sDISABLE_EXCEPTION_CATCHING=0
             --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
  # SDL's audio reaches these runtime helpers from its own JavaScript.
  set(page -sENVIRONMENT=web -lidbfs.js
           -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/runtime_helpers.json
           -sEXPORTED_RUNTIME_METHODS=@${CMAKE_SOURCE_DIR}/web/runtime_exports.json
           "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
           "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")

  target_link_options(${target} PRIVATE ${common} ${page})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

  # main.cpp once for the Node program and the test page.
  add_library(${target}-main OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${target}-main PRIVATE rr_app)
  rr_layer_view(${target}-main DEPS rr_app)
  target_compile_definitions(${target}-main PRIVATE RR_VERSION="${PROJECT_VERSION}")

  # A test program: its post-link optimisation (20 s and more) would buy nothing.
  add_executable(${target}-node $<TARGET_OBJECTS:${target}-main>)
  target_link_libraries(${target}-node PRIVATE rr_app)
  target_link_options(${target}-node PRIVATE ${common} -O1 -sENVIRONMENT=node -lnodefs.js
                      "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/data@/data")
  set_target_properties(${target}-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set_property(TARGET ${target}-node APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

  set(dirs ${CMAKE_BINARY_DIR})
  if(RR_WEB_TEST_PAGE)
    set(test_dir ${CMAKE_BINARY_DIR}/test-page)
    add_executable(${target}-test $<TARGET_OBJECTS:${target}-main>
                   ${CMAKE_CURRENT_SOURCE_DIR}/platform/web_test_hooks.cpp)
    target_link_libraries(${target}-test PRIVATE rr_app)
    rr_layer_view(${target}-test DEPS rr_app)
    target_link_options(${target}-test PRIVATE ${common} ${page})
    set_target_properties(${target}-test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${test_dir}
                          OUTPUT_NAME ${target})
    set_property(TARGET ${target}-test APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
    list(APPEND dirs ${test_dir})
  endif()

  foreach(dir ${dirs})
    foreach(f index.html shell.js manifest.webmanifest icon.svg icon-maskable.svg)
      configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${dir}/${f} COPYONLY)
    endforeach()
  endforeach()
  # The service worker and the loading bar's file sizes, for each page's own build.
  set(version_script -DSOURCE=${CMAKE_SOURCE_DIR}/web/sw.js -P ${CMAKE_SOURCE_DIR}/cmake/web_build_version.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} ${version_script})
  if(RR_WEB_TEST_PAGE)
    add_custom_command(TARGET ${target}-test POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -DDIR=${test_dir} ${version_script})
  endif()
endfunction()
