# Installing and packaging the game.
#
#   cmake --install build/release --prefix DIR    PREFIX/bin/mellowpaw and the rest
#   cmake --build build/release --target package  mellowpaw_VERSION_ARCH.deb
#
# The installed layout:
#   bin/mellowpaw                                the game (finds share/mellowpaw
#                                                beside its own bin/ folder)
#   share/mellowpaw/                             the generated pictures, sounds
#                                                and particle files
#   share/applications/ID.desktop                the menu entry
#   share/icons/hicolor/NxN/apps/ID.png          the icon, 48 to 512 px
#   share/metainfo/ID.metainfo.xml               what software centres show
#   share/man/man6/mellowpaw.6.gz                the manual page
#   share/doc/mellowpaw/copyright, changelog.gz  what Debian asks of a package
#   share/lintian/overrides/mellowpaw            why the package keeps bin/
#
# The files here are templates filled in from the project's version (set once,
# in project() in CMakeLists.txt) and the values below.

include(GNUInstallDirs)

# The application's id: the desktop entry, the icon and the metainfo are
# named after it, so software centres and docks tie them together.
set(MP_APP_ID "org.mellowpaw.salon")
set(MP_APP_NAME "Mellowpaw Salon")
# The day this version was released (the AppStream release, the Debian changelog).
set(MP_RELEASE_DATE "2026-11-01")
set(MP_PACKAGE_MAINTAINER "Mellowpaw Salon developers <mellowpaw@example.org>"
    CACHE STRING "The Maintainer field of the .deb: a name and an address")

set(mp_pkg ${CMAKE_BINARY_DIR}/packaging)
# The changelog date is the release date, not the build's: the same sources
# make the same package.
execute_process(COMMAND date -u -R -d "${MP_RELEASE_DATE}"
                OUTPUT_VARIABLE mp_changelog_date OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE mp_date_status)
if(NOT mp_date_status EQUAL 0)
  message(FATAL_ERROR "packaging: cannot read the release date ${MP_RELEASE_DATE}")
endif()

configure_file(packaging/mellowpaw.desktop.in ${mp_pkg}/${MP_APP_ID}.desktop @ONLY)
configure_file(packaging/mellowpaw.metainfo.xml.in ${mp_pkg}/${MP_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/mellowpaw.6.in ${mp_pkg}/man/mellowpaw.6 @ONLY)
configure_file(packaging/changelog.in ${mp_pkg}/doc/changelog @ONLY)

# Manual pages and changelogs go compressed; -n leaves the name and time out
# of the gzip header, so the bytes depend on the text alone.
find_program(MP_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${mp_pkg}/man/mellowpaw.6.gz ${mp_pkg}/doc/changelog.gz
  COMMAND ${MP_GZIP} -9 -n -k -f ${mp_pkg}/man/mellowpaw.6
  COMMAND ${MP_GZIP} -9 -n -k -f ${mp_pkg}/doc/changelog
  DEPENDS ${mp_pkg}/man/mellowpaw.6 ${mp_pkg}/doc/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(packaging_docs ALL DEPENDS ${mp_pkg}/man/mellowpaw.6.gz ${mp_pkg}/doc/changelog.gz)
# Whatever builds the game builds everything cmake --install takes.
add_dependencies(mellowpaw packaging_docs)

# --- what cmake --install puts where ---------------------------------------------
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS mellowpaw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game's files only: not the build's stamp, not a half-written file, not
# the icons (they go to the icon theme below).
install(DIRECTORY ${MP_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mellowpaw
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        FILES_MATCHING PATTERN "*.png" PATTERN "*.mp3" PATTERN "*.wav" PATTERN "*.plist"
                       PATTERN "icon_*.png" EXCLUDE)
set(MP_ICON_SIZES 48 64 128 256 512)
foreach(size ${MP_ICON_SIZES})
  install(FILES ${MP_ASSET_DIR}/icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MP_APP_ID}.png)
endforeach()
install(FILES ${mp_pkg}/${MP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${mp_pkg}/${MP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${mp_pkg}/man/mellowpaw.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${mp_pkg}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME mellowpaw)

# --- the .deb ----------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mellowpaw)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Mellowpaw Salon developers")
set(CPACK_PACKAGE_CONTACT "${MP_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "children's touch game: pamper two kittens in a salon")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MP_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The extended description, below the summary; CPack indents it and marks
# the empty line as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two kittens, one orange and one grey, are pampered through a facial spa, a
bubble bath with hair drying, hand washing with nail art, a dress-up
wardrobe, a pipe puzzle and a restaurant. A child drags tools onto the
kittens and sees foam, drops, sparkles and bursts. There is no score, no
failure and nothing is saved.

It plays with a mouse or on a touch screen, in a window or full screen.")
# The libraries come from what the binary links (dpkg-shlibdeps); the fonts
# are read from their files at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-liberation2 | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
