#pragma once
// Quillon's C++ interface: load a fitted regression model, ask what it needs
// and gives, and score tables of cases column by column.
//
//   quillon::Model model = quillon::Model::FromFile("linear.pmml");
//   quillon::Scorer scorer(model);               // one per thread
//   quillon::Batch cases(rows);
//   cases.AddNumeric("x1", x1);                  // NaN: an absent value
//   cases.AddText("group", groups, groupAbsent); // or a mask: non-zero = absent
//   quillon::Results results = scorer.Score(cases);
//   results.Number("predicted")[i], results.Status()[i]
//
// A Model is a cheap handle: copies share the one parsed and translated
// document, and it may be read from any number of threads. A Scorer holds a
// translated model of its own while it lives (one its Model has idle, else
// one translated from the parsed document, never read again) and its work
// areas; use each Scorer from one thread at a time. Every failure is
// thrown as quillon::Error; a case that cannot be scored is not a failure but
// a non-zero status in its row.
//
// The columns of Results are the command line's: "predicted", "stddev",
// "ci_lower", "ci_upper" for continuous results; "predicted" (the category:
// Results::Categories), one "probability(<category>)" per target category and
// "confidence" for categorical ones; "predicted" for conditional logistic
// models; "predicted" (survival) and "cumhazard" for Cox models. A number the
// command line leaves empty is NaN, and a row whose status is not 0 is NaN
// throughout.

#include "export.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The status of a case whose model gave a prediction, standard error, bound,
// probability or hazard that is not a finite number: never reported as 0.
inline constexpr std::int64_t kNonFiniteResultStatus = 90030;

namespace detail {
class ResultsFiller;
}

class QUILLON_API Error : public std::runtime_error {
public:
    enum class Kind {
        DocumentRefused, // the document is not a model this library can score: Code() says why
        InputOutput,     // a file or the plug-in cannot be read or loaded
        InvalidArgument, // the call itself is wrong (a column of the wrong length, ...)
    };

    Error(Kind kind, long code, const std::string& message)
        : std::runtime_error(message), kind_(kind), code_(code) {}

    Kind GetKind() const { return kind_; }
    // The six-digit code of a refused document (e.g. 260120, 260501 for XML
    // that is not well-formed or asks for something refused); 0 otherwise.
    long Code() const { return code_; }

private:
    Kind kind_;
    long code_;
};

enum class Family {
    LinearRegression,
    GeneralLinear,
    GeneralizedLinear,
    BinaryLogistic,
    MultinomialLogistic,
    ConditionalLogistic,
    Ordinal,
    CoxRegression,
    RegressionTable, // a PMML RegressionModel: regression tables, no covariance
};

// A case's status code in words for a user ("a predictor value is
// absent or invalid" for 90029, ...); a code it does not know gives "the
// model could not score the case".
QUILLON_API const char* StatusMeaning(std::int64_t code);

// "linear regression", "general linear", ... for messages and displays.
QUILLON_API const char* FamilyName(Family family);

// Which columns the results have (see the top of this header).
enum class ResultKind { Continuous, Categorical, ConditionalLogistic, Survival };

enum class FieldType { Number, Text, DateTime };
enum class Measure { Continuous, Nominal, Ordinal };
// Other: no parameter reads the field itself (a derived field may).
enum class Role { Input, Factor, Covariate, Time, Stratum, Subject, Trials, Offset, Other };

struct Field {
    std::string name;
    FieldType type;
    Measure measure;
    Role role;
    std::vector<std::string> categories; // declared values, in document order
};

struct Target {
    std::string name; // empty when the model names no target
    Measure measure = Measure::Continuous;
    FieldType type = FieldType::Number;
    // The columns' category order: the declared values (ordinal order for an
    // ordinal target), else the order the model reports them in (their
    // texts in byte order). Empty for a continuous target.
    std::vector<std::string> categories;
};

enum class ColumnKind {
    Number,   // Results::Number
    Category, // Results::Categories / CategoryIndex
    Status,   // Results::Status
};

struct OutputColumn {
    std::string name;
    ColumnKind kind;
};

enum class MissingPolicy {
    ModelDefault, // what the model family does by itself
    Substitute,   // a declared replacement value, else as Missing
    Missing,      // no prediction, status 90029
    StatusOnly,   // prediction made, status 90029
    Ignore,
};

struct ScoreOptions {
    MissingPolicy missingPolicy = MissingPolicy::ModelDefault;
    bool predictionOnly = false; // only "predicted" (and categories); the rest NaN
    bool validation = true;      // off: values are not checked against the dictionary
};

// Which uncertainty columns of continuous results hold numbers. A document
// without a covariance matrix gives no standard error and no interval; a
// linear model without degrees of freedom (modelDF) gives no t interval.
// Columns left out are NaN in every row.
struct Uncertainty {
    bool standardError = true; // "stddev"
    bool interval = true;      // "ci_lower" and "ci_upper"
    // Why the interval is left out although the standard error is given, in
    // one sentence for a user; empty otherwise.
    std::string whyNoInterval;
};

// Two columns of a table that one field of the model would read (by
// position, the earlier first): a Batch holding both is refused.
struct ColumnClash {
    std::size_t first;
    std::size_t second;
};

struct LoadOptions {
    // The plug-in library to read the document with. Empty: the one linked
    // into the program, else the installed one beside libquillon (in its
    // library folder or its quillon/ sub-folder), else beside the program or
    // in ../lib from it.
    std::string plugin;
};

class QUILLON_API Model {
public:
    // Reads and checks the document once; throws Error.
    static Model FromFile(const std::string& path, const LoadOptions& options = {});
    // `name` stands for the document in messages.
    static Model FromString(std::string_view text, const std::string& name = "<string>",
                            const LoadOptions& options = {});

    Family GetFamily() const;
    // The link in PMML's words ("identity", "logit", "probit", "cloglog",
    // "loglog", "cauchit", "log", ...); empty for Cox models. A regression
    // table model gives its normalizationMethod ("none", "softmax", "exp", ...).
    std::string Link() const;
    // The parameter of a "power", "oddspower" or "negbin" link; NaN for others.
    double LinkParameter() const;
    // A generalized linear model's distribution in PMML's words ("normal",
    // "binomial", "gamma", "igauss", "negbinomial", "poisson", "tweedie");
    // empty for the other families.
    std::string Distribution() const;
    ResultKind GetResultKind() const;
    const Target& GetTarget() const;
    // The fields a case is read with (not the target), in dictionary order.
    const std::vector<Field>& Inputs() const;
    // The result columns, "status" last.
    const std::vector<OutputColumn>& Outputs() const;
    // Which of "stddev", "ci_lower" and "ci_upper" a continuous result fills
    // (all true for the other kinds, which have no such columns).
    const Uncertainty& GetUncertainty() const;
    // Whether a Batch column of this name is read: it names a field of the
    // model's data dictionary (an input, the target, ...).
    bool ReadsColumn(std::string_view name) const;
    // The first two of `columns` (a table's column names) that one field of
    // the model would read; nothing when no field has two.
    std::optional<ColumnClash> FirstClash(std::span<const std::string> columns) const;
    // The model's display dump, as `quillon describe` prints it.
    std::string Describe() const;
    // One line: "<name>: LRModel (model type 3), target y, 2 input fields, read by
    // libquillon_grm.so".
    std::string Summary() const;
    const std::string& Name() const;

    class Impl;

private:
    explicit Model(std::shared_ptr<const Impl> impl);
    std::shared_ptr<const Impl> impl_;
    friend class Scorer;
};

// The cases of one call: columns matched to the model's fields by name
// (other columns are ignored, a field without a column is absent in every
// row). The Batch refers to the caller's arrays; they must outlive Score.
class QUILLON_API Batch {
public:
    explicit Batch(std::size_t rows);

    // NaN, or a non-zero mask entry, is an absent value. A numeric column for
    // a text field gives the number's shortest text. Throws
    // Error(InvalidArgument) when a length differs from the row count.
    Batch& AddNumeric(std::string name, std::span<const double> values,
                      std::span<const std::uint8_t> absent = {});
    // Texts are converted by the field's type; one that does not convert is
    // an invalid value of that case. An empty text, or a non-zero mask
    // entry, is absent.
    Batch& AddText(std::string name, std::span<const std::string_view> values,
                   std::span<const std::uint8_t> absent = {});

    std::size_t Rows() const { return rows_; }

    struct Column {
        std::string name;
        std::span<const double> numbers;
        std::span<const std::string_view> texts;
        std::span<const std::uint8_t> absent;
    };
    const std::vector<Column>& Columns() const { return columns_; }

private:
    std::size_t rows_;
    std::vector<Column> columns_;
};

// The caller's arrays that Scorer::Score writes the result columns into,
// in place of the Results' own: one span per numeric column, in the order
// of Results::NumberColumns() (the model's Outputs() of ColumnKind::Number);
// the category index (categorical results only, empty for the other kinds);
// the status. Each holds exactly one entry per row of the Batch. The caller
// may lay the numeric columns out as it likes (rows of one 2-D block, ...);
// the spans must not overlap.
struct ResultSpans {
    std::vector<std::span<double>> numbers;
    std::span<std::int32_t> categoryIndex;
    std::span<std::int64_t> status;
};

class QUILLON_API Results {
public:
    std::size_t Rows() const { return rows_; }
    // Empty until the Results have been scored into.
    const std::vector<OutputColumn>& Columns() const;

    // The numbers of a ColumnKind::Number column; throws Error(InvalidArgument)
    // for a name that is not one.
    std::span<const double> Number(std::string_view column) const;
    // The numeric columns in the order of Columns(), categories and status left out.
    std::span<const double> Number(std::size_t numericColumn) const;
    std::size_t NumberColumns() const { return numberColumnAt_.size(); }
    // Categorical results: the predicted category per row, empty where none;
    // its index in Target::categories, -1 where none. Empty for other kinds.
    const std::vector<std::string>& Categories() const { return categories_; }
    std::span<const std::int32_t> CategoryIndex() const {
        return viewsCaller_ ? caller_.categoryIndex : std::span<const std::int32_t>(categoryIndex_);
    }
    // 0 for a scored case, else its status code (e.g. 90029).
    std::span<const std::int64_t> Status() const {
        return viewsCaller_ ? caller_.status : std::span<const std::int64_t>(status_);
    }

    // What the cases held, for each column of the Batch that a field reads,
    // in the Batch's column order: how many values were absent (NaN, masked,
    // empty, or a declared missing value) and how many invalid (a text that
    // does not convert to the field's type, or a value outside its declared
    // values or intervals), with the first row of each.
    struct ColumnTally {
        std::size_t column; // index into Batch::Columns()
        std::string field;
        std::size_t absent = 0;
        std::size_t invalid = 0;
        std::size_t firstAbsentRow = kNoRow;
        std::size_t firstInvalidRow = kNoRow;
    };
    static constexpr std::size_t kNoRow = std::numeric_limits<std::size_t>::max();
    const std::vector<ColumnTally>& Tallies() const { return tallies_; }
    // Per row, the Batch column of the row's first invalid value (in column
    // order; the field a status 90032 is about), -1 where all are valid.
    std::span<const std::int32_t> FirstInvalidColumn() const { return firstInvalid_; }

private:
    friend class detail::ResultsFiller;
    std::shared_ptr<const std::vector<OutputColumn>> columns_;
    std::vector<std::size_t> numberColumnAt_; // index into Columns() per numeric column
    std::vector<std::vector<double>> numbers_;
    std::vector<std::string> categories_;
    std::vector<std::int32_t> categoryIndex_;
    std::vector<std::int64_t> status_;
    std::vector<ColumnTally> tallies_;
    std::vector<std::int32_t> firstInvalid_;
    std::size_t rows_ = 0;
    // Scored into the caller's arrays: the three accessors above read
    // these, and the own arrays are left empty.
    bool viewsCaller_ = false;
    ResultSpans caller_;
};

class QUILLON_API Scorer {
public:
    explicit Scorer(const Model& model, const ScoreOptions& options = {});
    ~Scorer();
    Scorer(Scorer&&) noexcept;
    Scorer& operator=(Scorer&&) noexcept;
    Scorer(const Scorer&) = delete;
    Scorer& operator=(const Scorer&) = delete;

    Results Score(const Batch& cases);
    // Reuses `results`' arrays: no allocation once they are large enough.
    void Score(const Batch& cases, Results& results);
    // Writes the numbers, category index and status straight into the
    // caller's arrays, exactly as the Results' own would be filled; the
    // Results keep the rest (categories' texts, first invalid columns,
    // tallies) and view `into` until they are scored into again (a copy
    // of them views the same arrays), so the arrays must outlive that. Throws
    // Error(InvalidArgument), before anything is written, when `into` has
    // a span too many or too few or one whose length is not cases.Rows().
    void Score(const Batch& cases, Results& results, const ResultSpans& into);

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The library's trace log (each step of reading a document and of scoring a
// case) written to a file for as long as this lives. The log is the
// process's one, so one TraceFile at a time; make it before loading the
// model whose reading it should show.
class QUILLON_API TraceFile {
public:
    // Throws Error(InputOutput) when `path` cannot be written.
    explicit TraceFile(const std::string& path);
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Writes out what is buffered; throws Error(InputOutput) when the trace
    // could not be written whole.
    void Flush();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A plug-in as the library finds it: the file it loads and the version the
// plug-in gives.
struct PluginInfo {
    std::string path;
    std::string version; // empty when the plug-in gives none
};

// The plug-in `fileName` ("libquillon_grm.so", ...) where Model::FromFile
// would find it, or the file `options.plugin` names. Throws
// Error(InputOutput) when it cannot be found or loaded.
QUILLON_API PluginInfo FindPlugin(const std::string& fileName, const LoadOptions& options = {});
// The plug-in files this library chooses among, in the order it tries them.
QUILLON_API std::vector<std::string> PluginFiles();
// The version of the XML parser the library reads documents with.
QUILLON_API std::string XmlParserVersion();

} // namespace quillon
