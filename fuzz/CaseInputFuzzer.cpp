// Case input through the host's own reading path (CasesInput with its gzip
// recognition, ChunkSource, the header checks, CsvReader, ScoreWorker) into
// the library's Scorer, over a fixed set of models, one of every family. The first bytes
// choose the model, the chunk and row limits, the delimiter and the
// options; the rest is the cases file.

#include "cli/CasesHeader.h"
#include "cli/CasesInput.h"
#include "cli/ChunkSource.h"
#include "cli/CsvFormat.h"
#include "cli/CsvReader.h"
#include "cli/HostError.h"
#include "cli/ResultCells.h"
#include "cli/ScoreWorker.h"
#include "fuzz/FuzzInput.h"
#include "quillon/quillon.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quillon::host;

constexpr const char* kModels[] = {
    "linear.pmml",
    "general_linear.pmml",
    "multinomial.pmml",
    "conditional_logistic.pmml",
    "binary_logistic.pmml",
    "generalized_poisson_offset.pmml",
    "generalized_probit_binary.pmml",
    "ordinal_logit.pmml",
    "ordinal_generalized_cloglog_offset.pmml",
    "cox_strata.pmml",
    "karst_multinomial.xml",
    "local_transformations.pmml",
};

constexpr std::size_t kChunkBytes[] = {16, 100, 32u << 10};
constexpr std::size_t kMaxRowBytes[] = {64, 4096, 1u << 20};
constexpr char kDelimiters[] = {',', ';', '\t', ','};

// The fixed models, each read once; every input gets a scorer of its own.
struct Models {
    std::vector<quillon::Model> fixed;

    Models() {
        for (const char* name : kModels)
            fixed.push_back(quillon::Model::FromFile(std::string(QUILLON_SOURCE_DIR) +
                                                     "/fuzz/models/" + name));
    }
};

Models& TheModels() {
    static Models* models = new Models; // lives as long as the process
    return *models;
}

// The cases file as a file of its own, opened by name as the host opens it.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : fd_(::memfd_create("cases", MFD_CLOEXEC)) {
        if (fd_ < 0 ||
            ::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            std::perror("memfd");
            std::abort();
        }
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

void ScoreCases(const quillon::Model& model, quillon::fuzz::FuzzInput& in) {
    const std::size_t chunkBytes = kChunkBytes[in.Choice(std::size(kChunkBytes))];
    const std::size_t maxRowBytes = kMaxRowBytes[in.Choice(std::size(kMaxRowBytes))];
    const unsigned options = in.Byte();
    MemoryFile file(in.Rest());
    CasesInput cases(file.Path());
    ChunkSource source(cases.Descriptor(), cases.Name(), chunkBytes, maxRowBytes,
                       cases.TakeAlreadyRead());
    CaseInput input;
    input.file = cases.Name();
    input.delimiter = kDelimiters[options % std::size(kDelimiters)];
    input.header = ReadHeader(source, input.delimiter);
    input.absentTexts = {"NA"};
    input.withInput = (options & 4) != 0;
    input.strict = (options & 8) != 0;
    input.lineEnd = (options & 16) != 0 ? kCrlfLineEnd : kLfLineEnd;

    // The command line refuses a field in two columns before scoring.
    if (model.FirstClash(input.header))
        return;
    const ResultCells cells(model.Outputs());
    ScoreWorker worker(model, {}, input, cells);
    InputChunk chunk;
    std::string output;
    while (source.Next(chunk)) {
        output.clear();
        worker.Process(chunk, output);
    }
    cases.Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Models& models = TheModels();
    quillon::fuzz::FuzzInput in(data, size);
    const quillon::Model& model = models.fixed[in.Choice(static_cast<unsigned>(models.fixed.size()))];
    try {
        ScoreCases(model, in);
    } catch (const CsvSyntaxError&) {
    } catch (const HostError&) {
    }
    return 0;
}
