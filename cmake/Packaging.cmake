# Two ways to install the same build.
#
# `cmake --install <build> --prefix <folder>` lays out one runnable folder: Tessvik, Orvane,
# Tessvik.ini and JichitaiCode.txt side by side, the way both programs expect to run.
#
# `cpack -G DEB` builds the Debian package from the component "debian", whose rules below are left
# out of a plain install:
#   /usr/lib/tessvik/    Tessvik and Orvane together (Orvane looks for Tessvik beside itself)
#   /usr/bin/            the start scripts orvane and tessvik
#   /usr/share/tessvik/  the installation data the start scripts copy into the per-user folder
#   /usr/share/...       desktop entry, icon, manual pages

set(TESSVIK_PKG_LIBDIR lib/tessvik)
set(TESSVIK_PKG_DATADIR share/tessvik)

# The launcher's folder-layout rule, for as long as launcher/CMakeLists.txt does not carry one.
if(TARGET Orvane)
  file(READ ${PROJECT_SOURCE_DIR}/launcher/CMakeLists.txt _tessvik_launcher_cmake)
  if(NOT _tessvik_launcher_cmake MATCHES "install[ \t\r\n]*\\([^)]*Orvane")
    install(TARGETS Orvane RUNTIME DESTINATION .)
  endif()
endif()

# --- Debian package layout ---------------------------------------------------------------------

set(_tessvik_pkg_targets Tessvik)
if(TARGET Orvane)
  list(APPEND _tessvik_pkg_targets Orvane)
endif()
install(TARGETS ${_tessvik_pkg_targets} RUNTIME DESTINATION ${TESSVIK_PKG_LIBDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)

set(_pkgsrc ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${_pkgsrc}/workdir.sh DESTINATION ${TESSVIK_PKG_LIBDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(PROGRAMS ${_pkgsrc}/tessvik DESTINATION bin COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/data/Tessvik.ini ${PROJECT_SOURCE_DIR}/data/JichitaiCode.txt
        DESTINATION ${TESSVIK_PKG_DATADIR} COMPONENT debian EXCLUDE_FROM_ALL)
# The example is copied into every user's folder on first start, where its PDF can be written.
install(FILES ${PROJECT_SOURCE_DIR}/examples/shinsei.zip DESTINATION ${TESSVIK_PKG_DATADIR}/examples
        COMPONENT debian EXCLUDE_FROM_ALL OPTIONAL)

# Debian wants manual pages compressed, and reproducibly so (-n: no name or time stamp inside).
set(_manpages tessvik.1)
if(TARGET Orvane)
  list(APPEND _manpages orvane.1)
endif()
set(_manpages_gz)
foreach(page ${_manpages})
  set(_gz ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND gzip -9n -c ${_pkgsrc}/${page} > ${_gz}
    DEPENDS ${_pkgsrc}/${page} VERBATIM)
  list(APPEND _manpages_gz ${_gz})
endforeach()
add_custom_target(tessvik_manpages ALL DEPENDS ${_manpages_gz})
install(FILES ${_manpages_gz} DESTINATION share/man/man1 COMPONENT debian EXCLUDE_FROM_ALL)

if(TARGET Orvane)
  install(PROGRAMS ${_pkgsrc}/orvane DESTINATION bin COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES ${_pkgsrc}/orvane.desktop DESTINATION share/applications
          COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES ${_pkgsrc}/orvane.svg DESTINATION share/icons/hicolor/scalable/apps
          COMPONENT debian EXCLUDE_FROM_ALL)
endif()

# --- CPack ---------------------------------------------------------------------------------------

# Only the package component goes into the .deb; the folder layout stays out of it.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessvik developers")
set(CPACK_PACKAGE_CONTACT "Tessvik developers <tessvik@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
print saved amateur radio licence e-applications as PDF
Tessvik turns an application saved from the Japanese radio e-application
service (an XML document, alone or in a ZIP archive) into an A4 PDF laid
out like the paper forms: new station, re-licence, change and abolition.

Orvane is a small window that picks the file, runs the converter, opens
the PDF and keeps per-licence model tables printed on the design sheets.]=])
# Library dependencies come from the programs themselves; the Qt platform plugin is loaded at run
# time and so has to be named. Opening the PDF goes through the desktop's own opener.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET Orvane)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "poppler-data, fonts-ipafont-mincho, pdf-viewer")

include(CPack)
