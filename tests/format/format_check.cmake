# Every C++ file under src/, tests/ and bench/ is as clang-format (.clang-format) writes it. Lists
# the files that are not; `make format` rewrites them.
# Run as `cmake -DSOURCE_DIR=<dir> -DCLANG_FORMAT=<program> -P <this file>`.
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.hpp ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/tests/*.hpp ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.hpp)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} RESULT_VARIABLE code
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" hits "${err}")
  set(unformatted "")
  foreach(hit ${hits})
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted$" "" f "${hit}")
    file(RELATIVE_PATH f ${SOURCE_DIR} ${f})
    list(APPEND unformatted ${f})
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  list(JOIN unformatted "\n  " shown)
  message(FATAL_ERROR "not clang-formatted (run `make format`):\n  ${shown}\n${err}")
endif()
