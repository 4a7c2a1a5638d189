"""One parsed model per document and process.

A Model travels between processes (Dask, Spark, multiprocessing) as its
document; the receiving process parses each document once and every later
copy shares it, with its translated scorers.
"""

from __future__ import annotations

import hashlib
import os
import threading
from dataclasses import dataclass
from typing import Dict, Optional, Tuple

from . import _quillon

_lock = threading.Lock()
_natives: Dict[Tuple[str, str, str], "_quillon.NativeModel"] = {}


@dataclass(frozen=True)
class ModelSource:
    """A document by path (read where it is used) or by its bytes."""

    path: Optional[str] = None
    text: Optional[bytes] = None
    name: str = "<string>"
    plugin: str = ""

    def key(self) -> Tuple[str, str, str]:
        if self.path is not None:
            # A file rewritten between runs of a long-lived worker is read again.
            status = os.stat(self.path)
            return ("path", f"{self.path}:{status.st_mtime_ns}:{status.st_size}", self.plugin)
        return ("text", hashlib.sha256(self.text).hexdigest(), self.plugin)

    def parse(self) -> "_quillon.NativeModel":
        if self.path is not None:
            return _quillon.NativeModel.from_file(self.path, self.plugin)
        return _quillon.NativeModel.from_string(self.text, self.name, self.plugin)


def shared_native_model(source: ModelSource) -> "_quillon.NativeModel":
    """The process's model for `source`, parsed on first use."""
    key = source.key()
    with _lock:
        native = _natives.get(key)
    if native is not None:
        return native
    # Parsed outside the lock (the GIL is released meanwhile); two threads
    # that race keep the first one in.
    native = source.parse()
    with _lock:
        return _natives.setdefault(key, native)


def path_source(path: "os.PathLike[str] | str", plugin: str = "") -> ModelSource:
    return ModelSource(path=os.path.abspath(os.fspath(path)), plugin=plugin)


def text_source(text: "str | bytes", name: str, plugin: str = "") -> ModelSource:
    data = text.encode("utf-8") if isinstance(text, str) else bytes(text)
    return ModelSource(text=data, name=name, plugin=plugin)
