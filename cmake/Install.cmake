# What `cmake --install` puts under the prefix, and the Debian package made of it
# (scripts/package). The installed game finds its content from where it lies
# (src/app/content_root.cpp), so any prefix works, a scratch root too.

set(CRUMB_APP_ID studio.crumb.Crumb)

install(TARGETS crumb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/crumb/content)
install(FILES packaging/${CRUMB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${CRUMB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES packaging/icons/crumb-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${CRUMB_APP_ID}.png)
endforeach()
install(FILES packaging/icons/crumb.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${CRUMB_APP_ID}.svg)

# The man page, from the --help text of the game just built.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/crumb.6.gz
  COMMAND sh ${CMAKE_SOURCE_DIR}/packaging/man-page $<TARGET_FILE:crumb> ${CMAKE_BINARY_DIR}/crumb.6
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/crumb.6
  DEPENDS crumb ${CMAKE_SOURCE_DIR}/packaging/man-page
  COMMENT "Writing the man page from crumb --help")
add_custom_target(crumb_man ALL DEPENDS ${CMAKE_BINARY_DIR}/crumb.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/crumb.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian asks every package for its copyright and its changelog.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(crumb_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/crumb)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crumb)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Crumb Studio <games@crumb.studio>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Crumb Studio <games@crumb.studio>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cooking game for young children: bake a cake shaped like a bed")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "One step per scene, the player bakes a cake shaped like a bed: picking the
fruit, pouring the batter, juicing, mixing, rolling dough, cutting shapes,
baking, icing, assembling, decorating and finally eating it, by tapping and
dragging, with hint hands pointing the way.

Buttons that lead out of the game ask a grown-up first, in the language of
the system.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://crumb.studio/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries from what the executable links (dpkg-shlibdeps), and the fonts
# it opens by their Debian paths.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianGames.cmake)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
