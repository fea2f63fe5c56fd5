# The Debian package: `cpack -G DEB` in the build folder. Its dependencies come from the
# libraries the installed executables link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "Quorvane")
set(CPACK_PACKAGE_CONTACT "Quorvane developers <quorvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Submit a web site to many web directories")
set(CPACK_PACKAGE_DESCRIPTION
  "Quorvane keeps a database of web directories and one project per site, opens a queue of\
 directory pages in browser tabs, fills each submission form from the project and records\
 where the site was submitted, listed or refused. quorvane-cli works on the same files\
 without the window.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quorvane)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quorvane.invalid/")
include(CPack)
