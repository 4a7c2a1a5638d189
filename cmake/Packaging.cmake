# `cpack -G DEB` in the build folder makes a Debian package of the
# installed tree, with its library dependencies worked out by
# dpkg-shlibdeps, so `apt-get install ./quillon_*.deb` pulls them in.
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR "Quillon developers")
set(CPACK_PACKAGE_CONTACT "Quillon developers <quillon-dev@lists.quillon.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Scores fitted regression models with standard errors, intervals and probabilities")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillon reads a PMML or karst-ml document describing a fitted regression model and scores tables of cases: the prediction with its standard error and 95% interval, category probabilities, or survival and cumulative hazard. The package holds the quillon command-line tool, the libraries, their plug-ins and the C and C++ headers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
