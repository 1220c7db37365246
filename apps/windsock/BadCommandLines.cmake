# Each bad command line must end windsock at once, before any window opens, with exit status 64
# and a first line naming the value at fault. Run: cmake -DWINDSOCK=path -P BadCommandLines.cmake
# Rows: the arguments joined by "|", then "=>", then the text the first line must hold.
set(rows
    "--screenshot|shot.png|--after|nan=>--after needs a number of seconds, not 'nan'"
    "--screenshot|shot.png|--after|inf=>--after needs a number of seconds, not 'inf'"
    "--after|-1=>--after needs a number of seconds, not '-1'"
    "--click|1,2@nan=>--click needs X,Y@SECONDS in 1280x720 pixels, not '1,2@nan'"
    "--click|1,2@-inf=>--click needs X,Y@SECONDS in 1280x720 pixels, not '1,2@-inf'"
    "--drag|1,2>3,4@nan=>--drag needs X,Y>X2,Y2@SECONDS in 1280x720 pixels, not '1,2>3,4@nan'"
    "--hold|Up@0-inf=>--hold needs KEY@FROM-TO in seconds, not 'Up@0-inf'"
    "--level|21=>--level needs a level from 1 to 20, not '21'"
    "--size|10x10=>--size needs WIDTHxHEIGHT from 64x64 to 8192x8192, not '10x10'"
    "--size|100000x100000=>--size needs WIDTHxHEIGHT from 64x64 to 8192x8192, not '100000x100000'"
    "--scene|nosuch=>--scene needs one of GamePlay, LevelsMenu, Mainmenu, Splash, level1, not 'nosuch'"
    "--scene|a\\nb=>--scene needs one of GamePlay, LevelsMenu, Mainmenu, Splash, level1, not 'a\\\\nb'"
    "--screenshot|shot.png|--after|1e300=>--after needs a number of seconds, not '1e300'"
    "--after|3601=>--after needs a number of seconds, not '3601'"
    "--click|1,2@1e300=>--click needs X,Y@SECONDS in 1280x720 pixels, not '1,2@1e300'"
    "--click|1281,2@1=>--click needs X,Y@SECONDS in 1280x720 pixels, not '1281,2@1'"
    "--click|5,-1@1=>--click needs X,Y@SECONDS in 1280x720 pixels, not '5,-1@1'"
    "--drag|1,2>3,900@1=>--drag needs X,Y>X2,Y2@SECONDS in 1280x720 pixels, not '1,2>3,900@1'"
    "--hold|Up@0-1e300=>--hold needs KEY@FROM-TO in seconds, not 'Up@0-1e300'"
    "--hold|Nosuchkey@1-2=>--hold: no key named 'Nosuchkey' (SDL's names: Down, S, Left Shift, F2, ...)"
    "--screenshot|s.png|--after|2|--click|5,5@3=>a --click or --drag at 3 s comes after the screenshot (--after 2)"
    "--screenshot|s.png|--after|2|--hold|Up@3-4=>--hold Up starts after the screenshot (--after 2)"
    "--screenshot|/nonexistent/folder/s.png=>--screenshot: no folder '/nonexistent/folder' to save it in"
    "--level|2|--level|3=>--level is given more than once"
    "--scene|Mainmenu|--scene|level1=>--scene is given more than once"
    "--ad-mode|-5=>--ad-mode needs 0 (ad features off) or 1, not '-5'"
    "--msaa|17=>--msaa needs a sample count from 0 to 16, not '17'"
    "--render-scale|60=>--render-scale needs auto, 100, 75 or 50, not '60'"
    "--bare-window|0=>--bare-window needs a positive count, not '0'"
    "--ad-mode|1\t2=>--ad-mode needs a whole number, not '1\\t2'"
    "--fast=>unknown option or missing value: --fast"
    "--after=>unknown option or missing value: --after")
set(failed 0)
foreach(row IN LISTS rows)
  string(FIND "${row}" "=>" split)
  string(SUBSTRING "${row}" 0 ${split} joined)
  math(EXPR from "${split} + 2")
  string(SUBSTRING "${row}" ${from} -1 expected)
  string(REPLACE "|" ";" args "${joined}")
  execute_process(COMMAND ${WINDSOCK} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 20)
  string(REGEX MATCH "^[^\n]*" first "${err}")
  if(NOT status EQUAL 64 OR NOT first STREQUAL "windsock: ${expected}")
    message(SEND_ERROR "windsock ${joined}: exit ${status}, said \"${first}\", "
                       "expected 64 and \"windsock: ${expected}\"")
    math(EXPR failed "${failed} + 1")
  endif()
endforeach()
list(LENGTH rows count)
message(STATUS "${count} bad command lines, ${failed} handled wrongly")
