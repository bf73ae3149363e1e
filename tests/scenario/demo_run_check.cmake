# `railyard demo --seed 1` end to end: it must exit 0 and close with a summary that names the
# level and the match's outcome. Run as `cmake -DRAILYARD=<binary> -P demo_run_check.cmake`.
execute_process(COMMAND ${RAILYARD} demo --seed 1 RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message("${out}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "railyard demo --seed 1 exited with ${code}: ${err}")
endif()
foreach(expected "\n== summary\n" "\n  level: +1\n" "\n  outcome: +(won|lost)\n"
                 "\n  destroyed cars: +[0-9]+\n" "\n  checkpoints: +[0-9]+\n"
                 "\n  reward: +[0-9]+\n" "\n  balance: +\\$[0-9]+\n"
                 "\n  scenes: +Boot -> .*GamePlay_687 -> .*vehicleSelection_687\n")
  if(NOT out MATCHES "${expected}")
    string(REPLACE "\n" "\\n" shown "${expected}")
    message(FATAL_ERROR "the demo's output does not match \"${shown}\"")
  endif()
endforeach()
