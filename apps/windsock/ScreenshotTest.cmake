# Renders the window under a virtual X display and checks the PNG shows sky, ground and HUD.
# Inputs: WINDSOCK (the program), PNGCHECK (the checker), XVFB_RUN (xvfb-run), OUT (png path).
file(REMOVE ${OUT})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${WINDSOCK} --screenshot ${OUT} --after 1
  RESULT_VARIABLE run_result
  OUTPUT_VARIABLE run_output
  ERROR_VARIABLE run_output
  TIMEOUT 90)
message(STATUS "${run_output}")
if(NOT run_result EQUAL 0)
  message(FATAL_ERROR "windsock --screenshot exited with ${run_result}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "windsock wrote no screenshot to ${OUT}")
endif()
execute_process(COMMAND ${PNGCHECK} ${OUT} RESULT_VARIABLE check_result)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "the screenshot ${OUT} looks blank or broken")
endif()
