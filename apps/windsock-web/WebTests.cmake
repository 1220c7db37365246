# Tests of the WebAssembly build, registered in the native build (label web): a fixture builds
# the web preset; the runner built to WebAssembly must give what the native runner gives, and
# the desktop renderer built for WebGL 2 must draw level 1 in headless Chromium.
option(WINDSOCK_WEB_TESTS "Build the web preset and compare it with the native build in the tests" ON)
if(WINDSOCK_WEB_TESTS AND NOT WINDSOCK_SANITIZE)
  find_program(WINDSOCK_NODE node)
  find_program(WINDSOCK_EMXX em++)
  find_program(WINDSOCK_CHROMIUM chromium)
  if(NOT WINDSOCK_NODE OR NOT WINDSOCK_EMXX OR NOT WINDSOCK_CHROMIUM)
    message(FATAL_ERROR "node, em++ and chromium are needed for the web tests: run scripts/setup "
                        "(or configure with -DWINDSOCK_WEB_TESTS=OFF)")
  endif()
  set(WINDSOCK_WEB_BUILD ${PROJECT_SOURCE_DIR}/build/web)
  add_test(NAME web.build COMMAND ${PROJECT_SOURCE_DIR}/scripts/web --build-only)
  set_tests_properties(web.build PROPERTIES LABELS web FIXTURES_SETUP web_build TIMEOUT 1800)

  add_test(NAME web.sim_matches_native
           COMMAND ${CMAKE_COMMAND} -DNATIVE=$<TARGET_FILE:windsock-sim> -DNODE=${WINDSOCK_NODE}
                   -DWASM=${WINDSOCK_WEB_BUILD}/apps/windsock-sim/windsock-sim.js
                   -DSOURCE=${PROJECT_SOURCE_DIR} -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/web-sim-compare
                   -P ${CMAKE_CURRENT_LIST_DIR}/tests/CompareRunners.cmake)
  set_tests_properties(web.sim_matches_native PROPERTIES LABELS web FIXTURES_REQUIRED web_build TIMEOUT 1200)

  # The desktop renderer drawing level 1 in headless Chromium's WebGL 2.
  add_test(NAME web.render_check
           COMMAND ${CMAKE_COMMAND} -DCHROMIUM=${WINDSOCK_CHROMIUM}
                   -DPAGE=${WINDSOCK_WEB_BUILD}/render-check/index.html
                   -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/web-render-check
                   -P ${CMAKE_CURRENT_LIST_DIR}/tests/RenderCheck.cmake)
  set_tests_properties(web.render_check PROPERTIES LABELS web FIXTURES_REQUIRED web_build TIMEOUT 300)

  include(${CMAKE_CURRENT_LIST_DIR}/tests/play/PlayTest.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/install/InstallTests.cmake)
endif()

include(GoogleTest)
# The page's input classes need no browser: they are checked natively (and under the sanitizers)
# with what a browser's events would feed them.
set(WINDSOCK_PAGE_DIR ${PROJECT_SOURCE_DIR}/apps/windsock-web)
add_executable(windsock_page_input_tests
               ${WINDSOCK_PAGE_DIR}/tests/PageInputTest.cpp
               ${WINDSOCK_PAGE_DIR}/PageControls.cpp
               ${WINDSOCK_PAGE_DIR}/PageKeyNames.cpp
               ${WINDSOCK_PAGE_DIR}/PagePointer.cpp
               ${WINDSOCK_PAGE_DIR}/TouchControls.cpp)
target_include_directories(windsock_page_input_tests PRIVATE ${WINDSOCK_PAGE_DIR}
                                                            ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(windsock_page_input_tests PRIVATE windsock_frontend GTest::gtest
                                                        GTest::gtest_main windsock_warnings)
# The page's files are held to its layer here too, as the web build holds them.
windsock_layered_target(windsock_page_input_tests FOLDERS apps/windsock-web ALSO tests/support
                        BUILDS_ON windsock_frontend)
gtest_discover_tests(windsock_page_input_tests TEST_PREFIX page. DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 60)
