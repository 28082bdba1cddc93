# Flags every build of ours gets, and those a package is built with.

# Reproducible: no build path in what is built, whatever folders the source
# and the build are in; no time stamp in a Windows executable.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# The distribution's hardening flags (stack protector, fortified functions,
# full RELRO with immediate binding), as Debian's own packages get them, for
# the build a .deb is made from. Optimisation and debug information stay the
# build type's choice.
option(TAJNOVEC_DISTRO_FLAGS "Build with the hardening flags of dpkg-buildflags" OFF)
# The Debian architecture the program is built for, from the compiler's
# target (aarch64-linux-gnu is arm64), not the machine's: the flags asked
# for and the .deb are that architecture's.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_LIBRARY_ARCHITECTURE)
  find_program(DPKG_ARCHITECTURE dpkg-architecture)
  if(DPKG_ARCHITECTURE)
    execute_process(COMMAND ${DPKG_ARCHITECTURE} --host-type ${CMAKE_LIBRARY_ARCHITECTURE} --query DEB_HOST_ARCH
                    OUTPUT_VARIABLE TAJNOVEC_DEB_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
if(TAJNOVEC_DISTRO_FLAGS AND NOT WIN32)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  if(NOT TAJNOVEC_DEB_ARCHITECTURE)
    message(FATAL_ERROR "dpkg-architecture cannot say which Debian architecture ${CMAKE_LIBRARY_ARCHITECTURE} is")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            DEB_HOST_ARCH=${TAJNOVEC_DEB_ARCHITECTURE} ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?|ffile-prefix-map=.*)$")
    set(DISTRO_${kind} ${flags})
  endforeach()
  add_compile_options(${DISTRO_CPPFLAGS} ${DISTRO_CXXFLAGS})
  add_link_options(${DISTRO_LDFLAGS})
endif()

# The linker the compiler runs, where a build names one (the test presets name
# mold, which links the test programs in a fraction of ld's time); a plain
# build keeps the toolchain's own.
set(TAJNOVEC_LINKER "" CACHE STRING "The linker for -fuse-ld (mold, lld, ...); empty for the compiler's own")
if(TAJNOVEC_LINKER)
  find_program(TAJNOVEC_LINKER_PROGRAM ld.${TAJNOVEC_LINKER} REQUIRED)
  add_link_options(-fuse-ld=${TAJNOVEC_LINKER})
endif()
