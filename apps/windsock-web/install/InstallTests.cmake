# Tests of the page as an installable app (label web): the font step's reading of the sources,
# and the page installed, played offline and updated in headless Chromium (install.py).
add_test(NAME web.page_font_scan COMMAND ${WINDSOCK_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/page_font_test.py)
set_tests_properties(web.page_font_scan PROPERTIES LABELS web TIMEOUT 60)

add_test(NAME web.install
         COMMAND ${WINDSOCK_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/../tests/play/install.py
                 --page ${WINDSOCK_WEB_BUILD}/page --texts ${WINDSOCK_WEB_BUILD}/page-texts.json
                 --workdir ${CMAKE_CURRENT_BINARY_DIR}/web-install --cmake ${CMAKE_COMMAND} --timeout 720)
set_tests_properties(web.install PROPERTIES LABELS web FIXTURES_REQUIRED web_build TIMEOUT 800
                     PROCESSORS 2 ENVIRONMENT WINDSOCK_CHROMIUM=${WINDSOCK_CHROMIUM})
