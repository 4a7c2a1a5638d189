#!/usr/bin/env bash
# Checks what a user installs: `cmake --install` into a scratch prefix, the
# embedding examples built against it with find_package and with
# pkg-config and run, then the Debian package built, installed with
# apt-get and its quillon run from /usr/bin.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLON_BUILD_DIR:-$root/build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== examples/embed with find_package"
cmake -S "$root/examples/embed" -B "$scratch/embed" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/embed" >/dev/null
(cd "$root" && "$scratch/embed/score_linear_cpp" examples/linear.pmml && "$scratch/embed/score_linear_c" examples/linear.pmml)

echo "== examples/embed with pkg-config"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
libdir=$(pkg-config --variable=libdir quillon)
g++ -std=c++20 "$root/examples/embed/score_linear.cpp" -o "$scratch/cpp_pc" $(pkg-config --cflags --libs quillon) -Wl,-rpath,"$libdir"
gcc "$root/examples/embed/score_linear.c" -o "$scratch/c_pc" $(pkg-config --cflags --libs quillon) -Wl,-rpath,"$libdir"
(cd "$root" && "$scratch/cpp_pc" examples/linear.pmml >/dev/null && "$scratch/c_pc" examples/linear.pmml >/dev/null)
echo "both programs ran"

echo "== Debian package"
(cd "$build" && rm -f quillon_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quillon_*.deb)
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "$deb" >/dev/null
/usr/bin/quillon check "$root/examples/linear.pmml"
# Leave the machine as it was: the checks run against the build, not /usr.
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y -q quillon >/dev/null
