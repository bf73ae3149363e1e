# rr_module(NAME DIRS dir... [EXCLUDE dir...] DEPS target...): a static library of every .cpp under
# the dirs (below src/), minus the excluded dirs. New files are picked up without editing any
# CMakeLists (CONFIGURE_DEPENDS).
#
# Layers the build enforces: a module compiles against a view of src/ that holds only its own
# dirs and those of the modules it links (directly or not), so an include of a layer above it is
# a compile error, not a silent dependency. The view is a folder of links in the build tree.
function(rr_module name)
  cmake_parse_arguments(M "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  foreach(d ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${d}/")
  endforeach()
  add_library(${name} STATIC ${srcs} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  rr_layer_view(${name} DIRS ${M_DIRS} DEPS ${M_DEPS})
endfunction()

# rr_layer_view(TARGET [DIRS dir...] DEPS target...): gives TARGET the include view of its own dirs
# and of everything the layers it links see, and records them (RR_LAYER_DIRS) for whatever links
# TARGET in turn. Modules, the front end, the binaries and the tests all see src/ this way.
function(rr_layer_view name)
  cmake_parse_arguments(V "" "" "DIRS;DEPS" ${ARGN})
  set(seen ${V_DIRS})
  foreach(dep ${V_DEPS})
    if(TARGET ${dep})
      get_target_property(dep_dirs ${dep} RR_LAYER_DIRS)
      if(dep_dirs)
        list(APPEND seen ${dep_dirs})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES seen)
  set_target_properties(${name} PROPERTIES RR_LAYER_DIRS "${seen}")
  rr_include_view(${name} "${seen}")
endfunction()

# A folder under the build tree with a link to src/<dir> for each dir (a dir inside another listed
# dir is covered by its parent), used as the target's only include path into src/.
function(rr_include_view name dirs)
  set(view ${CMAKE_BINARY_DIR}/include_views/${name})
  file(REMOVE_RECURSE ${view})
  foreach(d ${dirs})
    set(covered FALSE)
    foreach(other ${dirs})
      string(FIND "${d}/" "${other}/" at)
      if(at EQUAL 0 AND NOT d STREQUAL other)
        set(covered TRUE)
      endif()
    endforeach()
    if(NOT covered)
      get_filename_component(parent ${view}/${d} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${d} ${view}/${d} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${name} PRIVATE ${view})
endfunction()

# rr_test(NAME DIRS dir... DEPS target... [LABELS label...]): one GoogleTest binary of tests/<dirs>,
# which sees of src/ only what the layers it tests see.
# Files named *_slow_test.cpp (long stress runs) go into a second binary NAME_slow, labelled
# "slow" only, so that the sanitizer runs can leave them out with -LE slow.
function(rr_test name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS;LABELS" ${ARGN})
  set(srcs)
  foreach(d ${T_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  set(slow ${srcs})
  list(FILTER srcs EXCLUDE REGEX "_slow_test\\.cpp$")
  list(FILTER slow INCLUDE REGEX "_slow_test\\.cpp$")
  if(srcs)
    rr_test_binary(${name} "${srcs}" "${T_DEPS}" "${T_LABELS}")
  endif()
  if(slow)
    rr_test_binary(${name}_slow "${slow}" "${T_DEPS}" slow)
  endif()
endfunction()

function(rr_test_binary name srcs deps labels)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gmock GTest::gtest_main)
  rr_layer_view(${name} DEPS ${deps})
  set_target_properties(${name} PROPERTIES RR_TEST_DEPS "${deps}")
  target_compile_definitions(${name} PRIVATE RR_DATA_DIR="${RR_DATA_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
endfunction()
