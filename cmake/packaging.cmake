# The Debian package: `cpack -G DEB` in a build folder gives
# zozid32_<version>_<arch>.deb holding the same tree as `cmake --install`
# under /usr, its programs stripped; tools/deb.sh builds it the way Debian
# builds its own, with dpkg-buildflags' hardening flags. Its dependencies are
# computed from the programs' shared libraries (dpkg-shlibdeps, from
# dpkg-dev), plus what the game loads by name at run time: Qt's platform
# plugins, Qt's Japanese texts and the Mincho font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zozid32)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zozid32 team")
set(CPACK_PACKAGE_CONTACT "${ZZ_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pentomino puzzle: fill a rectangle with the twelve pieces")
set(CPACK_PACKAGE_DESCRIPTION [=[
Quinta Board (クインタ盤) is a pentomino puzzle for one player: fill a
rectangle of 60 cells (20x3, 15x4, 12x5 or 10x6) with the twelve
pentominoes, starting with the X piece on one of the marked starts.
Completed shapes are saved, browsed and deleted, every solution can be
browsed, and the computer can finish a partial board. The game speaks
Japanese and English, as the desktop's language decides.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zozid32.github.io/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-mincho")
include(CPack)
