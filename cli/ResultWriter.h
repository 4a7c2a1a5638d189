#pragma once
// The result columns of one result type: their header names and, per case,
// their cells. One writer per result type; MakeResultWriter picks the one
// that a model's results need.

#include "cli/CsvFormat.h"
#include "core_interface/models/ScoreModel.h"
#include "core_interface/records/ScoreResult.h"

#include <memory>
#include <string>
#include <vector>

namespace quillon::host {

class ResultWriter {
public:
    virtual ~ResultWriter() = default;

    virtual ScoreResult::ResultType GetResultType() const = 0;
    virtual std::vector<std::string> GetColumns() const = 0;
    // The cells of a scored case, comma-separated, without a leading comma.
    virtual void AppendCells(std::string& out, const ScoreResult& result) const = 0;

    // Numbers with this many significant digits; 0: the shortest exact form.
    void SetPrecision(int significantDigits) { significantDigits_ = significantDigits; }

protected:
    void AppendNumber(std::string& out, double value) const {
        AppendCsvNumber(out, value, significantDigits_);
    }

private:
    int significantDigits_ = 0;
};

// The writer for the results of `model`; throws HostError (document
// refused) for a model whose results have no CSV layout here.
std::unique_ptr<ResultWriter> MakeResultWriter(const ScoreModel& model);

} // namespace quillon::host
