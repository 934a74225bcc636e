# Run by `cmake --install` and CPack: writes the manual page with the paths of the prefix it
# is installed under (--prefix, the package's /usr), compresses it without a time stamp as
# Debian wants it and installs it. Set by the caller: TESS_MAN_TEMPLATE, TESS_MAN_STAGING,
# TESS_DATADIR, TESS_MANDIR (as GNUInstallDirs gives them) and PROJECT_VERSION.
foreach(kind DATADIR MANDIR)
  if(IS_ABSOLUTE "${TESS_${kind}}")
    set(TESS_FULL_${kind} "${TESS_${kind}}")
  else()
    set(TESS_FULL_${kind} "${CMAKE_INSTALL_PREFIX}/${TESS_${kind}}")
  endif()
endforeach()
configure_file("${TESS_MAN_TEMPLATE}" "${TESS_MAN_STAGING}/tessellon95.1" @ONLY)
execute_process(COMMAND gzip -9 -n -f "${TESS_MAN_STAGING}/tessellon95.1" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the manual page")
endif()
file(INSTALL DESTINATION "${TESS_FULL_MANDIR}/man1" TYPE FILE FILES "${TESS_MAN_STAGING}/tessellon95.1.gz")
