"""Where the extension looks for the libraries it needs."""

from __future__ import annotations

import re
import shutil
import subprocess

import pytest

import quillon._quillon as extension


def run_path_entries(path: str) -> list[str]:
    dynamic = subprocess.run(["readelf", "-d", path], check=True, capture_output=True, text=True).stdout
    paths = re.findall(r"\((?:RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\]", dynamic)
    assert paths, dynamic
    return [entry for found in paths for entry in found.split(":")]


@pytest.mark.skipif(shutil.which("readelf") is None, reason="needs readelf (binutils)")
def test_the_extension_looks_in_its_own_folder_only():
    # An empty entry would be the working directory, and anything outside
    # the package folder may hold other files named like our libraries.
    assert run_path_entries(extension.__file__) == ["$ORIGIN"]
