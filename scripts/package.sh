#!/usr/bin/env bash
# Makes the Debian package: a release build with Debian's hardening flags,
# installed under /usr, without the tests and the benchmarks, packed by
# CPack into build/package/cantoplex_VERSION_ARCH.deb (path printed last).
# Needs what scripts/install-deps.sh installs; `apt-get install
# ./build/package/cantoplex_*.deb` installs it with what it depends on.
set -euo pipefail
# Debian's flags map the build folder away by the working folder.
cd "$(dirname "$0")/.."
build=build/deb
out=build/package

flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCANTOPLEX_TESTS=OFF -DCANTOPLEX_BENCH=OFF -DCANTOPLEX_SANITIZE=OFF \
  -DCMAKE_C_FLAGS="$(flag CPPFLAGS) $(flag CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(flag LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(flag LDFLAGS)" >/dev/null
cmake --build "$build"
rm -f "$out"/cantoplex_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
package=$(ls "$out"/cantoplex_*.deb)
echo "$package: $(stat -c %s "$package") bytes, $(dpkg-deb -f "$package" Installed-Size) KiB installed" >&2
echo "$package"
