#!/usr/bin/env bash
# Builds the whole tree with Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (Clang's UBSan also checks that every call
# through a function pointer matches the callee's type) and runs the suite.
# Build folder: build-clang-sanitize (or $QUILLON_BUILD_DIR); build type:
# $QUILLON_BUILD_TYPE, Release by default.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLON_BUILD_DIR:-$root/build-clang-sanitize}
jobs=${QUILLON_JOBS:-$(nproc)}
CC=clang CXX=clang++ QUILLON_BUILD_DIR=$build CMAKE_BUILD_PARALLEL_LEVEL=$jobs \
  "$root/scripts/build.sh" -DQUILLON_SANITIZE=ON -DQUILLON_BUILD_BENCH=OFF
ctest --test-dir "$build" --output-on-failure -j "$jobs"
