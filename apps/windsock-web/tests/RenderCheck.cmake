# Opens the render check page in headless Chromium (software WebGL 2 through SwiftShader) and
# fails unless the page reports a judged picture of level 1: the desktop renderer, its shaders
# as GLSL 3.00 ES and the scene translation all working in the browser.
#   -DCHROMIUM=chromium  -DPAGE=render-check/index.html  -DWORKDIR=folder
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(
  COMMAND ${CHROMIUM} --headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader
          --user-data-dir=${WORKDIR}/profile --window-size=1280,800
          --dump-dom file://${PAGE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE dom ERROR_VARIABLE err TIMEOUT 240)
string(REGEX MATCH "render check: [^<]*" verdict "${dom}")
message(STATUS "${verdict}")
if(NOT verdict MATCHES "^render check: ok")
  message(FATAL_ERROR "the render check page did not pass (chromium status ${rc}):\n${verdict}\n${err}")
endif()
