# Runs one scenario script through windsock-sim in a fresh working folder.
#
# Header comments of the script steer the run:
#   # args: OPTIONS          command-line options; {dir} stands for the working folder, so
#                            "--prefs {dir}/p.db" gives every run of the scenario one store
#   # then: runs/FILE.scn    after this script, run FILE (relative to this script) with the same
#                            options, as a second launch of the game; may repeat
#   # expect-exit: N         the exit status every run must give (default 0)
#   # expect-output: TEXT    text the first run's output (standard output and error) must hold
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
get_filename_component(script_dir ${SCRIPT} DIRECTORY)

file(STRINGS ${SCRIPT} header REGEX "^# (args|then|expect-exit|expect-output):")
set(args "")
set(runs ${SCRIPT})
set(expected_exit 0)
set(expected_output "")
foreach(line IN LISTS header)
  if(line MATCHES "^# args:(.*)$")
    string(STRIP "${CMAKE_MATCH_1}" value)
    string(REPLACE "{dir}" "${WORKDIR}" value "${value}")
    separate_arguments(args UNIX_COMMAND "${value}")
  elseif(line MATCHES "^# then:(.*)$")
    string(STRIP "${CMAKE_MATCH_1}" value)
    list(APPEND runs ${script_dir}/${value})
  elseif(line MATCHES "^# expect-exit:(.*)$")
    string(STRIP "${CMAKE_MATCH_1}" expected_exit)
  elseif(line MATCHES "^# expect-output:(.*)$")
    string(STRIP "${CMAKE_MATCH_1}" value)
    list(APPEND expected_output "${value}")
  endif()
endforeach()

set(first TRUE)
foreach(run IN LISTS runs)
  execute_process(COMMAND ${SIM} ${args} ${run} WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT rc STREQUAL "${expected_exit}")
    message(FATAL_ERROR "scenario ${run} gave exit status ${rc}, expected ${expected_exit}")
  endif()
  if(first)
    foreach(text IN LISTS expected_output)
      string(FIND "${out}${err}" "${text}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "scenario ${run}: output lacks \"${text}\"")
      endif()
    endforeach()
    set(first FALSE)
  endif()
endforeach()
