"""Shared fixtures: the project's checkout, the built command line and the
published conformance set beside the project."""

from __future__ import annotations

import os
import shutil
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[2]
EXAMPLES = REPO / "examples"
FAMILY_FIXTURES = REPO / "tests" / "families"


def conformance_dir() -> Path:
    return Path(os.environ.get("QUILLON_CONFORMANCE_DIR", REPO.parent / "shared" / "conformance"))


def cli_path() -> Path | None:
    """The built `quillon` tool: $QUILLON_CLI, else build/bin/quillon, else PATH."""
    named = os.environ.get("QUILLON_CLI")
    if named:
        return Path(named)
    built = REPO / "build" / "bin" / "quillon"
    if built.exists():
        return built
    found = shutil.which("quillon")
    return Path(found) if found else None


@pytest.fixture(scope="session")
def cli() -> Path:
    path = cli_path()
    if path is None or not os.access(path, os.X_OK):
        pytest.skip("no built quillon tool: set QUILLON_CLI (scripts/test-python.sh does)")
    return path


@pytest.fixture(scope="session")
def conformance() -> Path:
    directory = conformance_dir()
    if not (directory / "cases.csv").exists():
        pytest.skip(f"the conformance set is not at {directory}")
    return directory
