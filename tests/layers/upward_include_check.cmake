# The layers as the compiler sees them: each case builds one include against a layer's own view of
# src/ and the include paths it inherits from the layers it links. An include of a layer above must
# not be found; one of its own or of a layer below must compile.
# A refused header must exist in src/, or the case would pass for the wrong reason.
# Run as `cmake -DBUILD_DIR=<dir> -DSOURCE_DIR=<dir> -DCASES=<probe|header|found-or-refused;...>
# -P <this file>`.
set(faults "")
foreach(case ${CASES})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 probe)
  list(GET parts 1 header)
  list(GET parts 2 expected)
  if(NOT EXISTS ${SOURCE_DIR}/src/${header})
    string(APPEND faults "${probe}: \"${header}\" is not a header of src/\n")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${probe}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "found" AND NOT code EQUAL 0)
    string(APPEND faults "${probe}: \"${header}\" should compile:\n${out}${err}\n")
  elseif(expected STREQUAL "refused")
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${header}: No such file")
    if(code EQUAL 0)
      string(APPEND faults "${probe}: \"${header}\" is a layer above, yet it compiled\n")
    elseif(NOT "${out}${err}" MATCHES "${pattern}")
      string(APPEND faults "${probe}: \"${header}\" failed for another reason:\n${out}${err}\n")
    endif()
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
