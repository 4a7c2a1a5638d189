#!/usr/bin/env bash
# Installs the R package r/quillon into a temporary library and runs its
# testthat suite against a built quillon tool:
#   scripts/test-r.sh [PATH/TO/quillon]
# The tool defaults to $QUILLON_BIN, else build/bin/quillon. Every scoring
# test needs the tool: without one the run fails rather than skips.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-${QUILLON_BIN:-$root/build/bin/quillon}}
if [ ! -x "$tool" ]; then
  echo "test-r.sh: no quillon tool at $tool (build it, or give its path)" >&2
  exit 2
fi
tool=$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool")
library=$(mktemp -d)
trap 'rm -rf "$library"' EXIT
if ! R CMD INSTALL --no-docs -l "$library" "$root/r/quillon" >"$library/install.log" 2>&1; then
  cat "$library/install.log" >&2
  exit 1
fi
cd "$library"
QUILLON_BIN=$tool QUILLON_REQUIRED=1 R_LIBS=$library Rscript -e '
  testthat::test_dir(commandArgs(TRUE)[1], package = "quillon", load_package = "installed",
                     reporter = "summary", stop_on_failure = TRUE, stop_on_warning = TRUE)
' "$root/r/quillon/tests/testthat"
