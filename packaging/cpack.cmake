# The Debian package: `cpack -G DEB` in the build folder writes kalvo_<version>_<arch>.deb.
# dpkg-shlibdeps reads the programs and the library and names the Debian packages of
# the shared libraries they load; the Qt platform plug-ins are loaded at run time,
# so their package is named by hand, and so is the colour emoji face the documents
# print emoji in (found through fontconfig, not linked).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvo)
set(CPACK_PACKAGE_VENDOR "KALVO developers")
set(CPACK_PACKAGE_CONTACT "KALVO developers <team@kalvo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "examination records of a primary school")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "examination records of a primary school\n"
  " KALVO keeps the pupils of each class, their marks, grades on a fixed 50-mark\n"
  " scale, totals, averages and class positions, prints the class summary and\n"
  " the report cards, and e-mails a daily copy of its records.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_LIBDIR}/kalvo)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kalvo.example/")
include(CPack)
