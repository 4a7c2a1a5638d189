#pragma once
// The extension's model: a quillon::Model with its pool of scorers, and the
// one call that scores a table of prepared columns.

#include "ScorerPool.h"

#include <pybind11/pybind11.h>
#include <quillon/quillon.hpp>

#include <cstddef>
#include <string>

namespace quillon::python {

class NativeModel {
public:
    static NativeModel FromFile(const std::string& path, const std::string& plugin);
    static NativeModel FromString(const std::string& text, const std::string& name, const std::string& plugin);

    const Model& Get() const { return model_; }

    pybind11::tuple TargetTuple() const;
    pybind11::list InputTuples() const;
    pybind11::list OutputTuples() const;

    // `columns` as InputColumns reads them. Returns ResultArrays::ToDict.
    pybind11::dict Score(const pybind11::list& columns, std::size_t rows, unsigned threads,
                         const std::string& missingPolicy, bool predictionOnly, bool validation);

private:
    explicit NativeModel(Model model);

    Model model_;
    std::unique_ptr<ScorerPool> pool_; // shared by every thread that scores with this model
};

} // namespace quillon::python
