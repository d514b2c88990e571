# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling the Qt-free parts to WebAssembly for the browser page:
# clang-14 with Debian's wasi-libc and libc++ for wasm32-wasi.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# Nothing in the shared code throws; without the unwinder the modules stay
# small, and a failed allocation ends the run as it would natively.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
