# `cmake --install` and `cpack -G DEB` (scripts/package): the window and the runner under the
# prefix's bin, the desktop entry, the icon in the hicolor theme at the sizes launchers ask for
# (drawn at build time by windsock-icon) and the AppStream metadata. The game reads nothing from
# the build tree: its font is the system's (fonts-wqy-microhei) and its progress lives under the
# player's ~/.local/share/windsock.
include(GNUInstallDirs)
set(WINDSOCK_APP_ID io.windsock.Windsock)
set(WINDSOCK_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS windsock windsock-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${WINDSOCK_PACKAGING_DIR}/${WINDSOCK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${WINDSOCK_PACKAGING_DIR}/${WINDSOCK_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${WINDSOCK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${WINDSOCK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(windsock_icons "")
foreach(size 48 64 128 256 512)
  set(icon ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/apps/${WINDSOCK_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/apps
                     COMMAND windsock-icon ${size} ${icon}
                     DEPENDS windsock-icon
                     COMMENT "Drawing the ${size} px desktop icon"
                     VERBATIM)
  list(APPEND windsock_icons ${icon})
endforeach()
add_custom_target(windsock-desktop-icons ALL DEPENDS ${windsock_icons})
install(DIRECTORY ${CMAKE_BINARY_DIR}/packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_PACKAGE_NAME windsock)
set(CPACK_PACKAGE_VENDOR "Windsock")
set(CPACK_PACKAGE_CONTACT "Windsock developers <windsock@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small 3D aeroplane-piloting game")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link come from dpkg-shlibdeps; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_GENERATOR DEB)
include(CPack)

add_test(NAME desktop.package
         COMMAND ${PROJECT_SOURCE_DIR}/packaging/package_test.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_BINARY_DIR}/package-test)
set_tests_properties(desktop.package PROPERTIES LABELS package TIMEOUT 300 RUN_SERIAL ON)
