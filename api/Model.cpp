/*
 * Implements the public Model as a thin front over a shared, constant Impl. The two factories
 * build the Impl, which parses and translates the document, and the getters then read what its
 * constructor stored. Describe is the exception: it has a translated model print itself.
 * ReadsColumn and FirstClash compare a caller's column names with the sorted field names.
 */
#include "api/ModelImpl.h"

#include "core_interface/xml/DocumentFileReader.h"

#include <algorithm>
#include <functional>
#include <map>

namespace quillon {

const char* FamilyName(Family family) {
    switch (family) {
    case Family::LinearRegression:
        return "linear regression";
    case Family::GeneralLinear:
        return "general linear";
    case Family::GeneralizedLinear:
        return "generalized linear";
    case Family::BinaryLogistic:
        return "binary logistic";
    case Family::MultinomialLogistic:
        return "multinomial logistic";
    case Family::ConditionalLogistic:
        return "conditional logistic";
    case Family::Ordinal:
        return "ordinal";
    case Family::CoxRegression:
        return "Cox regression";
    case Family::RegressionTable:
        return "regression table";
    }
    return "unknown";
}

Model::Model(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

Model Model::FromFile(const std::string& path, const LoadOptions& options) {
    std::string text;
    try {
        // Only the reading is inside the try: a failed read becomes an InputOutput error with code
        // 0, while a refusal of the content comes from Impl below and reaches the caller
        // unchanged.
        text = ReadDocumentFile(path);
    } catch (const DocumentFileError& error) {
        throw Error(Error::Kind::InputOutput, 0, error.what());
    }
    return Model(std::make_shared<const Impl>(std::move(text), path, options));
}

// The text is copied into a string, so the caller's view need not outlive the call; name takes the
// place that the path has in FromFile.
Model Model::FromString(std::string_view text, const std::string& name,
                        const LoadOptions& options) {
    return Model(std::make_shared<const Impl>(std::string(text), name, options));
}

Family Model::GetFamily() const {
    return impl_->Description().family;
}

std::string Model::Link() const {
    return impl_->Description().link;
}

double Model::LinkParameter() const {
    return impl_->Description().linkParameter;
}

std::string Model::Distribution() const {
    return impl_->Description().distribution;
}

const Uncertainty& Model::GetUncertainty() const {
    return impl_->Description().uncertainty;
}

bool Model::ReadsColumn(std::string_view name) const {
    const std::vector<std::string>& fields = impl_->Description().fieldNames;
    // Binary search works only because FieldNamesOf sorts the names; std::less<> compares the view
    // with each string directly, without a temporary string.
    return std::binary_search(fields.begin(), fields.end(), name, std::less<>());
}

// Finds the first column that repeats a field the model reads; repeats of other names are ignored.
// With columns age, note, note, age and a model that reads age but not note, the result is {0, 3}.
std::optional<ColumnClash> Model::FirstClash(std::span<const std::string> columns) const {
    std::map<std::string_view, std::size_t> seen;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (!ReadsColumn(columns[column]))
            continue;
        // The keys are views into the caller's strings, which outlive the map. emplace leaves an
        // existing entry as it is, so at->second is the earlier column of the clash.
        auto [at, fresh] = seen.emplace(columns[column], column);
        if (!fresh)
            return ColumnClash{at->second, column};
    }
    return std::nullopt;
}

ResultKind Model::GetResultKind() const {
    return impl_->Layout().kind;
}

const Target& Model::GetTarget() const {
    return impl_->Description().target;
}

const std::vector<Field>& Model::Inputs() const {
    return impl_->Description().inputs;
}

const std::vector<OutputColumn>& Model::Outputs() const {
    return *impl_->Columns();
}

std::string Model::Describe() const {
    return impl_->Describe();
}

std::string Model::Summary() const {
    return impl_->Description().summary;
}

const std::string& Model::Name() const {
    return impl_->Name();
}

} // namespace quillon
