#!/usr/bin/env bash
# Installs the Debian 12 packages that the build and the tests need.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config
          libxerces-c-dev libcli11-dev libcsv-dev
          libgtest-dev libgmock-dev libbenchmark-dev libboost-math-dev
          libpcre2-dev zlib1g-dev
          dpkg-dev file
          clang libclang-rt-14-dev
          r-base-core r-cran-survival r-cran-mass r-cran-nnet r-cran-testthat
          python3-dev python3-pip python3-venv python3-pybind11 pybind11-dev
          python3-numpy python3-pandas python3-pytest
          python3-dask python3-distributed python3-statsmodels)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
