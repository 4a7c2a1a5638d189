// quillon._quillon: the native half of the quillon package. The Python half
// (quillon/*.py) prepares the columns and builds the DataFrames.

#include "ErrorTranslation.h"
#include "NativeModel.h"
#include "Names.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

namespace py = pybind11;
using quillon::python::NativeModel;

// Runs once, when Python first imports the extension; the first macro argument must match the
// built library's file name or the import fails. Error translation is registered before the class
// is bound, so it is in place before Python can reach a method here.
PYBIND11_MODULE(_quillon, module) {
    module.doc() = "Native scoring for the quillon package; use quillon.load / quillon.loads.";
    module.attr("__version__") = QUILLON_VERSION;
    quillon::python::RegisterErrorTranslation();

    // No constructor is bound, so calling NativeModel() from Python raises TypeError and instances
    // come from the two static factories. The properties are read-only and computed anew at each
    // access. The arguments of score have names but no defaults, so a caller must pass all six.
    py::class_<NativeModel>(module, "NativeModel")
        .def_static("from_file", &NativeModel::FromFile, py::arg("path"), py::arg("plugin") = "")
        .def_static("from_string", &NativeModel::FromString, py::arg("text"), py::arg("name"),
                    py::arg("plugin") = "")
        .def_property_readonly("family",
                               [](const NativeModel& m) { return quillon::FamilyName(m.Get().GetFamily()); })
        .def_property_readonly("link", [](const NativeModel& m) { return m.Get().Link(); })
        .def_property_readonly("result_kind",
                               [](const NativeModel& m) {
                                   // Gives this package's own word from Names.cpp, whereas family
                                   // takes its word from the library's FamilyName.
                                   return quillon::python::ResultKindName(m.Get().GetResultKind());
                               })
        .def_property_readonly("name", [](const NativeModel& m) { return m.Get().Name(); })
        .def_property_readonly("target", &NativeModel::TargetTuple)
        .def_property_readonly("inputs", &NativeModel::InputTuples)
        .def_property_readonly("outputs", &NativeModel::OutputTuples)
        .def("describe", [](const NativeModel& m) { return m.Get().Describe(); })
        .def("summary", [](const NativeModel& m) { return m.Get().Summary(); })
        .def("score", &NativeModel::Score, py::arg("columns"), py::arg("rows"), py::arg("threads"),
             py::arg("missing_policy"), py::arg("prediction_only"), py::arg("validation"));
}
