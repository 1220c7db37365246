# A long --bench-frames run under a virtual display, sent SIGTERM (or SIGINT) a few seconds in,
# must stop at once with status 1 and one line saying so, not spin on to the end. The signal goes
# once the window is open (its first line on standard error), however slow the start. (A
# background command of a script starts with SIGINT ignored; env gives it back its default first.)
# The game's own exit status is kept in a file: xvfb-run's status can be its own (it exits 5 when
# cleaning up its temporary folder fails under a busy machine).
# Inputs: WINDSOCK, XVFB_RUN, SIGNAL (TERM or INT).
set(errors ${CMAKE_CURRENT_BINARY_DIR}/stop-on-sig${SIGNAL}.err)
set(exit_file ${CMAKE_CURRENT_BINARY_DIR}/stop-on-sig${SIGNAL}.status)
file(REMOVE ${exit_file})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" sh -c
          "env --default-signal=INT \"$0\" --msaa 0 --size 320x180 --bench-frames 1000000 2>\"$1\" & pid=$!; n=0; until grep -q 'windsock: ' \"$1\" || [ $n -ge 600 ]; do sleep 0.1; n=$((n+1)); done; sleep 1; kill -${SIGNAL} $pid; wait $pid; s=$?; echo $s > \"$2\"; cat \"$1\" >&2; exit $s"
          ${WINDSOCK} ${errors} ${exit_file}
  RESULT_VARIABLE xvfb_status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 90)
set(status "none (xvfb-run: ${xvfb_status})")
if(EXISTS ${exit_file})
  file(STRINGS ${exit_file} status LIMIT_COUNT 1)
endif()
if(NOT status STREQUAL "1" OR NOT err MATCHES "windsock: stopped before the benchmark finished\n")
  message(FATAL_ERROR "windsock --bench-frames sent SIG${SIGNAL}: exit ${status}, said: ${err}")
endif()
