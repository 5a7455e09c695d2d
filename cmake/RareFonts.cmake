# The font files for rare kanji and their licence files, made from Debian's font packages by
# tools/gen_rare_fonts.py (python3-fonttools) into converter/fonts/ of the build, beside the
# program, where it looks for them; the Debian package installs the serif one (its Mincho comes
# from fonts-ipamj-mincho, which the package recommends), the Windows ZIP both. Without the tool or the fonts the build goes on
# without them, and the converter draws rare kanji with the named font as before.
set(TESSVIK_RARE_FONT_DIR ${CMAKE_BINARY_DIR}/converter/fonts CACHE INTERNAL "where the build makes the rare-kanji font files")
set(_rare_fonts ${TESSVIK_RARE_FONT_DIR}/tessvik-rare-mincho.ttf ${TESSVIK_RARE_FONT_DIR}/tessvik-rare-serif.ttf
  ${TESSVIK_RARE_FONT_DIR}/tessvik-rare-mincho.txt ${TESSVIK_RARE_FONT_DIR}/tessvik-rare-serif.txt)
set(_rare_sources /usr/share/fonts/truetype/ipamj/ipamjm.ttf /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc
  /usr/share/poppler/cMap/Adobe-Japan1/UniJIS-UTF16-H
  /usr/share/doc/fonts-ipamj-mincho/IPA_Font_License_Agreement_v1.0.txt.gz /usr/share/doc/fonts-noto-cjk/copyright)
execute_process(COMMAND /usr/bin/python3 -c "import fontTools" RESULT_VARIABLE _no_fonttools OUTPUT_QUIET ERROR_QUIET)
set(TESSVIK_HAVE_RARE_FONTS ON)
foreach(_source ${_rare_sources})
  if(NOT EXISTS ${_source})
    set(TESSVIK_HAVE_RARE_FONTS OFF)
  endif()
endforeach()
if(_no_fonttools)
  set(TESSVIK_HAVE_RARE_FONTS OFF)
endif()
if(TESSVIK_HAVE_RARE_FONTS)
  add_custom_command(OUTPUT ${_rare_fonts}
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/gen_rare_fonts.py ${TESSVIK_RARE_FONT_DIR}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_rare_fonts.py ${PROJECT_SOURCE_DIR}/tools/gen_font_widths.py
            ${PROJECT_SOURCE_DIR}/packaging/fonts/tessvik-rare-mincho.txt
            ${PROJECT_SOURCE_DIR}/packaging/fonts/tessvik-rare-serif.txt ${_rare_sources}
    VERBATIM)
  add_custom_target(tessvik_rare_fonts ALL DEPENDS ${_rare_fonts})
else()
  message(STATUS "Rare-kanji fonts not made: python3-fonttools, fonts-ipamj-mincho, fonts-noto-cjk or "
                 "poppler-data is missing")
endif()
# The folder install carries both beside the programs, as the Windows ZIP does.
if(TESSVIK_HAVE_RARE_FONTS)
  install(FILES ${_rare_fonts} DESTINATION fonts)
endif()
