# Plays SCRIPT with --record, rewrites the recording as version 2, the one before the assists (the
# assists header line, the assist changes and the steps' last two words dropped) and replays
# that. EXPECT_MATCH says
# whether the replay must end in the recorded state (a flight flown without assists) or must not
# (one flown with them, which a version 1 replay flies without).
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${SIM} --quiet --scene LevelsMenu --record ${WORKDIR}/session.rec ${SCRIPT}
                RESULT_VARIABLE recorded)
if(NOT recorded EQUAL 0)
  message(FATAL_ERROR "recording ${SCRIPT} failed with status ${recorded}")
endif()
file(READ ${WORKDIR}/session.rec text)
string(REGEX REPLACE "^windsock-recording [0-9]+\n" "windsock-recording 2\n" text "${text}")
string(REGEX REPLACE "\nassists [^\n]*" "" text "${text}")
string(REGEX REPLACE "(\nstep [^ \n]+ [^ \n]+ [^ \n]+ [^ \n]+ [^ \n]+ [^ \n]+) [^ \n]+ [^ \n]+" "\\1"
       text "${text}")
string(REGEX REPLACE " keys\n" "\n" text "${text}")
file(WRITE ${WORKDIR}/old.rec "${text}")
execute_process(COMMAND ${SIM} --replay ${WORKDIR}/old.rec RESULT_VARIABLE replayed)
if(EXPECT_MATCH AND NOT replayed EQUAL 0)
  message(FATAL_ERROR "the version 2 replay of ${WORKDIR}/old.rec ended differently (status ${replayed})")
endif()
if(NOT EXPECT_MATCH AND NOT replayed EQUAL 1)
  message(FATAL_ERROR "the version 2 replay of an assisted flight ended as recorded (status ${replayed}): the assists made no difference")
endif()
