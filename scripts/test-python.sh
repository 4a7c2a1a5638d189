#!/usr/bin/env bash
# Builds the Python package for Debian's interpreter (not whichever python3
# comes first on PATH), installs it into a temporary directory the way the
# README says, and runs its tests against the command line built beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python=${QUILLON_PYTHON:-/usr/bin/python3}
build=${QUILLON_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"

# The command line the tests compare with.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${QUILLON_BUILD_TYPE:-Release}
cmake --build "$build" --target quillon

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$python" -m pip install --no-build-isolation --no-deps --no-index --target "$scratch/site" "$root/python"

# Run from the scratch folder, so that the installed package is the one imported.
cd "$scratch"
PYTHONPATH="$scratch/site" QUILLON_CLI="$build/bin/quillon" \
  "$python" -m pytest -q -p no:cacheprovider "$root/python/tests" "$@"
