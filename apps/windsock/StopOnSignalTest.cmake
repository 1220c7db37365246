# A long --bench-frames run under a virtual display, sent SIGTERM (or SIGINT) a few seconds in,
# must stop at once with status 1 and one line saying so, not spin on to the end. The signal goes
# once the window is open (its first line on standard error), however slow the start. (A
# background command of a script starts with SIGINT ignored; env gives it back its default first.)
# Inputs: WINDSOCK, XVFB_RUN, SIGNAL (TERM or INT).
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" sh -c
          "env --default-signal=INT \"$0\" --msaa 0 --size 320x180 --bench-frames 1000000 2>\"$1\" & pid=$!; n=0; until grep -q 'windsock: ' \"$1\" || [ $n -ge 600 ]; do sleep 0.1; n=$((n+1)); done; sleep 1; kill -${SIGNAL} $pid; wait $pid; s=$?; cat \"$1\" >&2; exit $s"
          ${WINDSOCK} ${CMAKE_CURRENT_BINARY_DIR}/stop-on-sig${SIGNAL}.err
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 90)
if(NOT status EQUAL 1 OR NOT err MATCHES "windsock: stopped before the benchmark finished\n")
  message(FATAL_ERROR "windsock --bench-frames sent SIG${SIGNAL}: exit ${status}, said: ${err}")
endif()
