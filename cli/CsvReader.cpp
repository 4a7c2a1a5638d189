#include "cli/CsvReader.h"

#include "cli/LineBreaks.h"
#include "cli/QuoteFreeCsv.h"

#include <new>

namespace quillon::host {

namespace {

// RFC 4180: spaces belong to the field, so libcsv must not trim them.
int NoSpaceIsPadding(unsigned char) {
    return 0;
}

bool IsBlankLine(std::string_view line) {
    return line.empty() || line == "\n" || line == "\r\n" || line == "\r";
}

} // namespace

CsvReader::CsvReader(std::size_t expectedFields, char delimiter)
    : expectedFields_(expectedFields), delimiter_(delimiter) {
    Init();
}

void CsvReader::Init() {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw std::bad_alloc();
    csv_set_space_func(&parser_, NoSpaceIsPadding);
    csv_set_delim(&parser_, static_cast<unsigned char>(delimiter_));
}

CsvReader::~CsvReader() {
    csv_free(&parser_);
}

void CsvReader::Reset() {
    // Drops a half-read row, so that the next block starts clean.
    csv_free(&parser_);
    Init();
    syntaxError_.reset();
    sinkError_ = nullptr;
}

CsvSyntaxError FieldCountError(long line, std::size_t fields, std::size_t expected) {
    const std::size_t column = fields > expected ? expected + 1 : fields + 1;
    return CsvSyntaxError(line, column,
                          "the row has " + std::to_string(fields) + " fields where the header has " +
                              std::to_string(expected));
}

void CsvReader::Parse(std::string_view block, long firstLine, CsvRowSink& sink) {
    if (IsQuoteFree(block, delimiter_))
        SplitQuoteFree(block, firstLine, expectedFields_, delimiter_, sink);
    else
        ParseFully(block, firstLine, sink);
}

void CsvReader::ParseFully(std::string_view block, long firstLine, CsvRowSink& sink) {
    sink_ = &sink;
    line_ = firstLine;
    rowOpen_ = false;
    fieldsInRow_ = 0;
    // One physical line per libcsv call keeps the line number of every fault
    // exact, quoted line breaks included.
    // Without a CR in the block only LF ends a line: one memchr per line.
    const bool anyCr = block.find('\r') != std::string_view::npos;
    while (!block.empty()) {
        std::string_view line = block.substr(0, anyCr ? FirstLineLength(block) : LfLineLength(block));
        ParseLine(line);
        block.remove_prefix(line.size());
        if (EndsWithLineBreak(line))
            ++line_;
    }
    if (csv_fini(&parser_, FieldCallback, RowCallback, this) != 0)
        Fail(rowStartLine_, fieldsInRow_ + 1, "a quoted field is not closed");
    ThrowPending();
}

void CsvReader::ParseLine(std::string_view line) {
    if (!rowOpen_ && !IsBlankLine(line)) {
        rowOpen_ = true;
        rowStartLine_ = line_;
    }
    std::size_t used =
        csv_parse(&parser_, line.data(), line.size(), FieldCallback, RowCallback, this);
    if (used != line.size()) {
        int error = csv_error(&parser_);
        Fail(line_, fieldsInRow_ + 1,
             error == CSV_EPARSE ? "a quote inside an unquoted field, or text after a closing quote"
                                 : csv_strerror(error));
    }
    ThrowPending();
}

void CsvReader::FieldCallback(void* text, std::size_t length, void* self) {
    auto* reader = static_cast<CsvReader*>(self);
    std::size_t column = reader->fieldsInRow_++;
    if (reader->syntaxError_ || reader->sinkError_)
        return;
    if (reader->expectedFields_ != 0 && column >= reader->expectedFields_)
        return; // reported at the row's end
    try {
        reader->sink_->OnField(column, std::string_view(static_cast<const char*>(text), length));
    } catch (...) {
        reader->sinkError_ = std::current_exception();
    }
}

void CsvReader::RowCallback(int, void* self) {
    auto* reader = static_cast<CsvReader*>(self);
    if (!reader->syntaxError_ && !reader->sinkError_)
        reader->EndRow();
    reader->fieldsInRow_ = 0;
    reader->rowOpen_ = false;
}

void CsvReader::EndRow() {
    if (expectedFields_ != 0 && fieldsInRow_ != expectedFields_) {
        const CsvSyntaxError fault = FieldCountError(rowStartLine_, fieldsInRow_, expectedFields_);
        Fail(fault.Line(), fault.Column(), fault.what());
        return;
    }
    try {
        sink_->OnRowEnd(rowStartLine_);
    } catch (...) {
        sinkError_ = std::current_exception();
    }
}

void CsvReader::Fail(long line, std::size_t column, const std::string& what) {
    if (!syntaxError_)
        syntaxError_.emplace(line, column, what);
}

void CsvReader::ThrowPending() {
    if (!syntaxError_ && !sinkError_)
        return;
    std::optional<CsvSyntaxError> syntax = syntaxError_;
    std::exception_ptr sinkError = sinkError_;
    Reset();
    if (sinkError)
        std::rethrow_exception(sinkError);
    throw *syntax;
}

} // namespace quillon::host
