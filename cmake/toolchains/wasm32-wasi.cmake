# Compiling for the browser: clang's own wasm32 target with Debian's WASI C
# library and libc++ built for it. The page's script gives the module the few
# system calls it makes; nothing else of WASI is used.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/..)  # Platform/WASI.cmake
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_SYSROOT /usr)
# The release's own LLVM (Debian's llvm), by the names it has on every release.
set(CMAKE_AR llvm-ar)
set(CMAKE_RANLIB llvm-ranlib)
# The C++ library for wasm32 is built without exceptions; our code throws none.
# Nor does it ask a type at run time: without RTTI the module carries no type
# descriptions, and none of the C++ library's code that walks them.
# Copies and fills are the bulk-memory instructions every browser of the last
# five years has, not the C library's 3 KB of loops (1.6 KB less module).
# LLVM 14 then needs errno's thread-local model named, or stops (the module
# has one thread).
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -fno-rtti -mbulk-memory -ftls-model=local-exec")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
