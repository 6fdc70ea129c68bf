# What a packager installs: the binary (in games/, as Debian keeps games), the
# desktop entry, the AppStream metainfo, the icons (drawn at build time from
# the window's icon), the man page, the copyright file with the licence and
# the changelog; and a Debian package of them through CPack that lintian
# passes without an error or a warning.
include(GNUInstallDirs)

set(VB_INSTALL_GAMESDIR games CACHE STRING "Where the binary installs, under the prefix")

set(vb_data_out ${CMAKE_BINARY_DIR}/data)
configure_file(${PROJECT_SOURCE_DIR}/data/app.desktop.in ${vb_data_out}/${VB_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/app.metainfo.xml.in ${vb_data_out}/${VB_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/vitrell-blocks.6.in ${vb_data_out}/vitrell-blocks.6 @ONLY)

# The copyright file in the machine-readable format, its licence text taken
# from LICENSE (the terms after the notice, one space in, "." for a blank line).
file(READ ${PROJECT_SOURCE_DIR}/LICENSE vb_license)
string(REGEX REPLACE "^.*Copyright[^\n]*\n" "" vb_license "${vb_license}")
string(STRIP "${vb_license}" vb_license)
string(REPLACE "\n\n" "\n.\n" vb_license "${vb_license}")
string(REPLACE "\n" "\n " VB_LICENSE_PARAGRAPHS " ${vb_license}")
configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${vb_data_out}/copyright @ONLY)
# The changelog's date follows SOURCE_DATE_EPOCH when it is set.
string(TIMESTAMP VB_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${vb_data_out}/changelog @ONLY)

# Compressed as Debian wants them: best compression, no name or time inside.
set(vb_compressed)
foreach(file changelog vitrell-blocks.6)
  add_custom_command(
    OUTPUT ${vb_data_out}/${file}.gz
    COMMAND gzip -9 -n -c ${vb_data_out}/${file} > ${vb_data_out}/${file}.gz
    DEPENDS ${vb_data_out}/${file}
    COMMENT "Compressing ${file}")
  list(APPEND vb_compressed ${vb_data_out}/${file}.gz)
endforeach()
add_custom_target(vb_compressed_docs ALL DEPENDS ${vb_compressed})

set(vb_icons_out ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${vb_icons_out}/hicolor/scalable/apps/${VB_APP_ID}.svg
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${vb_icons_out}
  COMMAND vb-icon-tool ${vb_icons_out} ${VB_APP_ID}
  DEPENDS vb-icon-tool
  COMMENT "Drawing the icons")
add_custom_target(vb_icons ALL DEPENDS ${vb_icons_out}/hicolor/scalable/apps/${VB_APP_ID}.svg)

install(TARGETS vitrell-blocks RUNTIME DESTINATION ${VB_INSTALL_GAMESDIR})
install(FILES ${vb_data_out}/${VB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vb_data_out}/${VB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${vb_icons_out}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${vb_data_out}/vitrell-blocks.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${vb_data_out}/copyright ${vb_data_out}/changelog.gz ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vitrell-blocks)

set(CPACK_PACKAGE_NAME vitrell-blocks)
set(CPACK_PACKAGE_VENDOR Dunwhistle)
set(CPACK_PACKAGE_CONTACT "${VB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Pieces of four glassy blocks fall into a well of twenty rows by ten columns.\n"
  "Step them sideways, turn them and drop them so that they fill whole rows,\n"
  "which then clear and score. Clearing one row at a time speeds the fall up,\n"
  "clearing two to four rows at once slows it down again.\n"
  ".\n"
  "The game plays in a portrait window with the mouse, a touch screen, the\n"
  "keyboard or a game controller, speaks fifteen languages, keeps an\n"
  "interrupted round for the next start, and keeps a local leaderboard and\n"
  "24 awards.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from the binary's own links; the Latin and Cyrillic face is
# needed to show any text, the CJK faces only for Chinese, Japanese and Korean.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_GENERATOR DEB)
include(CPack)
