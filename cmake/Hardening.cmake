# Optimised builds (Release, RelWithDebInfo, MinSizeRel) are hardened as the distribution
# hardens its own packages: the flags dpkg-buildflags gives with every hardening feature on,
# where it exists, plus those its older versions leave out. Optimisation and debug levels stay
# the build type's. Sanitized builds are left alone (fortified calls hide faults from ASan).
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(tess_harden_compile -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection
  -fcf-protection -Wformat -Werror=format-security)
set(tess_harden_link -Wl,-z,relro -Wl,-z,now)

find_program(TESS_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(TESS_DPKG_BUILDFLAGS)
if(TESS_DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${TESS_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      continue()
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type sets -g and -O; a prefix map of the configuring folder would tie the
    # build to where cmake happened to run.
    list(FILTER flags EXCLUDE REGEX "^-g|^-O|^-ffile-prefix-map=|^-fdebug-prefix-map=")
    if(kind STREQUAL LDFLAGS)
      list(APPEND tess_harden_link ${flags})
    else()
      list(APPEND tess_harden_compile ${flags})
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES tess_harden_compile)
list(REMOVE_DUPLICATES tess_harden_link)

set(tess_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
if(NOT TESS_SANITIZE)
  foreach(flag ${tess_harden_compile})
    string(MAKE_C_IDENTIFIER "TESS_CXX_HAS${flag}" have)
    check_cxx_compiler_flag(${flag} ${have})
    if(${have})
      add_compile_options("$<${tess_optimised}:${flag}>")
    endif()
  endforeach()
  foreach(flag ${tess_harden_link})
    add_link_options("$<${tess_optimised}:${flag}>")
  endforeach()
endif()

# Position-independent executables everywhere (Debian's compilers default to it; others may not).
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# tess_strip_comment(target): drops the .comment section (compiler version strings) from the
# linked file, as the distribution's own packages do.
function(tess_strip_comment target)
  if(CMAKE_OBJCOPY)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:${target}> VERBATIM)
  endif()
endfunction()
