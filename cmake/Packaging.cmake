# Two ways to install the same build.
#
# `cmake --install <build> --prefix <folder>` lays out one runnable folder: Tessvik, Orvane,
# Tessvik.ini and JichitaiCode.txt side by side, the way both programs expect to run.
#
# `cpack -G DEB` builds the Debian package from the component "debian", whose rules below are left
# out of a plain install:
#   /usr/lib/tessvik/    Tessvik and Orvane together (Orvane looks for Tessvik beside itself), the
#                        code-table update and the start scripts' shared part
#   /usr/bin/            the start scripts orvane and tessvik
#   /usr/share/tessvik/  the installation data the start scripts copy into the per-user folder, and
#                        fonts/ with the build's font file for rare kanji and its licence
#   /usr/share/doc/tessvik/  copyright, changelog, README
#   /usr/share/...       desktop entry, software-centre listing, icon, manual pages, font alias,
#                        Ghostscript's font choice for the PDF's font (and links to both in /etc)
#
# The programs are hardened by the flags cmake/Hardening.cmake gives the whole build.
#
# What lintian -I -E --pedantic still says about the package, and why it stays:
#   X executable-in-usr-lib: Tessvik, Orvane and update-code-tables are private programs, started
#     only by the start scripts (and Tessvik by Orvane, from its own folder); users run the
#     commands in /usr/bin.
#   I package-contains-documentation-outside-usr-share-doc usr/share/tessvik/JichitaiCode.txt:
#     not documentation but the municipality list, which the converter reads under this name.
#   I font-in-non-font-package, font-outside-font-dir usr/share/tessvik/fonts/tessvik-rare-serif.ttf:
#     no font for the system but the converter's own source of rare-kanji glyphs to embed in its
#     PDFs, made at build time from fonts-noto-cjk; in the font folders the desktop would offer it.

set(TESSVIK_PKG_LIBDIR lib/tessvik)
set(TESSVIK_PKG_DATADIR share/tessvik)
set(TESSVIK_PKG_DOCDIR share/doc/tessvik)
set(_pkgsrc ${PROJECT_SOURCE_DIR}/packaging)
set(_pkgbin ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# The Maintainer field. There is no project mail host yet; whoever builds the package for others
# sets a real address here.
set(TESSVIK_PACKAGE_MAINTAINER "The Tessvik developers <tessvik@tessvik.example>"
    CACHE STRING "Maintainer field of the Debian package")

# --- Debian package layout ---------------------------------------------------------------------

set(_tessvik_pkg_targets Tessvik update-code-tables)
if(TARGET Orvane)
  list(APPEND _tessvik_pkg_targets Orvane)
endif()
install(TARGETS ${_tessvik_pkg_targets} RUNTIME DESTINATION ${TESSVIK_PKG_LIBDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
# Stripped as Debian strips programs: no symbols, and neither the compiler's .comment nor the
# .note section, which say nothing to a user.
foreach(prog ${_tessvik_pkg_targets})
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TESSVIK_PKG_LIBDIR}/${prog}\"
                  COMMAND_ERROR_IS_FATAL ANY)"
          COMPONENT debian EXCLUDE_FROM_ALL)
endforeach()

install(FILES ${_pkgsrc}/workdir.sh DESTINATION ${TESSVIK_PKG_LIBDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(PROGRAMS ${_pkgsrc}/tessvik DESTINATION bin COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/data/Tessvik.ini ${PROJECT_SOURCE_DIR}/data/JichitaiCode.txt
        DESTINATION ${TESSVIK_PKG_DATADIR} COMPONENT debian EXCLUDE_FROM_ALL)
# Rare kanji beyond the BMP: the converter reads the Mincho of fonts-ipamj-mincho where that
# package installs it, and what that font lacks from the serif file the build makes
# (cmake/RareFonts.cmake), looked for in ../../share/tessvik/fonts from the program.
if(TARGET tessvik_rare_fonts)
  install(FILES ${TESSVIK_RARE_FONT_DIR}/tessvik-rare-serif.ttf ${TESSVIK_RARE_FONT_DIR}/tessvik-rare-serif.txt
          DESTINATION ${TESSVIK_PKG_DATADIR}/fonts COMPONENT debian EXCLUDE_FROM_ALL)
endif()
# The example is copied into every user's folder on first start, where its PDF can be written.
install(FILES ${PROJECT_SOURCE_DIR}/examples/shinsei.zip DESTINATION ${TESSVIK_PKG_DATADIR}/examples
        COMPONENT debian EXCLUDE_FROM_ALL OPTIONAL)

# Debian wants manual pages and the changelog compressed, and reproducibly so (-n: no name or time
# stamp inside). The README is compressed too, as Debian does with documents of some size.
set(_gzipped)
function(_tessvik_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_pkgbin}/ja
    COMMAND gzip -9n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  set(_gzipped ${_gzipped} ${output} PARENT_SCOPE)
endfunction()

set(_manpages tessvik.1)
if(TARGET Orvane)
  list(APPEND _manpages orvane.1)
endif()
# The Japanese pages (packaging/ja/) go where man finds them under a Japanese locale, and for
# `man -L ja`.
set(_manpages_gz)
set(_manpages_ja_gz)
foreach(page ${_manpages})
  _tessvik_gzip(${_pkgsrc}/${page} ${_pkgbin}/${page}.gz)
  list(APPEND _manpages_gz ${_pkgbin}/${page}.gz)
  _tessvik_gzip(${_pkgsrc}/ja/${page} ${_pkgbin}/ja/${page}.gz)
  list(APPEND _manpages_ja_gz ${_pkgbin}/ja/${page}.gz)
endforeach()
install(FILES ${_manpages_gz} DESTINATION share/man/man1 COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${_manpages_ja_gz} DESTINATION share/man/ja/man1 COMPONENT debian EXCLUDE_FROM_ALL)

# The changelog is kept in the tree in Debian's format, so that dpkg and lintian read it as it is.
_tessvik_gzip(${PROJECT_SOURCE_DIR}/CHANGELOG ${_pkgbin}/changelog.gz)
_tessvik_gzip(${PROJECT_SOURCE_DIR}/README.md ${_pkgbin}/README.md.gz)
_tessvik_gzip(${PROJECT_SOURCE_DIR}/README.ja.md ${_pkgbin}/README.ja.md.gz)
add_custom_target(tessvik_manpages ALL DEPENDS ${_gzipped})
install(FILES ${_pkgbin}/changelog.gz ${_pkgbin}/README.md.gz ${_pkgbin}/README.ja.md.gz ${_pkgsrc}/copyright
        DESTINATION ${TESSVIK_PKG_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

# PDF viewers built on poppler find HeiseiMin-W3 through fontconfig; the alias picks a Mincho face
# with proportional Latin letters. Installed the way Debian's font packages do: the file under
# conf.avail, enabled by a link in /etc/fonts/conf.d (a link, so no conffile to ask about).
set(_fontconf 35-tessvik-heiseimin.conf)
install(FILES ${_pkgsrc}/${_fontconf} DESTINATION share/fontconfig/conf.avail
        COMPONENT debian EXCLUDE_FROM_ALL)
install(CODE "
  get_filename_component(_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\" DIRECTORY)
  file(MAKE_DIRECTORY \"\${_root}/etc/fonts/conf.d\")
  file(CREATE_LINK \"/usr/share/fontconfig/conf.avail/${_fontconf}\"
       \"\${_root}/etc/fonts/conf.d/${_fontconf}\" SYMBOLIC)"
  COMPONENT debian EXCLUDE_FROM_ALL)

# Ghostscript (printing through CUPS, image conversion) reads neither fontconfig nor the alias
# above. Two things make it take IPAPMincho for HeiseiMin-W3, and nothing else changes:
# - a record in its CID font map, the Debian way: a file linked into /etc/ghostscript/cidfmap.d,
#   from which update-gsfontmap (run by postinst and postrm) assembles the map. The first record
#   for a name wins, so the file's name sorts before the CJK map of poppler-data. The PostScript
#   interpreter goes by this record;
# - Ghostscript 10.0's PDF interpreter looks a missing CIDFont up in that map under its character
#   collection (Adobe-Japan1, which the CJK map gives IPAMincho) before its own name, so the record
#   alone does not reach it. What it tries first is a CIDFont resource file of the font's name on
#   its search path: a link CIDFont/HeiseiMin-W3 to the same font file, in the folder of that path
#   where poppler-data keeps a font resource too. The PostScript interpreter takes the map's
#   record before such a file, and without IPAPMincho the link leads nowhere and Ghostscript falls
#   back to the map as before.
set(_gsmap 50tessvik-heiseimin.conf)
file(STRINGS ${_pkgsrc}/ghostscript/${_gsmap} _gsrecord REGEX "^/HeiseiMin-W3 ")
if(NOT _gsrecord MATCHES "/Path \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/ghostscript/${_gsmap} has no /HeiseiMin-W3 record with a /Path")
endif()
set(TESSVIK_GS_HEISEIMIN_FILE ${CMAKE_MATCH_1})
install(FILES ${_pkgsrc}/ghostscript/${_gsmap} DESTINATION ${TESSVIK_PKG_DATADIR}/ghostscript
        COMPONENT debian EXCLUDE_FROM_ALL)
install(CODE "
  get_filename_component(_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\" DIRECTORY)
  set(_cidfonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/ghostscript/fonts/CIDFont\")
  file(MAKE_DIRECTORY \"\${_root}/etc/ghostscript/cidfmap.d\" \"\${_cidfonts}\")
  file(CREATE_LINK \"\${CMAKE_INSTALL_PREFIX}/${TESSVIK_PKG_DATADIR}/ghostscript/${_gsmap}\"
       \"\${_root}/etc/ghostscript/cidfmap.d/${_gsmap}\" SYMBOLIC)
  # Relative, as Debian wants links within /usr.
  file(RELATIVE_PATH _font \"\${CMAKE_INSTALL_PREFIX}/share/ghostscript/fonts/CIDFont\" \"${TESSVIK_GS_HEISEIMIN_FILE}\")
  file(CREATE_LINK \"\${_font}\" \"\${_cidfonts}/HeiseiMin-W3\" SYMBOLIC)"
  COMPONENT debian EXCLUDE_FROM_ALL)
# Maintainer scripts: 0755, as dpkg wants them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${_pkgsrc}/postinst;${_pkgsrc}/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

if(TARGET Orvane)
  install(PROGRAMS ${_pkgsrc}/orvane DESTINATION bin COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES ${_pkgsrc}/orvane.desktop DESTINATION share/applications
          COMPONENT debian EXCLUDE_FROM_ALL)
  # Software centres find the window by this file; its name is the component's id.
  install(FILES ${_pkgsrc}/orvane.metainfo.xml DESTINATION share/metainfo
          RENAME example.tessvik.orvane.metainfo.xml COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES ${_pkgsrc}/orvane.svg DESTINATION share/icons/hicolor/scalable/apps
          COMPONENT debian EXCLUDE_FROM_ALL)
endif()

# --- CPack ---------------------------------------------------------------------------------------

# Only the package component goes into the .deb; the folder layout stays out of it.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessvik developers")
set(CPACK_PACKAGE_CONTACT "${TESSVIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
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
# The PDF names its Japanese font instead of carrying it: without poppler-data a poppler viewer
# draws no text at all, and without a Japanese font every character is a box. Recommended rather
# than required, since the converter itself needs neither; apt installs them all the same. Qt's own
# Japanese texts (file dialog, message-box buttons) come with qt6-translations-l10n.
# fonts-ipamj-mincho gives the rare kanji beyond the BMP that the PDF embeds; without it they are
# named as before, and only some viewers draw them. fonts-ipafont-gothic is the Japanese face of
# Orvane's window (the first Gothic of its font list): a desktop without any Gothic would draw the
# window's Japanese in whatever Japanese font it has, a Mincho among them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "xdg-utils, poppler-data, fonts-ipafont-mincho, fonts-ipafont-gothic, fonts-ipamj-mincho, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pdf-viewer")

include(CPack)
