"""Builds quillon._quillon with the project's CMake build, for the
interpreter that runs this script, and puts the libraries it needs beside it.

QUILLON_CMAKE_ARGS adds arguments to the CMake configuration;
CMAKE_BUILD_PARALLEL_LEVEL sets the build's jobs (4 unless set)."""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE_ROOT = Path(__file__).resolve().parent.parent


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        build_dir = Path(self.build_temp).resolve() / "cmake"
        configure = [
            "cmake", "-S", str(SOURCE_ROOT), "-B", str(build_dir), "-G", "Ninja",
            "-DCMAKE_BUILD_TYPE=Release",
            "-DQUILLON_BUILD_PYTHON=ON",
            "-DQUILLON_BUILD_TESTS=OFF",
            "-DQUILLON_BUILD_BENCH=OFF",
            f"-DQUILLON_PYTHON={sys.executable}",
        ] + shlex.split(os.environ.get("QUILLON_CMAKE_ARGS", ""))
        subprocess.run(configure, check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")
        subprocess.run(["cmake", "--build", str(build_dir), "--target", "quillon_python", "-j", jobs], check=True)
        package_dir = Path(self.get_ext_fullpath(ext.name)).resolve().parent
        with tempfile.TemporaryDirectory() as staging:
            subprocess.run(
                ["cmake", "--install", str(build_dir), "--component", "python", "--prefix", staging],
                check=True,
            )
            package_dir.mkdir(parents=True, exist_ok=True)
            copy_native_files(Path(staging) / "quillon", package_dir)


def copy_native_files(staged: Path, package_dir: Path) -> None:
    """Copies the extension and the libraries; setuptools copies the sources.

    A wheel cannot hold symbolic links, so each library goes in once, under
    the name the loader asks for (its SONAME link's name)."""
    entries = sorted(staged.iterdir())
    linked = {entry.resolve() for entry in entries if entry.is_symlink()}
    for entry in entries:
        if entry.suffix == ".py" or entry.name == "py.typed" or entry in linked:
            continue
        shutil.copy2(entry.resolve(), package_dir / entry.name)


setup(ext_modules=[Extension("quillon._quillon", sources=[])], cmdclass={"build_ext": CMakeBuild})
