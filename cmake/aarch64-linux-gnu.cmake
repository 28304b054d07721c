# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 packages of the
# same libraries (multiarch, no sysroot): cmake --toolchain cmake/aarch64-linux-gnu.cmake.
# Programs built for the target run under qemu-user: ctest, test discovery and the tests that
# start the game or the generator go through the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The arm64 loader lives at its usual path once libc6:arm64 is installed, so plain qemu finds it
# and the arm64 libc it belongs to (a -L to the cross toolchain's older libc hangs threads).
find_program(PAWRUINS_QEMU_AARCH64 qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PAWRUINS_QEMU_AARCH64})
# pkg-config reads the arm64 .pc files, plus the architecture-free ones.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})
