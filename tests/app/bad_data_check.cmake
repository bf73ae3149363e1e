# The real binary against a copy of the data folder with a faulty file ($RR_DATA_DIR): every way
# of starting the game refuses to run, exits with 1 and names the file, the field and what was
# expected. Run as `cmake -DRAILYARD=<binary> -DDATA=<data folder> -DSCENARIO=<script>
# -DSCRATCH=<folder> -P bad_data_check.cmake`.
file(REMOVE_RECURSE ${SCRATCH})
file(COPY ${DATA}/ DESTINATION ${SCRATCH}/data)
file(WRITE ${SCRATCH}/data/match/ai_levels.json "{\"levels\": \"hard\"}")
set(ENV{RR_DATA_DIR} ${SCRATCH}/data)
set(ENV{XDG_CONFIG_HOME} ${SCRATCH}/config)
set(ENV{XDG_STATE_HOME} ${SCRATCH}/state)
set(ENV{XDG_DATA_HOME} ${SCRATCH}/home)
set(ENV{SDL_VIDEODRIVER} offscreen)
set(expect "railyard: ${SCRATCH}/data/match/ai_levels.json: levels: expected a list, found \"hard\"")

# name | arguments (separated by spaces)
set(cases
    "window|--hidden --frames 3 --no-vsync"
    "demo|demo --seed 1"
    "scenario|scenario ${SCENARIO}"
    "soak|soak --seed 1 --minutes 1"
    "screenshot|--screenshot ${SCRATCH}/shot.png --script ${SCENARIO}")
set(failures "")
foreach(row ${cases})
  string(REGEX MATCH "^([^|]*)\\|(.*)$" _ "${row}")
  set(name "${CMAKE_MATCH_1}")
  separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_2}")
  execute_process(COMMAND ${RAILYARD} ${args} RESULT_VARIABLE got OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT got STREQUAL "1")
    string(APPEND failures "${name}: exit ${got}, expected 1\n${out}${err}\n")
  else()
    string(FIND "${err}" "${expect}" at)
    if(at EQUAL -1)
      string(APPEND failures "${name}: standard error does not say\n  ${expect}\n${err}\n")
    endif()
  endif()
endforeach()
# Files that once crashed or held the start: a value nested 100,000 deep, a FIFO, a link to
# /dev/zero. Each is the same one-line refusal with exit 1, within seconds.
file(COPY ${DATA}/flow/links.json DESTINATION ${SCRATCH})
string(REPEAT "[" 100000 open)
string(REPEAT "]" 100000 close)
set(links ${SCRATCH}/data/flow/links.json)
foreach(kind deep fifo zero)
  file(REMOVE ${links})
  if(kind STREQUAL deep)
    file(WRITE ${links} "{\"PrivacyPolicyUrl\": ${open}${close}}")
    set(expect "${links}: PrivacyPolicyUrl: expected an http or https address, or \"\" for none, found [[[[")
  elseif(kind STREQUAL fifo)
    execute_process(COMMAND mkfifo ${links})
    set(expect "${links}: (file): expected a readable JSON file, found a FIFO")
  else()
    file(CREATE_LINK /dev/zero ${links} SYMBOLIC)
    set(expect "${links}: (file): expected a readable JSON file, found a device")
  endif()
  execute_process(COMMAND ${RAILYARD} demo --seed 1 RESULT_VARIABLE got OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 60)
  string(FIND "${err}" "${expect}" at)
  if(NOT got STREQUAL "1" OR at EQUAL -1)
    string(APPEND failures "links.json ${kind}: exit ${got}, expected 1 and\n  ${expect}\n${err}\n")
  endif()
endforeach()
file(REMOVE ${links})
file(COPY ${SCRATCH}/links.json DESTINATION ${SCRATCH}/data/flow)
if(EXISTS ${SCRATCH}/shot.png)
  string(APPEND failures "screenshot: a picture of the game was written from faulty data\n")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
