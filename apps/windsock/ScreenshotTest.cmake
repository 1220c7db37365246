# Renders the game under a virtual X display and checks the PNG shows sky, ground and HUD.
# Inputs: WINDSOCK (the program), PNGCHECK (the checker), XVFB_RUN (xvfb-run), OUT (png path),
# ARGS (more options for the program, '|'-separated), optionally EXPECT (a regular expression the
# state printed at exit must match; the program is then run with --print-scene-at-exit), optionally
# FRESH (a preference store to delete first, so the run starts from a first launch), optionally
# STATE_ONLY (the state at exit is what is checked; the picture need not show sky and HUD text),
# optionally DAMAGED (a preference store to overwrite with bytes that are no store first),
# optionally UNEXPECT (a regular expression the program's output must not match), optionally
# STORED_MSAA (anti-aliasing as the store says, instead of off).
file(REMOVE ${OUT})
if(FRESH)
  file(REMOVE ${FRESH})
endif()
if(DAMAGED)
  file(GLOB aside "${DAMAGED}*")
  if(aside)
    file(REMOVE ${aside})
  endif()
  file(WRITE ${DAMAGED} "this is not a preference store, only bytes in its place\n")
endif()
string(REPLACE "|" ";" extra "${ARGS}")
if(NOT STORED_MSAA)
  list(PREPEND extra --msaa 0)
endif()
if(EXPECT)
  list(APPEND extra --print-scene-at-exit)
endif()
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${WINDSOCK} --screenshot ${OUT}
          ${extra}
  RESULT_VARIABLE run_result
  OUTPUT_VARIABLE run_output
  ERROR_VARIABLE run_errors
  TIMEOUT 170)
message(STATUS "${run_output}${run_errors}")
if(NOT run_result EQUAL 0)
  message(FATAL_ERROR "windsock --screenshot exited with ${run_result}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "windsock wrote no screenshot to ${OUT}")
endif()
if(EXPECT AND NOT run_output MATCHES "${EXPECT}")
  message(FATAL_ERROR "windsock's state at exit does not match ${EXPECT}")
endif()
if(UNEXPECT AND "${run_output}${run_errors}" MATCHES "${UNEXPECT}")
  message(FATAL_ERROR "windsock's output matches ${UNEXPECT}")
endif()
if(STATE_ONLY)
  return()
endif()
execute_process(COMMAND ${PNGCHECK} ${OUT} RESULT_VARIABLE check_result)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "the screenshot ${OUT} looks blank or broken")
endif()
