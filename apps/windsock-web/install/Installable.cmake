# The page as an app a phone puts on its home screen and plays offline: the font cut to the
# game's own texts, the icons drawn by windsock-icon, the web app manifest, and the service
# worker whose cache is named after a hash of all of these (PageVersion.cmake). Expects
# WINDSOCK_PAGE_DIR, WINDSOCK_PAGE_FONT and the windsock-page target.
set(WINDSOCK_INSTALLABLE_DIR ${CMAKE_CURRENT_LIST_DIR})
find_program(WINDSOCK_HOST_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(WINDSOCK_HOST_NODE node)
if(NOT WINDSOCK_HOST_PYTHON3 OR NOT WINDSOCK_HOST_NODE)
  message(FATAL_ERROR "Debian's /usr/bin/python3 and node are needed to build the page: run scripts/setup")
endif()
execute_process(COMMAND ${WINDSOCK_HOST_PYTHON3} -c "import fontTools.subset" RESULT_VARIABLE windsock_fonttools
                OUTPUT_QUIET ERROR_QUIET)
if(NOT windsock_fonttools EQUAL 0)
  message(FATAL_ERROR "python3-fonttools is needed to cut the page's font: run scripts/setup")
endif()

# The texts the page can draw come from the game's sources and the front ends' (tests aside).
file(GLOB_RECURSE windsock_text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
     ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/apps/*.cpp ${PROJECT_SOURCE_DIR}/apps/*.h)
list(FILTER windsock_text_sources EXCLUDE REGEX "/tests/")
list(JOIN windsock_text_sources "\n" windsock_text_list)
set(WINDSOCK_PAGE_TEXT_LIST ${CMAKE_BINARY_DIR}/page-text-sources.txt)
file(WRITE ${WINDSOCK_PAGE_TEXT_LIST}.new "${windsock_text_list}\n")
file(COPY_FILE ${WINDSOCK_PAGE_TEXT_LIST}.new ${WINDSOCK_PAGE_TEXT_LIST} ONLY_IF_DIFFERENT)
# Every text found, for the browser test that draws each once.
set(WINDSOCK_PAGE_TEXTS ${CMAKE_BINARY_DIR}/page-texts.json)
add_custom_command(
  OUTPUT ${WINDSOCK_PAGE_DIR}/windsock-font.ttf ${WINDSOCK_PAGE_TEXTS}
  COMMAND ${WINDSOCK_HOST_PYTHON3} ${WINDSOCK_INSTALLABLE_DIR}/page_font.py --font ${WINDSOCK_PAGE_FONT}
          --out ${WINDSOCK_PAGE_DIR}/windsock-font.ttf --texts ${WINDSOCK_PAGE_TEXTS}
          --list ${WINDSOCK_PAGE_TEXT_LIST}
  DEPENDS ${windsock_text_sources} ${WINDSOCK_PAGE_TEXT_LIST} ${WINDSOCK_INSTALLABLE_DIR}/page_font.py
          ${WINDSOCK_PAGE_FONT}
  COMMENT "Cutting the page's font to the game's texts"
  VERBATIM)

set(windsock_icons "")
foreach(icon "192;icon-192.png;" "512;icon-512.png;" "512;icon-maskable-512.png;maskable")
  list(GET icon 0 size)
  list(GET icon 1 name)
  list(GET icon 2 kind)
  add_custom_command(
    OUTPUT ${WINDSOCK_PAGE_DIR}/${name}
    COMMAND ${WINDSOCK_HOST_NODE} $<TARGET_FILE:windsock-icon> ${size} ${WINDSOCK_PAGE_DIR}/${name} ${kind}
    DEPENDS windsock-icon
    COMMENT "Drawing the page's ${name}"
    VERBATIM)
  list(APPEND windsock_icons ${WINDSOCK_PAGE_DIR}/${name})
endforeach()

configure_file(${WINDSOCK_INSTALLABLE_DIR}/manifest.webmanifest ${WINDSOCK_PAGE_DIR}/manifest.webmanifest COPYONLY)

# What the service worker caches: the whole page but itself.
set(WINDSOCK_PAGE_FILES index.html windsock.js windsock.wasm windsock-font.ttf manifest.webmanifest
                        icon-192.png icon-512.png icon-maskable-512.png)
add_custom_command(
  OUTPUT ${WINDSOCK_PAGE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DPAGE=${WINDSOCK_PAGE_DIR} -DTEMPLATE=${WINDSOCK_INSTALLABLE_DIR}/sw.js.in
          "-DFILES=${WINDSOCK_PAGE_FILES}" -P ${WINDSOCK_INSTALLABLE_DIR}/PageVersion.cmake
  DEPENDS windsock-page $<TARGET_FILE:windsock-page> ${WINDSOCK_PAGE_DIR}/index.html
          ${WINDSOCK_PAGE_DIR}/windsock-font.ttf ${WINDSOCK_PAGE_DIR}/manifest.webmanifest ${windsock_icons}
          ${WINDSOCK_INSTALLABLE_DIR}/sw.js.in ${WINDSOCK_INSTALLABLE_DIR}/PageVersion.cmake
  COMMENT "Naming the page's version in its service worker"
  VERBATIM)
add_custom_target(windsock-page-installable ALL DEPENDS ${WINDSOCK_PAGE_DIR}/sw.js ${WINDSOCK_PAGE_TEXTS})
file(REMOVE ${WINDSOCK_PAGE_DIR}/wqy-microhei.ttc)  # the whole font, which earlier builds served
