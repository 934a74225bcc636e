# The Debian package, built by CPack from the install rules (scripts/package).
set(TESS_DOC_OUT ${CMAKE_BINARY_DIR}/data/doc)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessellon95)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tessellon95 developers <developers@tessellon95.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "list, move, hide and place the windows of an X11 desktop")
set(CPACK_PACKAGE_DESCRIPTION "Tessellon95 lists every titled top-level window of an X11 desktop, visible,
minimised or withdrawn, with its title, class, owning program and icon, and
acts on any of them: on top, at the bottom, focus, restore, hide, centre,
minimise, maximise, close, rename, copy, exact move and size, with undo.

It minimises or hides all windows but an exclusion list, places windows by
rule, keeps them inside the screen, and lives as a window, a tray icon or a
small corner box. It works under any EWMH window manager.")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Only the program's own component: no test helpers or benchmarks.
set(CPACK_DEB_COMPONENT_INSTALL OFF)

# Debian's copyright and changelog files.
configure_file(${CMAKE_SOURCE_DIR}/data/copyright ${TESS_DOC_OUT}/copyright COPYONLY)
file(WRITE ${TESS_DOC_OUT}/changelog.Debian
  "tessellon95 (${PROJECT_VERSION}-1) unstable; urgency=medium\n\n  * Release ${PROJECT_VERSION}.\n\n -- ${CPACK_PACKAGE_CONTACT}  Tue, 22 Dec 2026 12:00:00 +0000\n")
add_custom_command(OUTPUT ${TESS_DOC_OUT}/changelog.Debian.gz
  COMMAND gzip -9 -n -c ${TESS_DOC_OUT}/changelog.Debian > ${TESS_DOC_OUT}/changelog.Debian.gz
  DEPENDS ${TESS_DOC_OUT}/changelog.Debian VERBATIM)
add_custom_target(tess_package_docs ALL DEPENDS ${TESS_DOC_OUT}/changelog.Debian.gz)
install(FILES ${TESS_DOC_OUT}/copyright ${TESS_DOC_OUT}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessellon95)

include(CPack)
