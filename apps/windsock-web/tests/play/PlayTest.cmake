# The page played in headless Chromium through chromedriver, as a phone held sideways
# (web.play), and the check of that test's own screenshot decoder and colour judge
# (web.play_screenshots). Debian's python3-selenium is installed for Debian's own python3, so
# that interpreter runs them.
find_program(WINDSOCK_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(WINDSOCK_CHROMEDRIVER chromedriver)
set(windsock_selenium 1)
if(WINDSOCK_PYTHON3)
  execute_process(COMMAND ${WINDSOCK_PYTHON3} -c "import selenium" RESULT_VARIABLE windsock_selenium
                  OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT WINDSOCK_PYTHON3 OR NOT WINDSOCK_CHROMEDRIVER OR NOT windsock_selenium EQUAL 0)
  message(FATAL_ERROR "python3-selenium and chromium-driver are needed for the browser play test: "
                      "run scripts/setup (or configure with -DWINDSOCK_WEB_TESTS=OFF)")
endif()

add_test(NAME web.play_screenshots COMMAND ${WINDSOCK_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/png_check.py)
set_tests_properties(web.play_screenshots PROPERTIES LABELS web TIMEOUT 60)

add_test(NAME web.play
         COMMAND ${WINDSOCK_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/play.py
                 --page ${WINDSOCK_WEB_BUILD}/page --workdir ${CMAKE_CURRENT_BINARY_DIR}/web-play
                 --timeout 720)
# Chromium with software WebGL keeps about two cores busy; on a loaded machine the game's clock
# runs slow, hence the long limit (a normal run takes about a minute).
set_tests_properties(web.play PROPERTIES LABELS web FIXTURES_REQUIRED web_build TIMEOUT 800
                     PROCESSORS 2 ENVIRONMENT WINDSOCK_CHROMIUM=${WINDSOCK_CHROMIUM})

# The notice a player sees when the browser's storage cannot keep progress.
add_test(NAME web.storage
         COMMAND ${WINDSOCK_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/storage.py
                 --page ${WINDSOCK_WEB_BUILD}/page --workdir ${CMAKE_CURRENT_BINARY_DIR}/web-storage)
set_tests_properties(web.storage PROPERTIES LABELS web FIXTURES_REQUIRED web_build TIMEOUT 600
                     PROCESSORS 2 ENVIRONMENT WINDSOCK_CHROMIUM=${WINDSOCK_CHROMIUM})

# Two tabs of the page saving into one browser storage.
add_test(NAME web.tabs
         COMMAND ${WINDSOCK_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/tabs.py
                 --page ${WINDSOCK_WEB_BUILD}/page --workdir ${CMAKE_CURRENT_BINARY_DIR}/web-tabs)
set_tests_properties(web.tabs PROPERTIES LABELS web FIXTURES_REQUIRED web_build TIMEOUT 600
                     PROCESSORS 2 ENVIRONMENT WINDSOCK_CHROMIUM=${WINDSOCK_CHROMIUM})
