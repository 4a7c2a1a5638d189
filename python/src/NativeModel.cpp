/*
 * Loads models, describes them to Python and scores tables with them. Loading and scoring release
 * the GIL so that other Python threads can run, while everything that builds or reads Python
 * objects holds it. A scoring call passes from prepared columns through the shared scorer pool
 * into preallocated numpy arrays, which are returned as a dict.
 */
#include "NativeModel.h"

#include "InputColumns.h"
#include "Names.h"
#include "ParallelScoring.h"
#include "ResultArrays.h"

#include <pybind11/stl.h>

namespace py = pybind11;

namespace quillon::python {

// The parameter is copied into model_ and then moved into the pool. This relies on model_ being
// declared before pool_, because members are initialised in declaration order.
NativeModel::NativeModel(Model model)
    : model_(model), pool_(std::make_unique<ScorerPool>(std::move(model))) {}

NativeModel NativeModel::FromFile(const std::string& path, const std::string& plugin) {
    LoadOptions options{plugin};
    // The arguments are C++ strings by now, so loading touches no Python object; the GIL is taken
    // again on return, before the result is converted.
    py::gil_scoped_release unlocked;
    return NativeModel(Model::FromFile(path, options));
}

NativeModel NativeModel::FromString(const std::string& text, const std::string& name,
                                    const std::string& plugin) {
    LoadOptions options{plugin};
    py::gil_scoped_release unlocked;
    return NativeModel(Model::FromString(text, name, options));
}

py::tuple NativeModel::TargetTuple() const {
    const Target& target = model_.GetTarget();
    return py::make_tuple(target.name, MeasureName(target.measure), py::cast(target.categories));
}

py::list NativeModel::InputTuples() const {
    py::list inputs;
    for (const Field& field : model_.Inputs())
        inputs.append(py::make_tuple(field.name, FieldTypeName(field.type), MeasureName(field.measure),
                                     RoleName(field.role), py::cast(field.categories)));
    return inputs;
}

py::list NativeModel::OutputTuples() const {
    py::list outputs;
    for (const OutputColumn& column : model_.Outputs())
        outputs.append(py::make_tuple(column.name, ColumnKindName(column.kind)));
    return outputs;
}

py::dict NativeModel::Score(const py::list& columns, std::size_t rows, unsigned threads,
                            const std::string& missingPolicy, bool predictionOnly, bool validation) {
    ScoreOptions options;
    // An unknown policy word throws here, before any column is read or result array allocated.
    options.missingPolicy = MissingPolicyOf(missingPolicy);
    options.predictionOnly = predictionOnly;
    options.validation = validation;
    InputColumns input(columns, rows);
    ResultArrays out(model_, rows);
    {
        // The block ends the release before ToDict builds Python objects. On an exception too, the
        // GIL is back before input and out drop their array references.
        py::gil_scoped_release unlocked;
        ScoreInParallel(*pool_, options, input, rows, threads, out);
    }
    return out.ToDict();
}

} // namespace quillon::python
