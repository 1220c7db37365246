# Plays SCRIPT with --record, then replays the recording, which must end in the recorded state.
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${SIM} --quiet --scene LevelsMenu --record ${WORKDIR}/session.rec ${SCRIPT}
                RESULT_VARIABLE recorded)
if(NOT recorded EQUAL 0)
  message(FATAL_ERROR "recording ${SCRIPT} failed with status ${recorded}")
endif()
execute_process(COMMAND ${SIM} --replay ${WORKDIR}/session.rec RESULT_VARIABLE replayed)
if(NOT replayed EQUAL 0)
  message(FATAL_ERROR "the replay of ${WORKDIR}/session.rec ended differently (status ${replayed})")
endif()
