# What `cmake --install` puts where, and the .deb package (cpack -G DEB).
#
#   bin/                         vellomir, vellomir-cli
#   share/vellomir/              the shipped data: config.xml, device/, language/, skins/ (the program
#                                folder: the programs look for config.xml beside themselves, then in
#                                <exe>/../share/vellomir/), the udev rule and install-udev-rule.sh
#   lib/udev/rules.d/            70-vellomir.rules (VELLOMIR_UDEV_RULES_DIR)
#   share/applications/          vellomir.desktop
#   share/metainfo/              com.example.Vellomir.metainfo.xml
#   share/icons/hicolor/         the program's icon in every size
#   share/man/man1/              vellomir.1, vellomir-cli.1
#
# Components, for installing parts (the tests install what they built): cli, gui, data, udev,
# desktop, doc.

include(GNUInstallDirs)

set(VELLOMIR_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/vellomir)
set(VELLOMIR_UDEV_RULES_DIR lib/udev/rules.d
    CACHE STRING "Where the udev rule is installed, relative to the prefix or absolute")

install(TARGETS vellomir-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
if(TARGET vellomir)
  install(TARGETS vellomir RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT gui)
endif()

set(VELLOMIR_DATA_SOURCE ${PROJECT_SOURCE_DIR}/data)
install(FILES ${VELLOMIR_DATA_SOURCE}/config.xml ${VELLOMIR_DATA_SOURCE}/70-vellomir.rules
        DESTINATION ${VELLOMIR_DATA_DESTINATION} COMPONENT data)
foreach(folder device language skins)
  if(EXISTS ${VELLOMIR_DATA_SOURCE}/${folder})
    install(DIRECTORY ${VELLOMIR_DATA_SOURCE}/${folder} DESTINATION ${VELLOMIR_DATA_DESTINATION} COMPONENT data)
  endif()
endforeach()
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/install-udev-rule.sh DESTINATION ${VELLOMIR_DATA_DESTINATION}
        COMPONENT data)

install(FILES ${VELLOMIR_DATA_SOURCE}/70-vellomir.rules DESTINATION ${VELLOMIR_UDEV_RULES_DIR} COMPONENT udev)

install(FILES ${VELLOMIR_DATA_SOURCE}/vellomir.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT desktop)
install(FILES ${VELLOMIR_DATA_SOURCE}/com.example.Vellomir.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
if(EXISTS ${VELLOMIR_DATA_SOURCE}/icons/hicolor)
  install(DIRECTORY ${VELLOMIR_DATA_SOURCE}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
          COMPONENT desktop)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/doc/vellomir.1 ${PROJECT_SOURCE_DIR}/doc/vellomir-cli.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT doc)

# The .deb: one package with everything; its library dependencies come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME vellomir)
set(CPACK_PACKAGE_VENDOR "The Vellomir developers")
set(CPACK_PACKAGE_CONTACT "The Vellomir developers <vellomir@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure the buttons, DPI stages and lighting of a gaming mouse")
set(CPACK_PACKAGE_DESCRIPTION
    "Vellomir sets what a supported gaming mouse keeps in itself: button functions, DPI stages with
their colours, report rate, lift-off distance, sensor and power options and lighting, in four
profiles per mouse model. It comes as a desktop program (vellomir) and a command-line tool for
scripts (vellomir-cli).")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vellomir)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.com/vellomir/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window draws the program's SVG artwork through Qt's SVG image plugin, which no library names.
# libcurl is loaded at run time by the first transfer (no link records it); 7.85 reads the protocol
# lists as text.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libcurl4 (>= 7.85.0)")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "udev")
# udev reads the rule at once, so the mouse is usable after a replug without a reboot.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/deb/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
