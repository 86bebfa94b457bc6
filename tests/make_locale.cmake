# Compiles the locale LOCALE (e.g. de_DE.UTF-8) into the folder OUT_DIR for a test run under it;
# the run finds it through LOCPATH, so nothing outside the build tree changes. The sources come
# from the locales package. Made once: a finished folder is kept.
if(EXISTS "${OUT_DIR}/${LOCALE}/LC_NUMERIC")
    return()
endif()
if(NOT LOCALEDEF)
    message(FATAL_ERROR "localedef was not found; it comes with the C library")
endif()
string(REGEX MATCH "^([^.]+)\\.(.+)$" match "${LOCALE}")
set(source ${CMAKE_MATCH_1})
set(charmap ${CMAKE_MATCH_2})
# Written beside and renamed when complete, so an interrupted run never leaves half a locale.
set(partial "${OUT_DIR}/${LOCALE}.partial")
file(REMOVE_RECURSE "${partial}")
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND ${LOCALEDEF} -i ${source} -f ${charmap} "${partial}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
# Exit status 1 means warnings only; the locale is written all the same.
if(NOT (rc EQUAL 0 OR rc EQUAL 1) OR NOT EXISTS "${partial}/LC_NUMERIC")
    message(FATAL_ERROR "localedef could not make ${LOCALE} (is the locales package installed?):\n${out}")
endif()
file(RENAME "${partial}" "${OUT_DIR}/${LOCALE}")
