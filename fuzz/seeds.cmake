# The seeds of the fuzz targets that are test fixtures or delivered data, or made from them. They
# are not kept in fuzz/corpus/, where copies would drift from their originals: the build copies and
# makes them. fuzz/CMakeLists.txt gives them to the fuzz targets, tests/hardening to the replays.

set(FUZZ_SEED_FIXTURES ${PROJECT_SOURCE_DIR}/tests/fixtures)
set(FUZZ_SEED_INI ${PROJECT_SOURCE_DIR}/data/Tessvik.ini)
# The delivered application ZIP (the service's own container, a deflated shinsei.xml).
set(FUZZ_SEED_ZIP ${PROJECT_SOURCE_DIR}/examples/shinsei.zip)

# fuzz_seeds(custom_target target dir): a custom target that fills dir with the seeds of the fuzz
# target `target` (settings, memini, convert, document or zip_member).
function(fuzz_seeds custom_target target dir)
  set(copies)
  set(made)
  if(target STREQUAL "settings" OR target STREQUAL "memini")
    list(APPEND copies "${FUZZ_SEED_INI}|delivered.ini")
    # The delivered file as a Japanese editor saves it: CP932, no byte-order mark, a comment first.
    list(APPEND made cp932.ini)
    add_custom_command(OUTPUT ${dir}/cp932.ini
      COMMAND sh -c "{ printf '; saved by an editor\\r\\n'; tail -c +4 '${FUZZ_SEED_INI}'; } | iconv -f UTF-8 -t CP932 > '${dir}/cp932.ini'"
      DEPENDS ${FUZZ_SEED_INI} VERBATIM)
  elseif(target STREQUAL "convert")
    foreach(name d051_club_nationality d052_0008 d053_change d055_club)
      list(APPEND copies "${FUZZ_SEED_FIXTURES}/${name}.xml|${name}.xml")
    endforeach()
    list(APPEND copies "${FUZZ_SEED_ZIP}|shinsei.zip")
  elseif(target STREQUAL "document")
    list(APPEND copies "${FUZZ_SEED_FIXTURES}/d055_individual.xml|d055_individual.xml")
    # A ZIP member follows its encoding declaration.
    set(source ${FUZZ_SEED_FIXTURES}/d052_0008.xml)
    list(APPEND made d052_0008_shift_jis.xml)
    add_custom_command(OUTPUT ${dir}/d052_0008_shift_jis.xml
      COMMAND sh -c "sed 's/encoding=\"UTF-8\"/encoding=\"Shift_JIS\"/' '${source}' | iconv -f UTF-8 -t SHIFT_JIS > '${dir}/d052_0008_shift_jis.xml'"
      DEPENDS ${source} VERBATIM)
  elseif(target STREQUAL "zip_member")
    list(APPEND copies "${FUZZ_SEED_ZIP}|shinsei.zip")
  endif()

  set(outputs)
  foreach(copy ${copies})
    string(REPLACE "|" ";" pair "${copy}")
    list(GET pair 0 from)
    list(GET pair 1 name)
    add_custom_command(OUTPUT ${dir}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${from} ${dir}/${name}
      DEPENDS ${from} VERBATIM)
    list(APPEND outputs ${dir}/${name})
  endforeach()
  foreach(name ${made})
    list(APPEND outputs ${dir}/${name})
  endforeach()
  file(MAKE_DIRECTORY ${dir})
  add_custom_target(${custom_target} DEPENDS ${outputs})
endfunction()
