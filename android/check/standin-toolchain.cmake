# Stands in for the NDK's toolchain file where no NDK is installed, so the Android configuration
# of the project's CMake files is checked on this machine: ANDROID is set, and the compilers are
# clang with libc++ as in the NDK; the libraries found are the build machine's.
set(ANDROID ON)
set(ANDROID_ABI arm64-v8a)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-stdlib=libc++")
