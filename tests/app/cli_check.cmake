# The command line end to end, as a player meets it: each row runs the real binary and states the
# exit code and texts expected on its output. Run as
# `cmake -DRAILYARD=<binary> -DSCRATCH=<folder> -P cli_check.cmake`.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/folder)
file(WRITE ${SCRATCH}/empty.scn "")
file(WRITE ${SCRATCH}/comments.scn "# nothing to run\n\n")
file(WRITE ${SCRATCH}/a_file "x")
file(MAKE_DIRECTORY ${SCRATCH}/fifo_store)
execute_process(COMMAND mkfifo ${SCRATCH}/fifo_store/prefs.sqlite)
file(WRITE ${SCRATCH}/fifo_store.scn "prefs keep ${SCRATCH}/fifo_store/prefs.sqlite\nboot\n")
set(ENV{XDG_CONFIG_HOME} ${SCRATCH}/config)
set(ENV{XDG_STATE_HOME} ${SCRATCH}/state)
set(ENV{XDG_DATA_HOME} ${SCRATCH}/data)

# name | exit code | expected text (regex, on standard output or error) | variables to unset |
# arguments (separated by spaces)
set(cases
    "help|0|Controls:.*Files:.*Environment:.*Exit status||--help"
    "manual page|0|^\\.TH RAILYARD 6.*\\.SH OPTIONS||--man-page"
    "volume that is not a number|2|--volume: abc is not a number||--volume abc"
    "unknown log level|2|--log-level: loud is not one of info, quiet||--log-level loud"
    "demo help|0|--prefs DIR.*Exit status||demo --help"
    "scenario help|0|FILE.*Exit status||scenario --help"
    "version|0|^railyard [0-9]+\\.[0-9]+\\.[0-9]+\n$||--version"
    "unknown option|2|--bogus.*railyard --help||--bogus"
    "bad value after =|2|--fps-cap||--fps-cap=-3"
    "window option to the demo|2|--fullscreen||demo --fullscreen"
    "scenario without a file|2|FILE||scenario"
    "scenario of a folder|2|is a folder||scenario ${SCRATCH}/folder"
    "scenario of an empty file|2|is empty||scenario ${SCRATCH}/empty.scn"
    "scenario of comments only|2|has no commands||scenario ${SCRATCH}/comments.scn"
    "scenario of /dev/null|2|not a regular file||scenario /dev/null"
    "prefs that is a file|2|is a file||--prefs ${SCRATCH}/a_file"
    "prefs that cannot be made|1|cannot be created||demo --prefs=${SCRATCH}/a_file/store"
    "log file over the player's notes|2|a_file is not a log of this game||--hidden --frames 1 --log-file ${SCRATCH}/a_file"
    "log file that is a folder|2|folder is a folder||--hidden --frames 1 --log-file ${SCRATCH}/folder"
    "level past the last|2|--level.*not in range 1 to 10||--level 11"
    "level 0|2|--level.*not in range 1 to 10||--level 0"
    "demo on a FIFO store|1|cannot read the store .*fifo_store/prefs.sqlite: is a FIFO||demo --prefs ${SCRATCH}/fifo_store"
    "scenario on a FIFO store|1|fifo_store/prefs.sqlite: is a FIFO||scenario ${SCRATCH}/fifo_store.scn"
    "no display|1|no display found.*railyard demo|DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER|--frames 1"
    "demo with a store|0|outcome: +(won|lost)||demo --seed=1 --prefs=${SCRATCH}/store")

set(failures "")
foreach(row ${cases})
  # The expected text may hold '|', so the row is split by hand into its five fields.
  string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)\\|([^|]*)\\|([^|]*)$" _ "${row}")
  set(name "${CMAKE_MATCH_1}")
  set(code "${CMAKE_MATCH_2}")
  set(expect "${CMAKE_MATCH_3}")
  separate_arguments(envs UNIX_COMMAND "${CMAKE_MATCH_4}")
  separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_5}")
  set(env_cmd "")
  foreach(var ${envs})
    list(APPEND env_cmd "--unset=${var}")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env_cmd} ${RAILYARD} ${args}
                  RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT got STREQUAL code)
    string(APPEND failures "${name}: exit ${got}, expected ${code}\n${out}${err}\n")
  elseif(NOT "${out}${err}" MATCHES "${expect}")
    string(APPEND failures "${name}: the output does not match \"${expect}\":\n${out}${err}\n")
  endif()
endforeach()
file(READ ${SCRATCH}/a_file notes)
if(NOT notes STREQUAL "x" OR EXISTS ${SCRATCH}/a_file.old)
  string(APPEND failures "--log-file over the player's file changed it or moved it aside\n")
endif()
if(NOT EXISTS ${SCRATCH}/store/prefs.sqlite)
  string(APPEND failures "demo --prefs DIR: no store written at DIR/prefs.sqlite\n")
endif()
# The window started on a damaged store (hidden, on SDL's offscreen driver): the store is moved
# aside, the window raises its notice naming where the old file went, and that file is the old one.
set(damaged ${SCRATCH}/data/railyard-rumble/prefs.sqlite)
file(MAKE_DIRECTORY ${SCRATCH}/data/railyard-rumble)
string(REPEAT "damaged store " 300 garbage)
file(WRITE ${damaged} "${garbage}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen
                        ${RAILYARD} --hidden --frames 5 --no-vsync --no-ads
                RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "notice: Your saved progress [^\n]* Nothing was deleted: the old file is now ([^;\n]*corrupt-[0-9]+);"
       notice "${out}${err}")
if(NOT got STREQUAL 0 OR NOT notice)
  string(APPEND failures "window on a damaged store: exit ${got}, no moved-aside notice:\n${out}${err}\n")
else()
  file(READ ${CMAKE_MATCH_1} kept)
  if(NOT kept STREQUAL garbage)
    string(APPEND failures "window on a damaged store: ${CMAKE_MATCH_1} is not the old file\n")
  endif()
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
