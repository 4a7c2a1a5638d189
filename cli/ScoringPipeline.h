#pragma once
// Scores a stream of CSV chunks with N workers (one model object each) and
// writes their output in input order. At most a fixed number of chunks is in
// flight, so memory does not grow with the input.

#include "cli/ChunkSource.h"
#include "cli/OutputFile.h"
#include "cli/ProgressLine.h"

#include <string>
#include <vector>

namespace quillon::host {

// Turns one chunk of rows into output rows. One worker is only ever used by
// one thread; it throws on a malformed row.
class ChunkWorker {
public:
    virtual ~ChunkWorker() = default;
    // Appends the output rows to `output`; returns the number of rows.
    virtual long Process(const InputChunk& chunk, std::string& output) = 0;
};

// Who reads the chunks: the workers, in turn, or a thread of its own ahead
// of them. That thread pays only when it has a core to itself; when every
// core has a worker, it would take turns with them and, preempted, hold
// them all up.
enum class ChunkReading { ByWorkers, AheadOfWorkers };

// AheadOfWorkers when the process may run on more processors than there
// are workers.
ChunkReading ChunkReadingFor(std::size_t workers);

class ScoringPipeline {
public:
    ScoringPipeline(ChunkSource& source, OutputFile& output, ProgressLine& progress);

    // Runs every chunk through the workers (one thread each); the worker that
    // finishes the next chunk in input order writes it (for gzip output with
    // one worker, the calling thread does, deflating beside it). Returns the
    // number of rows written. The first fault in input order is thrown once
    // every thread has stopped.
    long Run(const std::vector<ChunkWorker*>& workers, ChunkReading reading);

private:
    ChunkSource& source_;
    OutputFile& output_;
    ProgressLine& progress_;
};

} // namespace quillon::host
