# What a packager installs: the binary, the desktop entry, the AppStream
# metainfo, the icons (drawn at build time from the window's icon), the man
# page and the licence; and a Debian package of them through CPack.
include(GNUInstallDirs)

set(vb_data_out ${CMAKE_BINARY_DIR}/data)
configure_file(${PROJECT_SOURCE_DIR}/data/app.desktop.in ${vb_data_out}/${VB_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/app.metainfo.xml.in ${vb_data_out}/${VB_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/vitrell-blocks.6.in ${vb_data_out}/vitrell-blocks.6 @ONLY)

set(vb_icons_out ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${vb_icons_out}/hicolor/scalable/apps/${VB_APP_ID}.svg
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${vb_icons_out}
  COMMAND vb-icon-tool ${vb_icons_out} ${VB_APP_ID}
  DEPENDS vb-icon-tool
  COMMENT "Drawing the icons")
add_custom_target(vb_icons ALL DEPENDS ${vb_icons_out}/hicolor/scalable/apps/${VB_APP_ID}.svg)

install(TARGETS vitrell-blocks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${vb_data_out}/${VB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vb_data_out}/${VB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${vb_icons_out}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${vb_data_out}/vitrell-blocks.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vitrell-blocks)

set(CPACK_PACKAGE_NAME vitrell-blocks)
set(CPACK_PACKAGE_VENDOR Dunwhistle)
set(CPACK_PACKAGE_CONTACT "${VB_SUPPORT_MAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Steer falling pieces of four glassy blocks and fill rows to clear them.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from the binary's own links; the Latin and Cyrillic face is
# needed to show any text, the CJK faces only for Chinese, Japanese and Korean.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_GENERATOR DEB)
include(CPack)
