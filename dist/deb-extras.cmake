# Run by cpack on the staged files of the .deb before they are packed: what only the Debian
# package carries. (file(INSTALL) would add cpack's DESTDIR a second time.)
set(overrides ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides)
file(MAKE_DIRECTORY ${overrides})
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides ${overrides}/dravenmark)
