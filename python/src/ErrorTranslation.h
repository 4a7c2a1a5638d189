#pragma once
// quillon::Error as Python exceptions: a refused document as
// quillon.DocumentError (with .code), a file or plug-in that cannot be read
// as OSError, a wrong call as ValueError.

namespace quillon::python {

void RegisterErrorTranslation();

} // namespace quillon::python
