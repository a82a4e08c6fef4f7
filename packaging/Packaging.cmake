# Installing the game.
#
#   cmake --install build/release --prefix DIR    a prefix install (bin/, share/mellowpaw)
#   dpkg-buildpackage -us -uc -b                  the Debian packages (debian/), which
#                                                 install through these same rules
#
# The installed layout (a prefix install; Debian's in brackets):
#   bin/mellowpaw            [games/]            the game
#   share/mellowpaw/         [share/games/]      the generated pictures, sounds and
#                                                particle files, and screenshots/
#   share/applications/ID.desktop                the menu entry
#   share/icons/hicolor/NxN/apps/ID.png          the icon, 48 to 512 px
#   share/metainfo/ID.metainfo.xml               what software centres show
#   share/man/man6/mellowpaw.6.gz                the manual page
#   share/doc/mellowpaw/                         README.md, LICENSE, NEWS
#
# Where the data goes is the one data-path setting, MP_INSTALL_DATADIR; the
# game is built knowing that folder's path from its own bin/ folder, so an
# install works wherever its prefix is.
#
# The files here are templates filled in from the project's version (set once,
# in project() in CMakeLists.txt) and the values below.

include(GNUInstallDirs)

# The application's id: the desktop entry, the icon and the metainfo are
# named after it, so software centres and docks tie them together.
set(MP_APP_ID "org.mellowpaw.salon")
set(MP_APP_NAME "Mellowpaw Salon")
# The day this version was released (the AppStream release and the manual page).
set(MP_RELEASE_DATE "2026-11-01")
# The project's own web address, where it publishes the screenshots the
# metainfo names (the same files the build makes and the data package
# ships). A distributor that publishes them elsewhere sets this.
set(MP_PROJECT_URL "https://mellowpaw.example.org"
    CACHE STRING "The project's web address (the metainfo's home page and screenshots)")

# --- the data-path setting ---------------------------------------------------------
set(MP_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/mellowpaw"
    CACHE STRING "Where the game's pictures, sounds and particle files go, relative to the prefix")
option(MP_BUILD_TREE_ASSETS
       "Let a game that finds no installed files use the build tree's (a distribution's build turns it off, so no build path is in the binary)"
       ON)
if(IS_ABSOLUTE "${MP_INSTALL_DATADIR}")
  set(mp_data_full "${MP_INSTALL_DATADIR}")
else()
  set(mp_data_full "${CMAKE_INSTALL_PREFIX}/${MP_INSTALL_DATADIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  # A binary folder outside the prefix: the data folder is named as it is.
  set(MP_DATA_FROM_BIN "${mp_data_full}")
else()
  file(RELATIVE_PATH MP_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${mp_data_full}")
endif()
set_property(SOURCE host/HostCommon.cpp tests/game/install_layout_test.cpp
             APPEND PROPERTY COMPILE_DEFINITIONS "MP_DATA_FROM_BIN=\"${MP_DATA_FROM_BIN}\"")
if(MP_BUILD_TREE_ASSETS)
  target_compile_definitions(mellowpaw PRIVATE MP_GENERATED_ASSETS="${MP_ASSET_DIR}")
endif()

set(mp_pkg ${CMAKE_BINARY_DIR}/packaging)
# Installed paths as the manual page and the metainfo name them.
set(MP_DATA_DIR "${mp_data_full}")
set(MP_SCREENSHOT_DIR "${MP_DATA_DIR}/screenshots")
set(MP_DOC_DIR "${CMAKE_INSTALL_FULL_DOCDIR}")
set(MP_README_INSTALLED "README.md" CACHE STRING
    "The README's name in the documentation folder, as the manual page gives it (README.md.gz where a distribution compresses it)")
configure_file(packaging/mellowpaw.desktop.in ${mp_pkg}/${MP_APP_ID}.desktop @ONLY)
configure_file(packaging/mellowpaw.metainfo.xml.in ${mp_pkg}/${MP_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/mellowpaw.6.in ${mp_pkg}/man/mellowpaw.6 @ONLY)

# The manual page goes compressed; -n leaves the name and time out of the
# gzip header, so the bytes depend on the text alone.
find_program(MP_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${mp_pkg}/man/mellowpaw.6.gz
  COMMAND ${MP_GZIP} -9 -n -k -f ${mp_pkg}/man/mellowpaw.6
  DEPENDS ${mp_pkg}/man/mellowpaw.6
  COMMENT "Compressing the manual page")
# The release notes as plain text (NEWS), from the metainfo's: they are
# written once, there. Playing needs no AppStream tools, so a build without
# them installs no NEWS (the Debian build depends on them).
find_program(MP_APPSTREAMCLI appstreamcli)
set(mp_docs ${mp_pkg}/man/mellowpaw.6.gz)
if(MP_APPSTREAMCLI)
  add_custom_command(
    OUTPUT ${mp_pkg}/doc/NEWS
    COMMAND ${CMAKE_COMMAND} -E make_directory ${mp_pkg}/doc
    COMMAND ${MP_APPSTREAMCLI} metainfo-to-news --format text ${mp_pkg}/${MP_APP_ID}.metainfo.xml
            ${mp_pkg}/doc/NEWS
    DEPENDS ${mp_pkg}/${MP_APP_ID}.metainfo.xml
    COMMENT "Writing the release notes")
  list(APPEND mp_docs ${mp_pkg}/doc/NEWS)
  set(mp_news ${mp_pkg}/doc/NEWS)
else()
  message(STATUS "appstreamcli not found: the release notes (NEWS) are not installed")
  set(mp_news)
endif()
add_custom_target(packaging_docs ALL DEPENDS ${mp_docs})
# Whatever builds the game builds everything cmake --install takes.
add_dependencies(mellowpaw packaging_docs)

# The screenshots the metainfo shows, played by the script host from the
# game's own start; the same pictures every build (the clock is virtual and
# the random draws are fixed in the script).
set(MP_SCREENSHOTS title chooser spa bath dressup restaurant)
set(mp_shots)
set(mp_shot_scripts)
foreach(shot ${MP_SCREENSHOTS})
  list(APPEND mp_shots ${mp_pkg}/screenshots/${shot}.png)
  list(APPEND mp_shot_scripts ${CMAKE_SOURCE_DIR}/packaging/screenshots/${shot}.txt)
endforeach()
add_custom_command(
  OUTPUT ${mp_shots}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${mp_pkg}/screenshots
  COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
          ${CMAKE_SOURCE_DIR}/packaging/screenshots.sh $<TARGET_FILE:mellowpaw> ${MP_ASSET_DIR}
          ${CMAKE_SOURCE_DIR}/packaging/screenshots ${mp_pkg}/screenshots ${MP_SCREENSHOTS}
  DEPENDS mellowpaw assets ${CMAKE_SOURCE_DIR}/packaging/screenshots.sh ${mp_shot_scripts}
  COMMENT "Taking the screenshots the metainfo shows")
add_custom_target(screenshots ALL DEPENDS ${mp_shots})

# --- what cmake --install puts where ---------------------------------------------
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(mp_file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(TARGETS mellowpaw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The game's files only: not the build's stamp, not a half-written file. The
# window takes its icon from among them too (the menu's icons go to the icon
# theme below).
install(DIRECTORY ${MP_ASSET_DIR}/ DESTINATION ${MP_INSTALL_DATADIR}
        FILE_PERMISSIONS ${mp_file_mode}
        FILES_MATCHING PATTERN "*.png" PATTERN "*.mp3" PATTERN "*.wav" PATTERN "*.plist"
                       PATTERN "icon_*.png" EXCLUDE)
install(FILES ${MP_ASSET_DIR}/icon_128.png DESTINATION ${MP_INSTALL_DATADIR} PERMISSIONS ${mp_file_mode})
install(FILES ${mp_shots} DESTINATION ${MP_INSTALL_DATADIR}/screenshots PERMISSIONS ${mp_file_mode})
set(MP_ICON_SIZES 48 64 128 256 512)
foreach(size ${MP_ICON_SIZES})
  install(FILES ${MP_ASSET_DIR}/icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MP_APP_ID}.png PERMISSIONS ${mp_file_mode})
endforeach()
install(FILES ${mp_pkg}/${MP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        PERMISSIONS ${mp_file_mode})
install(FILES ${mp_pkg}/${MP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        PERMISSIONS ${mp_file_mode})
install(FILES ${mp_pkg}/man/mellowpaw.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 PERMISSIONS ${mp_file_mode})
install(FILES README.md LICENSE ${mp_news} DESTINATION ${CMAKE_INSTALL_DOCDIR}
        PERMISSIONS ${mp_file_mode})

# --- checked in every build --------------------------------------------------------
# The menu entry and the metainfo against their standards; the Debian build
# runs this too (dh_auto_test).
enable_testing()
add_test(NAME package.validate
         COMMAND ${CMAKE_SOURCE_DIR}/tests/package/validate.sh ${mp_pkg}/${MP_APP_ID}.desktop
                 ${mp_pkg}/${MP_APP_ID}.metainfo.xml)
set_tests_properties(package.validate PROPERTIES LABELS package)
