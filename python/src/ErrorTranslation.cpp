#include "ErrorTranslation.h"

#include <pybind11/pybind11.h>
#include <quillon/quillon.hpp>

namespace py = pybind11;

namespace quillon::python {

namespace {

void RaiseDocumentError(const Error& error) {
    // quillon._errors is imported when it is needed: the package imports
    // this module before it has finished importing itself.
    py::object type = py::module_::import("quillon._errors").attr("DocumentError");
    py::object instance = type(py::str(error.what()), error.Code());
    PyErr_SetObject(type.ptr(), instance.ptr());
}

void Raise(const Error& error) {
    switch (error.GetKind()) {
    case Error::Kind::DocumentRefused:
        RaiseDocumentError(error);
        return;
    case Error::Kind::InputOutput:
        PyErr_SetString(PyExc_OSError, error.what());
        return;
    case Error::Kind::InvalidArgument:
        PyErr_SetString(PyExc_ValueError, error.what());
        return;
    }
    PyErr_SetString(PyExc_RuntimeError, error.what());
}

} // namespace

void RegisterErrorTranslation() {
    py::register_exception_translator([](std::exception_ptr failure) {
        try {
            if (failure)
                std::rethrow_exception(failure);
        } catch (const Error& error) {
            Raise(error);
        }
    });
}

} // namespace quillon::python
