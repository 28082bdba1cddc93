# GoogleTest for the tests: the installed one natively, built from Debian's
# source when cross-compiling (nothing is installed for the target).
if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  # The browser's module has one thread, and no files to send a stream to.
  set(gtest_disable_pthreads ${WASI} CACHE BOOL "" FORCE)
  # Its CMakeLists asks for an old CMake: the build's link-time optimisation
  # (the page's) applies to it as to everything else, without a warning.
  set(CMAKE_POLICY_DEFAULT_CMP0069 NEW)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)  # defines GTest::
  if(WASI)
    target_compile_definitions(gtest PUBLIC GTEST_HAS_STREAM_REDIRECTION=0)
    # Its C++ library has no exceptions, which GoogleTest's build would turn on.
    target_compile_options(gtest PRIVATE -fno-exceptions)
    # GoogleTest 1.16 includes <csignal>, which WASI offers only as an
    # emulation (a module cannot be sent a signal).
    target_compile_definitions(gtest PRIVATE _WASI_EMULATED_SIGNAL)
    target_link_libraries(gtest PUBLIC wasi-emulated-signal)
  endif()
  # GoogleTest's own code is not what the tests measure: optimised a little,
  # it compiles in two thirds of the time (-O1 after the build type's -O3).
  target_compile_options(gtest PRIVATE -O1)
else()
  find_package(GTest REQUIRED)
endif()
