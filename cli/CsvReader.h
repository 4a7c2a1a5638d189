#pragma once
// RFC 4180 rows through libcsv, with the physical line and the column of every
// fault, for blocks of input that start and end at row boundaries.

#include <csv.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillon::host {

// A malformed row: `line` is the physical line (1-based) and `column` the
// CSV column (1-based) where reading stopped.
class CsvSyntaxError : public std::runtime_error {
public:
    CsvSyntaxError(long line, std::size_t column, const std::string& what)
        : std::runtime_error(what), line_(line), column_(column) {}

    long Line() const { return line_; }
    std::size_t Column() const { return column_; }

private:
    long line_;
    std::size_t column_;
};

// The fault of a row with `fields` fields where the header has `expected`,
// at the first extra field or the first one missing.
CsvSyntaxError FieldCountError(long line, std::size_t fields, std::size_t expected);

// Receives the fields of each row as they are read. `text` is valid only
// during the call.
class CsvRowSink {
public:
    virtual ~CsvRowSink() = default;
    virtual void OnField(std::size_t column, std::string_view text) = 0;
    virtual void OnRowEnd(long line) = 0;
};

class CsvReader {
public:
    // expectedFields 0 accepts rows of any width (the header row).
    explicit CsvReader(std::size_t expectedFields = 0, char delimiter = ',');
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Reads every row of `block`, whose first byte is on physical line
    // `firstLine`. The block must end at a row boundary or at the end of the
    // input. Throws CsvSyntaxError. A block without quotes is split by
    // SplitQuoteFree, any other through libcsv (ParseFully); both give the
    // same records.
    void Parse(std::string_view block, long firstLine, CsvRowSink& sink);
    void ParseFully(std::string_view block, long firstLine, CsvRowSink& sink);

private:
    // libcsv is C: nothing may be thrown through it, so the callbacks keep
    // the first fault and Parse throws it once libcsv has returned.
    static void FieldCallback(void* text, std::size_t length, void* self);
    static void RowCallback(int terminator, void* self);
    void ParseLine(std::string_view line);
    void EndRow();
    void Fail(long line, std::size_t column, const std::string& what);
    void ThrowPending();
    void Reset();
    void Init();

    csv_parser parser_{};
    std::size_t expectedFields_;
    char delimiter_;
    CsvRowSink* sink_ = nullptr;
    long line_ = 0;
    long rowStartLine_ = 0;
    bool rowOpen_ = false;
    std::size_t fieldsInRow_ = 0;
    std::optional<CsvSyntaxError> syntaxError_;
    std::exception_ptr sinkError_;
};

} // namespace quillon::host
