# The Debian package: `cpack -G DEB` in a build folder. It holds what
# `cmake --install` installs: the viewer, the simulated recorder libraries in
# their private folder, the icon, the desktop file and the metainfo. Tests,
# benchmarks and build-time tools have no install rules, so they stay out.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME krv31q-viewer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KRV31Q Viewer developers")
set(CPACK_PACKAGE_CONTACT "KRV31Q Viewer developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for KRV-31Q USB data recorders")
set(CPACK_PACKAGE_DESCRIPTION "Desktop front end of the KRV-31QS and KRV-31QT USB data recorders: set the
sampling clock, trigger and counts, capture with a live trace, then inspect
the capture with zoom, a cursor and statistics, save waveform files and
export CSV. Includes a simulated recorder library for use without hardware.")
set(CPACK_STRIP_FILES ON)

# Debian's own tree. The viewer finds its libraries through $ORIGIN, so the
# package works whatever prefix the build was configured with; configuring
# with -DCMAKE_INSTALL_PREFIX=/usr also makes the absolute RUNPATH entry match.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "KRV31Q Viewer developers")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from dpkg-shlibdeps. The dialog and the plot axes
# ask for the IPA Gothic faces by name, which no library pulls in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")

include(CPack)
