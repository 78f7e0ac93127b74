# Installing Nock like any other desktop program: the binary, its assets under share/nock, a desktop
# entry, icons in the hicolor sizes (rendered from the vector icon in data/), an AppStream metainfo file, a
# manual page; and a Debian package of the same through CPack.
include(GNUInstallDirs)

set(NOCK_APP_ID org.nockgame.Nock)
# Where the game's pages (and the screenshots from docs/ that the metainfo shows) are published.
set(NOCK_HOMEPAGE "https://nockgame.org" CACHE STRING "The game's home page, for the AppStream metainfo")

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(NOCK_ICON_SIZES 16 24 32 48 64 128 256 512)
set(NOCK_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(NOCK_ICON_FILES)
foreach(size ${NOCK_ICON_SIZES})
  set(png ${NOCK_ICON_DIR}/${size}/${NOCK_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NOCK_ICON_DIR}/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${CMAKE_SOURCE_DIR}/data/nock.svg -o ${png}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/nock.svg
    COMMENT "Rendering the ${size} px icon")
  list(APPEND NOCK_ICON_FILES ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(nock_icons ALL DEPENDS ${NOCK_ICON_FILES})

configure_file(${CMAKE_SOURCE_DIR}/data/${NOCK_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${NOCK_APP_ID}.metainfo.xml @ONLY)

install(TARGETS nock RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game looks for these in ../share/nock from its binary.
install(DIRECTORY ${NOCK_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nock)
install(FILES ${CMAKE_SOURCE_DIR}/data/${NOCK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/nock.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${NOCK_APP_ID}.svg)
install(FILES ${CMAKE_BINARY_DIR}/${NOCK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/nock.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# cpack -G DEB: the package's dependencies are worked out from the libraries the binary links.
set(CPACK_PACKAGE_NAME nock)
set(CPACK_PACKAGE_VENDOR "The Nock developers")
set(CPACK_PACKAGE_CONTACT "The Nock developers <maintainers@nockgame.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D archery game with real flight")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
