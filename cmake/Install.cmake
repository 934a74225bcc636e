# Installation: the executable, its run-time files, the desktop entry, the icon in the hicolor
# theme, the AppStream metadata and the manual page. Included from the top CMakeLists.txt after
# the targets exist.
include(GNUInstallDirs)

set(TESS_APP_ID org.tessellon95.Tessellon95)
set(TESS_DATA_OUT ${CMAKE_BINARY_DIR}/data)

install(TARGETS tessellon95 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The help file and what it shows: share/tessellon95, where an installed program looks for them.
file(GLOB tess_help_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/help/*)
if(tess_help_files)
  install(FILES ${tess_help_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/tessellon95)
endif()

install(FILES data/${TESS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(data/${TESS_APP_ID}.metainfo.xml ${TESS_DATA_OUT}/${TESS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TESS_DATA_OUT}/${TESS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the scalable original and PNGs drawn from it at build time.
find_package(Qt6 REQUIRED COMPONENTS Gui Svg)
add_executable(tess-render-icon src/tools/RenderIcon.cpp)
target_link_libraries(tess-render-icon PRIVATE Qt6::Svg Qt6::Gui)
set_target_properties(tess-render-icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(tess_icon_svg ${CMAKE_SOURCE_DIR}/resources/tessellon95.svg)
set(tess_icon_pngs)
foreach(side 16 32 48 256)
  set(png ${TESS_DATA_OUT}/icons/${side}x${side}/tessellon95.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TESS_DATA_OUT}/icons/${side}x${side}
    COMMAND tess-render-icon ${tess_icon_svg} ${side} ${png}
    DEPENDS tess-render-icon ${tess_icon_svg} VERBATIM)
  list(APPEND tess_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
endforeach()
install(FILES ${tess_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page names the paths of the prefix it is installed under, so it is written when
# it is installed.
install(CODE "
  set(TESS_MAN_TEMPLATE \"${CMAKE_SOURCE_DIR}/data/tessellon95.1.in\")
  set(TESS_MAN_STAGING \"${TESS_DATA_OUT}/man\")
  set(TESS_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(TESS_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")")
install(SCRIPT cmake/InstallManPage.cmake)

# The executable without its .comment section (compiler version strings), as the distribution
# ships its own.
if(CMAKE_OBJCOPY)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tessellon95\" COMMAND_ERROR_IS_FATAL ANY)")
endif()

add_custom_target(tess_install_data ALL DEPENDS ${tess_icon_pngs})

include(${CMAKE_SOURCE_DIR}/cmake/Package.cmake)
