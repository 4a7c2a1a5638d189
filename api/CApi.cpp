// The C interface: each call runs the C++ one inside Guard, which turns
// every exception into a status, so that nothing is thrown across it.

#include "quillon/quillon.h"
#include "quillon/quillon.hpp"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A failure as the C caller holds it. Success has no object at all: Guard returns NULL for it.
struct quillon_status {
    quillon_error_kind kind;
    long code;
    std::string message;
};

// Members are initialised in the order they are declared, so model must stay ahead of link and
// summary, which are read from it. Both texts are kept here because the getters hand out their
// c_str(), which then stays valid until the model is freed.
struct quillon_model {
    explicit quillon_model(quillon::Model loaded)
        : model(std::move(loaded)), link(model.Link()), summary(model.Summary()) {}
    quillon::Model model;
    std::string link;
    std::string summary;
    // Lets quillon_model_describe fill dump on the first demand. After that dump must not be
    // assigned again, since callers may hold pointers into it.
    std::once_flag described;
    std::string dump;
};

struct quillon_scorer {
    quillon::Scorer scorer;
};

// Numeric columns point straight into the caller's arrays, while text columns are rebuilt into
// vectors held here, because the caller passes char pointers and the batch wants string views.
struct quillon_batch {
    explicit quillon_batch(std::size_t rows) : batch(rows) {}
    quillon::Batch batch;
    // What the batch's spans of text columns point into.
    std::vector<std::unique_ptr<std::vector<std::string_view>>> texts;
    // One mask per text column, in step with texts. Each vector sits behind its own pointer, so
    // growing these lists does not move what a span refers to.
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> masks;
};

struct quillon_results {
    quillon::Results results;
};

struct quillon_trace {
    explicit quillon_trace(const char* path) : trace(path) {}
    quillon::TraceFile trace;
};

namespace {

// Made before any failure, so that running out of memory can still be told.
quillon_status& OutOfMemory() {
    // One object shared by all calls that run out of memory, so it must be neither changed nor
    // deleted.
    static quillon_status status{QUILLON_OUT_OF_MEMORY, 0, "out of memory"};
    return status;
}

// Copies the message, because the text of a caught exception goes away with it. The caller owns
// the new status and gives it back through quillon_status_free.
quillon_status* MakeStatus(quillon_error_kind kind, long code, const char* message) noexcept {
    try {
        return new quillon_status{kind, code, message};
    } catch (...) {
        // Making the status can itself run out of memory; the shared one then stands in, and the
        // original kind and message are lost.
        return &OutOfMemory();
    }
}

quillon_error_kind KindOf(quillon::Error::Kind kind) {
    switch (kind) {
    case quillon::Error::Kind::DocumentRefused:
        return QUILLON_DOCUMENT_REFUSED;
    case quillon::Error::Kind::InputOutput:
        return QUILLON_INPUT_OUTPUT;
    case quillon::Error::Kind::InvalidArgument:
        // Leaves the switch for the return below, which also serves a value that matches no case.
        break;
    }
    return QUILLON_INVALID_ARGUMENT;
}

// Runs call and returns NULL on success or a status on failure. Being noexcept, it would end the
// program if anything escaped, so code that can throw belongs inside the lambda.
template <class Call> quillon_status* Guard(Call&& call) noexcept {
    // Builds the shared status now, while there is still memory, rather than on its first use in a
    // handler.
    OutOfMemory();
    try {
        call();
        return nullptr;
    } catch (const quillon::Error& error) {
        // Only this kind of error carries a code of its own; the other handlers report 0.
        return MakeStatus(KindOf(error.GetKind()), error.Code(), error.what());
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so this handler must come first, or running out
        // of memory would be told as QUILLON_INTERNAL.
        return &OutOfMemory();
    } catch (const std::exception& error) {
        return MakeStatus(QUILLON_INTERNAL, 0, error.what());
    } catch (...) {
        return MakeStatus(QUILLON_INTERNAL, 0, "an unknown fault stopped the call");
    }
}

// Turns a null argument into an error such as "quillon_model_link: link is NULL". It returns a
// reference, so the result can be read or assigned to directly. It throws, and so may be called
// only under Guard.
template <class T> T& Need(T* pointer, const char* call, const char* what) {
    if (pointer == nullptr)
        throw quillon::Error(quillon::Error::Kind::InvalidArgument, 0,
                             std::string(call) + ": " + what + " is NULL");
    return *pointer;
}

const char* NeedText(const char* text, const char* call, const char* what) {
    return &Need(text, call, what);
}

// Valid indexes run from 0 to count - 1: with a count of 3, index 2 passes and 3 is refused. A
// count of 0 refuses every index.
void NeedIndex(std::size_t index, std::size_t count, const char* call, const char* what) {
    if (index >= count)
        throw quillon::Error(quillon::Error::Kind::InvalidArgument, 0,
                             std::string(call) + ": " + what + " " + std::to_string(index) +
                                 " is out of range (there are " + std::to_string(count) + ")");
}

quillon::LoadOptions LoadOptionsOf(const char* plugin) {
    quillon::LoadOptions options;
    // NULL leaves the option at the default that LoadOptions gives it.
    if (plugin != nullptr)
        options.plugin = plugin;
    return options;
}

// Takes an int because a C caller can store any number in the field; one that matches no case
// reaches the throw below instead of being cast to a policy that does not exist.
quillon::MissingPolicy PolicyOf(int policy) {
    switch (policy) {
    case QUILLON_MISSING_MODEL_DEFAULT:
        return quillon::MissingPolicy::ModelDefault;
    case QUILLON_MISSING_SUBSTITUTE:
        return quillon::MissingPolicy::Substitute;
    case QUILLON_MISSING_MISSING:
        return quillon::MissingPolicy::Missing;
    case QUILLON_MISSING_STATUS_ONLY:
        return quillon::MissingPolicy::StatusOnly;
    case QUILLON_MISSING_IGNORE:
        return quillon::MissingPolicy::Ignore;
    }
    throw quillon::Error(quillon::Error::Kind::InvalidArgument, 0,
                         "quillon_scorer_new: missing_policy " + std::to_string(policy) +
                             " is not a policy");
}

// Checks the model before the index. The reference is to the model's own field, so names and
// categories taken from it can be handed out as pointers.
const quillon::Field& InputOf(const quillon_model* model, std::size_t index, const char* call) {
    const std::vector<quillon::Field>& inputs = Need(model, call, "model").model.Inputs();
    NeedIndex(index, inputs.size(), call, "field");
    return inputs[index];
}

} // namespace

extern "C" {

// Test the pointer for success, not the kind: a NULL status, which means success, gives
// QUILLON_INTERNAL here.
quillon_error_kind quillon_status_kind(const quillon_status* status) {
    return status == nullptr ? QUILLON_INTERNAL : status->kind;
}

long quillon_status_code(const quillon_status* status) {
    return status == nullptr ? 0 : status->code;
}

// The text belongs to the status and goes with it, so copy it before quillon_status_free if it is
// needed later.
const char* quillon_status_message(const quillon_status* status) {
    return status == nullptr ? "" : status->message.c_str();
}

// The shared status is static and must not be deleted. NULL passes through, as deleting a null
// pointer does nothing, so callers can free the result of any call without a test.
void quillon_status_free(quillon_status* status) {
    if (status != &OutOfMemory())
        delete status;
}

quillon_status* quillon_model_load_file(const char* path, const char* plugin,
                                        quillon_model** model) {
    return Guard([&] {
        const char* call = "quillon_model_load_file";
        // Cleared before anything that can fail, so that after a failed load the caller holds
        // NULL, which quillon_model_free accepts, and not an old or unset pointer.
        Need(model, call, "model") = nullptr;
        *model = new quillon_model(
            quillon::Model::FromFile(NeedText(path, call, "path"), LoadOptionsOf(plugin)));
    });
}

// The length decides where the text ends, so it needs no closing NUL. A NULL text is refused even
// when length is 0; a NULL name becomes "<string>".
quillon_status* quillon_model_load_string(const char* text, size_t length, const char* name,
                                          const char* plugin, quillon_model** model) {
    return Guard([&] {
        const char* call = "quillon_model_load_string";
        Need(model, call, "model") = nullptr;
        *model = new quillon_model(
            quillon::Model::FromString(std::string_view(NeedText(text, call, "text"), length),
                                       name != nullptr ? name : "<string>", LoadOptionsOf(plugin)));
    });
}

void quillon_model_free(quillon_model* model) {
    delete model;
}

quillon_status* quillon_model_family(const quillon_model* model, quillon_family* family) {
    return Guard([&] {
        const char* call = "quillon_model_family";
        // The cast carries the number over unchanged, so the C and C++ enums must keep the same
        // values; the other casts between enums here rest on the same rule. The right side of the
        // assignment is evaluated first, so a null model is reported before a null output.
        Need(family, call, "family") =
            static_cast<quillon_family>(Need(model, call, "model").model.GetFamily());
    });
}

const char* quillon_family_name(quillon_family family) {
    return quillon::FamilyName(static_cast<quillon::Family>(family));
}

quillon_status* quillon_model_result_kind(const quillon_model* model, quillon_result_kind* kind) {
    return Guard([&] {
        const char* call = "quillon_model_result_kind";
        Need(kind, call, "kind") =
            static_cast<quillon_result_kind>(Need(model, call, "model").model.GetResultKind());
    });
}

// Lends the text stored in the handle; the caller must not free it.
quillon_status* quillon_model_link(const quillon_model* model, const char** link) {
    return Guard([&] {
        const char* call = "quillon_model_link";
        Need(link, call, "link") = Need(model, call, "model").link.c_str();
    });
}

// Each output is optional: pass NULL for what is not wanted. The name belongs to the model, and
// category_count is the bound for the index of quillon_model_target_category.
quillon_status* quillon_model_target(const quillon_model* model, const char** name,
                                     quillon_measure* measure, size_t* category_count) {
    return Guard([&] {
        const quillon::Target& target =
            Need(model, "quillon_model_target", "model").model.GetTarget();
        if (name != nullptr)
            *name = target.name.c_str();
        if (measure != nullptr)
            *measure = static_cast<quillon_measure>(target.measure);
        if (category_count != nullptr)
            *category_count = target.categories.size();
    });
}

quillon_status* quillon_model_target_category(const quillon_model* model, size_t index,
                                              const char** category) {
    return Guard([&] {
        const char* call = "quillon_model_target_category";
        const std::vector<std::string>& categories =
            Need(model, call, "model").model.GetTarget().categories;
        NeedIndex(index, categories.size(), call, "category");
        Need(category, call, "category") = categories[index].c_str();
    });
}

quillon_status* quillon_model_input_count(const quillon_model* model, size_t* count) {
    return Guard([&] {
        const char* call = "quillon_model_input_count";
        Need(count, call, "count") = Need(model, call, "model").model.Inputs().size();
    });
}

// Fills the whole struct at once, and only after model and index have passed. Its name points into
// the model, and its last member is the number of categories that quillon_model_input_category
// accepts for this field.
quillon_status* quillon_model_input(const quillon_model* model, size_t index,
                                    quillon_field_info* info) {
    return Guard([&] {
        const char* call = "quillon_model_input";
        const quillon::Field& field = InputOf(model, index, call);
        Need(info, call, "info") =
            quillon_field_info{field.name.c_str(), static_cast<quillon_field_type>(field.type),
                               static_cast<quillon_measure>(field.measure),
                               static_cast<quillon_role>(field.role), field.categories.size()};
    });
}

// Two indexes are checked in turn, first the field among the inputs, then the category within that
// field, and the message says which of them was out of range.
quillon_status* quillon_model_input_category(const quillon_model* model, size_t field, size_t index,
                                             const char** category) {
    return Guard([&] {
        const char* call = "quillon_model_input_category";
        const quillon::Field& input = InputOf(model, field, call);
        NeedIndex(index, input.categories.size(), call, "category");
        Need(category, call, "category") = input.categories[index].c_str();
    });
}

quillon_status* quillon_model_output_count(const quillon_model* model, size_t* count) {
    return Guard([&] {
        const char* call = "quillon_model_output_count";
        Need(count, call, "count") = Need(model, call, "model").model.Outputs().size();
    });
}

// Name and kind may each be NULL, but the index is checked even if both are.
quillon_status* quillon_model_output(const quillon_model* model, size_t index, const char** name,
                                     quillon_column_kind* kind) {
    return Guard([&] {
        const char* call = "quillon_model_output";
        const std::vector<quillon::OutputColumn>& outputs =
            Need(model, call, "model").model.Outputs();
        NeedIndex(index, outputs.size(), call, "column");
        if (name != nullptr)
            *name = outputs[index].name.c_str();
        if (kind != nullptr)
            *kind = static_cast<quillon_column_kind>(outputs[index].kind);
    });
}

quillon_status* quillon_model_summary(const quillon_model* model, const char** summary) {
    return Guard([&] {
        const char* call = "quillon_model_summary";
        Need(summary, call, "summary") = Need(model, call, "model").summary.c_str();
    });
}

// Makes the description on the first call and lends the same text to later ones, so models that
// are never described do not pay for it.
quillon_status* quillon_model_describe(const quillon_model* model, const char** dump) {
    return Guard([&] {
        const char* call = "quillon_model_describe";
        // The dump is a cache, so the interface keeps the model const. Writing through the cast is
        // allowed because the load functions create the handle as a non-const object.
        quillon_model& handle = const_cast<quillon_model&>(Need(model, call, "model"));
        Need(dump, call, "dump") = nullptr;
        // Calls from several threads make the text once, and the others wait for it. If Describe
        // throws, the flag stays unset and the next call tries again.
        std::call_once(handle.described, [&] { handle.dump = handle.model.Describe(); });
        *dump = handle.dump.c_str();
    });
}

// Also what quillon_scorer_new uses when its options are NULL, so a change here alters the scoring
// of those callers too.
quillon_score_options quillon_score_options_default(void) {
    return quillon_score_options{QUILLON_MISSING_MODEL_DEFAULT, 0, 1};
}

quillon_status* quillon_scorer_new(const quillon_model* model, const quillon_score_options* options,
                                   quillon_scorer** scorer) {
    return Guard([&] {
        const char* call = "quillon_scorer_new";
        Need(scorer, call, "scorer") = nullptr;
        // A copy, so the caller's options need not outlive the call.
        const quillon_score_options chosen =
            options != nullptr ? *options : quillon_score_options_default();
        quillon::ScoreOptions settings;
        // An unknown policy throws here, before the model is looked at, and leaves *scorer NULL.
        settings.missingPolicy = PolicyOf(chosen.missing_policy);
        settings.predictionOnly = chosen.prediction_only != 0;
        settings.validation = chosen.validation != 0;
        *scorer = new quillon_scorer{quillon::Scorer(Need(model, call, "model").model, settings)};
    });
}

void quillon_scorer_free(quillon_scorer* scorer) {
    delete scorer;
}

quillon_status* quillon_batch_new(size_t rows, quillon_batch** batch) {
    return Guard([&] {
        Need(batch, "quillon_batch_new", "batch") = nullptr;
        *batch = new quillon_batch(rows);
    });
}

void quillon_batch_free(quillon_batch* batch) {
    delete batch;
}

// The batch keeps pointers to values and absent, not copies: both arrays must stay alive and in
// place until the batch has been scored for the last time. Their lengths cannot be checked here,
// so each must hold as many entries as the batch has rows.
quillon_status* quillon_batch_add_numeric(quillon_batch* batch, const char* name,
                                          const double* values, const uint8_t* absent) {
    return Guard([&] {
        const char* call = "quillon_batch_add_numeric";
        quillon_batch& into = Need(batch, call, "batch");
        const std::size_t rows = into.batch.Rows();
        // With no rows an array may be NULL, since an empty span never reads it.
        if (rows > 0)
            Need(values, call, "values");
        into.batch.AddNumeric(NeedText(name, call, "name"), std::span<const double>(values, rows),
                              absent != nullptr ? std::span<const std::uint8_t>(absent, rows)
                                                : std::span<const std::uint8_t>());
    });
}

// The arrays values, lengths and absent are read only during this call, but the characters are not
// copied: the strings themselves must stay alive as long as the batch is scored.
quillon_status* quillon_batch_add_text(quillon_batch* batch, const char* name,
                                       const char* const* values, const size_t* lengths,
                                       const uint8_t* absent) {
    return Guard([&] {
        const char* call = "quillon_batch_add_text";
        quillon_batch& into = Need(batch, call, "batch");
        NeedText(name, call, "name");
        const std::size_t rows = into.batch.Rows();
        if (rows > 0)
            Need(values, call, "values");
        auto texts = std::make_unique<std::vector<std::string_view>>(rows);
        auto mask = std::make_unique<std::vector<std::uint8_t>>(rows, 0);
        for (std::size_t row = 0; row < rows; ++row) {
            // A row is absent if its pointer is NULL or its mask entry is nonzero. For texts "a",
            // NULL, "b" with absent 0, 0, 1 the mask becomes 0, 1, 1, and the last two views stay
            // empty. The lengths entry of such a row is not read.
            const bool missing = values[row] == nullptr || (absent != nullptr && absent[row] != 0);
            (*mask)[row] = missing ? 1 : 0;
            if (!missing)
                (*texts)[row] = lengths != nullptr ? std::string_view(values[row], lengths[row])
                                                   : std::string_view(values[row]);
        }
        // The spans made here point at the heap vectors, whose addresses do not change when the
        // owning pointers are moved into the handle below.
        into.batch.AddText(name, *texts, *mask);
        into.texts.push_back(std::move(texts));
        into.masks.push_back(std::move(mask));
    });
}

quillon_status* quillon_results_new(quillon_results** results) {
    return Guard([&] {
        Need(results, "quillon_results_new", "results") = nullptr;
        *results = new quillon_results();
    });
}

void quillon_results_free(quillon_results* results) {
    delete results;
}

quillon_status* quillon_scorer_score(quillon_scorer* scorer, const quillon_batch* batch,
                                     quillon_results* results) {
    return Guard([&] {
        const char* call = "quillon_scorer_score";
        // Null arguments are caught before Score starts, so such a failure leaves the results
        // untouched.
        Need(scorer, call, "scorer")
            .scorer.Score(Need(batch, call, "batch").batch, Need(results, call, "results").results);
    });
}

// Scores into arrays of the caller as well as the results object. Each array given must have room
// for one entry per row of the batch.
quillon_status* quillon_scorer_score_into(quillon_scorer* scorer, const quillon_batch* batch,
                                          quillon_results* results, double* const* numbers,
                                          size_t number_count, int32_t* category_index,
                                          int64_t* status) {
    return Guard([&] {
        const char* call = "quillon_scorer_score_into";
        const quillon::Batch& cases = Need(batch, call, "batch").batch;
        const std::size_t rows = cases.Rows();
        quillon::ResultSpans into;
        // numbers may be NULL when number_count is 0; otherwise the array and each of its entries
        // must be given.
        double* const* columns = number_count > 0 ? &Need(numbers, call, "numbers") : nullptr;
        for (std::size_t c = 0; c < number_count; ++c)
            into.numbers.emplace_back(&Need(columns[c], call, "an entry of numbers"), rows);
        // Left as an empty span when the caller does not want the indexes. The status array has no
        // such choice and is required, even for a batch without rows.
        if (category_index != nullptr)
            into.categoryIndex = {category_index, rows};
        into.status = {&Need(status, call, "status"), rows};
        Need(scorer, call, "scorer").scorer.Score(cases, Need(results, call, "results").results,
                                                  into);
    });
}

quillon_status* quillon_results_rows(const quillon_results* results, size_t* rows) {
    return Guard([&] {
        const char* call = "quillon_results_rows";
        Need(rows, call, "rows") = Need(results, call, "results").results.Rows();
    });
}

// Lends a pointer to the column's first value; its length is what quillon_results_rows gives. On
// failure *values is NULL.
quillon_status* quillon_results_number(const quillon_results* results, const char* column,
                                       const double** values) {
    return Guard([&] {
        const char* call = "quillon_results_number";
        Need(values, call, "values") = nullptr;
        *values =
            Need(results, call, "results").results.Number(NeedText(column, call, "column")).data();
    });
}

quillon_status* quillon_results_category(const quillon_results* results, size_t row,
                                         const char** category) {
    return Guard([&] {
        const char* call = "quillon_results_category";
        const std::vector<std::string>& categories =
            Need(results, call, "results").results.Categories();
        // The bound is the number of categories held, not the row count, so results that hold none
        // refuse every row.
        NeedIndex(row, categories.size(), call, "row");
        Need(category, call, "category") = categories[row].c_str();
    });
}

quillon_status* quillon_results_category_index(const quillon_results* results,
                                               const int32_t** indexes) {
    return Guard([&] {
        const char* call = "quillon_results_category_index";
        Need(indexes, call, "indexes") =
            Need(results, call, "results").results.CategoryIndex().data();
    });
}

quillon_status* quillon_results_status(const quillon_results* results, const int64_t** codes) {
    return Guard([&] {
        const char* call = "quillon_results_status";
        Need(codes, call, "codes") = Need(results, call, "results").results.Status().data();
    });
}

const char* quillon_status_meaning(int64_t code) {
    return quillon::StatusMeaning(code);
}

// CaseFeeder::SetRow gives such an index for a row as a position among the batch's columns,
// counted from 0, with -1 when no column was invalid.
quillon_status* quillon_results_first_invalid_column(const quillon_results* results,
                                                     const int32_t** columns) {
    return Guard([&] {
        const char* call = "quillon_results_first_invalid_column";
        Need(columns, call, "columns") =
            Need(results, call, "results").results.FirstInvalidColumn().data();
    });
}

quillon_status* quillon_results_tally_count(const quillon_results* results, size_t* count) {
    return Guard([&] {
        const char* call = "quillon_results_tally_count";
        Need(count, call, "count") = Need(results, call, "results").results.Tallies().size();
    });
}

// The index counts tallies, not batch columns. CaseFeeder::Bind makes none for a column the record
// does not know: with columns id, age and income, and id unknown, tally 0 has column 1. A first
// row means something only when its count is above 0.
quillon_status* quillon_results_tally(const quillon_results* results, size_t index,
                                      quillon_column_tally* tally) {
    return Guard([&] {
        const char* call = "quillon_results_tally";
        const std::vector<quillon::Results::ColumnTally>& tallies =
            Need(results, call, "results").results.Tallies();
        NeedIndex(index, tallies.size(), call, "tally");
        const quillon::Results::ColumnTally& each = tallies[index];
        Need(tally, call, "tally") =
            quillon_column_tally{each.column,         each.field.c_str(),    each.absent,
                                 each.invalid,        each.firstAbsentRow,   each.firstInvalidRow};
    });
}

// All three outputs are required. The flags are written as 1 or 0, and why points to text that
// belongs to the model.
quillon_status* quillon_model_uncertainty(const quillon_model* model, int* standard_error,
                                          int* interval, const char** why) {
    return Guard([&] {
        const char* call = "quillon_model_uncertainty";
        const quillon::Uncertainty& shown = Need(model, call, "model").model.GetUncertainty();
        Need(standard_error, call, "standard_error") = shown.standardError ? 1 : 0;
        Need(interval, call, "interval") = shown.interval ? 1 : 0;
        Need(why, call, "why") = shown.whyNoInterval.c_str();
    });
}

quillon_status* quillon_model_reads_column(const quillon_model* model, const char* name,
                                           int* reads) {
    return Guard([&] {
        const char* call = "quillon_model_reads_column";
        const char* column = NeedText(name, call, "name");
        Need(reads, call, "reads") = Need(model, call, "model").model.ReadsColumn(column) ? 1 : 0;
    });
}

quillon_status* quillon_model_first_clash(const quillon_model* model, const char* const* columns,
                                          size_t count, int* found, size_t* first,
                                          size_t* second) {
    return Guard([&] {
        const char* call = "quillon_model_first_clash";
        const quillon::Model& loaded = Need(model, call, "model").model;
        std::vector<std::string> names;
        // With no names the array may be NULL, and the search runs on an empty list.
        if (count > 0)
            Need(columns, call, "columns");
        for (size_t c = 0; c < count; ++c)
            names.emplace_back(NeedText(columns[c], call, "a column name"));
        // The three outputs are bound before the search, so a NULL among them is refused before
        // any is written.
        int& clashed = Need(found, call, "found");
        size_t& earlier = Need(first, call, "first");
        size_t& later = Need(second, call, "second");
        const std::optional<quillon::ColumnClash> clash = loaded.FirstClash(names);
        clashed = clash ? 1 : 0;
        // Without a clash both positions are 0, which is also a valid position, so read them only
        // when found is 1.
        earlier = clash ? clash->first : 0;
        later = clash ? clash->second : 0;
    });
}

quillon_status* quillon_trace_open(const char* path, quillon_trace** trace) {
    return Guard([&] {
        const char* call = "quillon_trace_open";
        const char* file = NeedText(path, call, "path");
        quillon_trace*& out = Need(trace, call, "trace");
        // Cleared first, so that a trace that cannot be opened leaves NULL with the caller.
        out = nullptr;
        out = new quillon_trace(file);
    });
}

// The handle is gone after this call whatever the status says, so a failed close must not be
// repeated. A NULL trace gives an error status.
quillon_status* quillon_trace_close(quillon_trace* trace) {
    // Owned outside Guard, so the trace is destroyed after the status is made, even when Flush
    // throws. Flushing explicitly lets a failure to write reach the caller as a status.
    std::unique_ptr<quillon_trace> closing(trace);
    return Guard([&] { Need(closing.get(), "quillon_trace_close", "trace").trace.Flush(); });
}

} // extern "C"
