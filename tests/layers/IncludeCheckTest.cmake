# The include check on a fixture layer that builds on the runtime core and the platform
# interfaces: each case is a file, and either "ok" or what the check must report about it, and
# optionally folders of src the layer also builds on. ROOTS are the project's include folders,
# as the build checks them.
set(cases
    "Fine.cpp|ok"
    "Direct.cpp|tests/layers/fixture/Direct.cpp:3: includes \"engine/physics/PhysicsWorld.h\" from src/engine/physics/"
    "Through.cpp|tests/layers/fixture/Reaches.h:4: includes \"flow/GameManager.h\" from src/flow/, which fixture does not build on (reached from tests/layers/fixture/Through.cpp)"
    "Angled.cpp|tests/layers/fixture/Angled.cpp:2: includes \"engine/physics/PhysicsWorld.h\" from src/engine/physics/"
    "Computed.cpp|tests/layers/fixture/Computed.cpp:3: includes WINDSOCK_FIXTURE_HEADER, a computed include"
    "Unseen.cpp|tests/layers/fixture/Unseen.cpp:2: includes \"AllocationCounter.h\" from bench/allocations/"
    "OtherApp.cpp|tests/layers/fixture/OtherApp.cpp:2: includes \"Page.h\" from apps/windsock-web/"
    "ZoneReachesScenes.cpp|tests/layers/fixture/ZoneReachesScenes.cpp:2: includes \"scenes/GameScenes.h\" from src/scenes/|zones")

set(fixture ${TOP}/tests/layers/fixture)
set(failed 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 expected)
  set(allowed ${fixture} ${TOP}/src/engine/core ${TOP}/src/platform)
  list(LENGTH parts count)
  if(count GREATER 2)
    list(GET parts 2 more)
    foreach(folder IN ITEMS ${more})
      list(APPEND allowed ${TOP}/src/${folder})
    endforeach()
  endif()
  file(WRITE ${WORKDIR}/${file}.list "${fixture}/${file}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DLAYER=fixture -DLIST=${WORKDIR}/${file}.list "-DROOTS=${ROOTS}"
            "-DALLOWED=${allowed}" -DTOP=${TOP}
            -P ${TOP}/cmake/CheckIncludes.cmake
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(expected STREQUAL "ok")
    if(NOT status EQUAL 0)
      message(SEND_ERROR "${file}: refused, but it includes only what its layer builds on:\n${out}")
      set(failed 1)
    endif()
  else()
    string(FIND "${out}" "${expected}" at)
    if(status EQUAL 0 OR at EQUAL -1)
      message(SEND_ERROR "${file}: expected the check to fail with\n  ${expected}\ngot (status ${status}):\n${out}")
      set(failed 1)
    endif()
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "include check cases failed")
endif()
