#include "cli/ScoringPipeline.h"

#include "cli/CsvReader.h"
#include "cli/HostError.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <sched.h>
#include <thread>

namespace quillon::host {

namespace {

enum class SlotState { Free, ReadAhead, Taken, Done };

// The output of one chunk, from the worker that read and scored it to
// whichever thread writes it.
struct Slot {
    InputChunk input; // the chunk, when read ahead of the workers
    std::string output;
    DeflatedPiece deflated; // the output, for gzip output
    long rows = 0;
    std::exception_ptr error;
    SlotState state = SlotState::Free;
};

// The state every thread of the run shares, under one lock: they meet once
// per chunk, so one lock costs nothing. Each worker reads its own next chunk
// from the source into a buffer of its own, and the worker that finishes the
// next chunk in input order writes it: a reader or a writer thread of its
// own would be one thread more than there are cores, and a preempted one
// holds every worker up. With fewer workers than cores, a thread reads
// ahead of them instead, on a core that would otherwise sit idle.
struct Shared {
    explicit Shared(std::size_t slotCount) : slots(slotCount) {}

    Slot& SlotOf(long chunk) { return slots[static_cast<std::size_t>(chunk) % slots.size()]; }
    // A worker may read: the source is free and the chunk has a slot (no
    // more than slots.size() chunks wait to be written).
    bool MayRead() const { return !reading && read - written < static_cast<long>(slots.size()); }
    bool Finished() const { return stop || (inputEnded && written == read); }
    void WakeEveryone() {
        mayRead.notify_all();
        chunkRead.notify_all();
        chunkDone.notify_all();
    }

    std::mutex lock;
    std::condition_variable mayRead;   // the threads that read wait
    std::condition_variable chunkRead; // workers wait for what is read ahead
    std::condition_variable chunkDone; // the calling thread waits
    std::vector<Slot> slots;
    long read = 0;
    long taken = 0; // chunks read ahead that workers have taken
    long written = 0;
    bool reading = false; // a worker is reading the source
    bool writing = false; // a thread is writing finished chunks
    bool inputEnded = false;
    bool stop = false;
    std::exception_ptr readError;
    std::exception_ptr failure; // the first chunk in input order that failed, or the output
};

// Stops and joins every thread however the run ends.
class ThreadGroup {
public:
    explicit ThreadGroup(Shared& shared) : shared_(shared) {}
    ~ThreadGroup() {
        {
            std::lock_guard<std::mutex> guard(shared_.lock);
            shared_.stop = true;
        }
        shared_.WakeEveryone();
        for (std::thread& thread : threads_)
            thread.join();
    }
    template <typename Body> void Start(Body body) { threads_.emplace_back(std::move(body)); }

private:
    Shared& shared_;
    std::vector<std::thread> threads_;
};

// Puts finished chunks into the output, in input order.
class ChunkWriter {
public:
    ChunkWriter(OutputFile& output, ProgressLine& progress, bool deflated)
        : output_(output), progress_(progress), deflated_(deflated) {}

    // Read once every thread has stopped.
    long Rows() const { return rows_; }

    // Writes the finished chunks that come next in input order, unless
    // another thread is writing them already. A chunk's fault, or the
    // output's, stops the run.
    void WriteFinishedChunks(Shared& shared) {
        std::unique_lock<std::mutex> guard(shared.lock);
        if (shared.writing)
            return; // that thread looks for this chunk before it stops writing
        shared.writing = true;
        while (!shared.stop && shared.SlotOf(shared.written).state == SlotState::Done) {
            Slot& slot = shared.SlotOf(shared.written);
            guard.unlock();
            std::exception_ptr error = slot.error;
            if (!error) {
                try {
                    Write(slot);
                } catch (...) {
                    error = std::current_exception();
                }
            }
            guard.lock();
            if (error) {
                shared.failure = error;
                shared.stop = true;
                break;
            }
            slot.state = SlotState::Free;
            ++shared.written;
            shared.mayRead.notify_one();
        }
        shared.writing = false;
        const bool finished = shared.Finished();
        guard.unlock();
        if (finished)
            shared.WakeEveryone();
    }

private:
    void Write(const Slot& slot) {
        if (deflated_)
            output_.WriteDeflated(slot.deflated);
        else
            output_.Write(slot.output);
        rows_ += slot.rows;
        progress_.Update(rows_);
    }

    OutputFile& output_;
    ProgressLine& progress_;
    const bool deflated_;
    long rows_ = 0; // only the writing thread touches it
};

// Waits until this thread may read the next chunk and takes the source;
// returns the chunk's number, or -1 once the input has ended or the run
// stops.
long ClaimSource(Shared& shared) {
    std::unique_lock<std::mutex> guard(shared.lock);
    shared.mayRead.wait(guard, [&] { return shared.stop || shared.inputEnded || shared.MayRead(); });
    if (shared.stop || shared.inputEnded)
        return -1;
    shared.reading = true;
    return shared.read;
}

// Reads the chunk the source was claimed for into `input` and gives the
// source back; false at the end of the input or when it failed.
bool ReadClaimedChunk(Shared& shared, ChunkSource& source, long chunk, InputChunk& input,
                      SlotState after) {
    // The source is this thread's alone until `reading` is cleared.
    bool more = false;
    std::exception_ptr error;
    try {
        more = source.Next(input);
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> guard(shared.lock);
        shared.reading = false;
        if (more) {
            shared.SlotOf(chunk).state = after;
            ++shared.read;
        } else {
            shared.readError = error;
            shared.inputEnded = true;
        }
    }
    if (!more)
        shared.WakeEveryone();
    return more;
}

// Reads the next chunk into `input`; returns its number, or -1 once the
// input has ended (or failed) or the run stops.
long ReadChunk(Shared& shared, ChunkSource& source, InputChunk& input) {
    const long chunk = ClaimSource(shared);
    if (chunk < 0 || !ReadClaimedChunk(shared, source, chunk, input, SlotState::Taken))
        return -1;
    shared.mayRead.notify_one();
    return chunk;
}

// Ahead of the workers: reads chunks into their slots as long as there is room.
void ReadAhead(Shared& shared, ChunkSource& source) {
    for (long chunk; (chunk = ClaimSource(shared)) >= 0;) {
        if (!ReadClaimedChunk(shared, source, chunk, shared.SlotOf(chunk).input,
                              SlotState::ReadAhead))
            return;
        shared.chunkRead.notify_one();
    }
}

// The next chunk read ahead, swapped into `input` (the slot keeps the
// worker's last buffer for a later chunk); -1 as ReadChunk.
long TakeReadChunk(Shared& shared, InputChunk& input) {
    std::unique_lock<std::mutex> guard(shared.lock);
    shared.chunkRead.wait(
        guard, [&] { return shared.stop || shared.inputEnded || shared.taken < shared.read; });
    if (shared.stop || shared.taken == shared.read)
        return -1;
    const long chunk = shared.taken++;
    Slot& slot = shared.SlotOf(chunk);
    std::swap(input, slot.input);
    slot.state = SlotState::Taken;
    return chunk;
}

std::exception_ptr NamedError(const std::string& file) {
    try {
        throw;
    } catch (const CsvSyntaxError& error) {
        return std::make_exception_ptr(HostError(
            ExitCode::InputOutput, file + ": line " + std::to_string(error.Line()) + ", column " +
                                       std::to_string(error.Column()) + ": " + error.what()));
    } catch (...) {
        return std::current_exception();
    }
}

// `deflater`, when not null: the output is deflated here, a chunk at a
// time, and the writer only joins the pieces. `writer`, when not null: this
// worker writes the chunks it finishes next in input order; else the
// calling thread does. `readAhead`: another thread reads the chunks.
void ScoreChunks(Shared& shared, ChunkSource& source, ChunkWorker& worker,
                 PieceDeflater* deflater, ChunkWriter* writer, bool readAhead) {
    // Kept from chunk to chunk, so that reading allocates nothing and the
    // bytes are still in this core's cache when they are parsed.
    InputChunk input;
    auto next = [&] {
        return readAhead ? TakeReadChunk(shared, input) : ReadChunk(shared, source, input);
    };
    for (long chunk; (chunk = next()) >= 0;) {
        // The slot is this chunk's until it is marked done.
        Slot& slot = shared.SlotOf(chunk);
        slot.output.clear();
        slot.rows = 0;
        slot.error = nullptr;
        try {
            slot.rows = worker.Process(input, slot.output);
            if (deflater)
                deflater->Deflate(slot.output, slot.deflated);
        } catch (...) {
            slot.error = NamedError(source.Name());
        }
        bool inOrder = false;
        {
            std::lock_guard<std::mutex> guard(shared.lock);
            slot.state = SlotState::Done;
            inOrder = chunk == shared.written;
        }
        if (writer)
            writer->WriteFinishedChunks(shared);
        else if (inOrder) // the calling thread waits only for the next chunk in input order
            shared.chunkDone.notify_one();
    }
}

} // namespace

ChunkReading ChunkReadingFor(std::size_t workers) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    std::size_t cores = std::thread::hardware_concurrency();
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        cores = static_cast<std::size_t>(CPU_COUNT(&allowed));
    return workers < cores ? ChunkReading::AheadOfWorkers : ChunkReading::ByWorkers;
}

ScoringPipeline::ScoringPipeline(ChunkSource& source, OutputFile& output, ProgressLine& progress)
    : source_(source), output_(output), progress_(progress) {}

long ScoringPipeline::Run(const std::vector<ChunkWorker*>& workers, ChunkReading reading) {
    // Two chunks per worker keep every worker busy while a chunk is written.
    Shared shared(2 * workers.size() + 2);
    // gzip output: with one worker the calling thread deflates, beside it;
    // with more, each worker deflates its own chunks.
    std::vector<std::unique_ptr<PieceDeflater>> deflaters;
    const bool workersDeflate = output_.Deflates() && workers.size() > 1;
    for (std::size_t i = 0; i < workers.size() && workersDeflate; ++i)
        deflaters.push_back(std::make_unique<PieceDeflater>());
    ChunkWriter writer(output_, progress_, workersDeflate);
    // Deflating a whole stream is slower than scoring it: that is the one
    // case where the calling thread writes, beside the worker.
    const bool callerWrites = output_.Deflates() && !workersDeflate;
    const bool readAhead = reading == ChunkReading::AheadOfWorkers;
    {
        ThreadGroup threads(shared);
        if (readAhead)
            threads.Start([&shared, this] { ReadAhead(shared, source_); });
        for (std::size_t i = 0; i < workers.size(); ++i) {
            PieceDeflater* deflater = deflaters.empty() ? nullptr : deflaters[i].get();
            ChunkWriter* workerWriter = callerWrites ? nullptr : &writer;
            threads.Start([&shared, worker = workers[i], deflater, workerWriter, readAhead, this] {
                ScoreChunks(shared, source_, *worker, deflater, workerWriter, readAhead);
            });
        }
        std::unique_lock<std::mutex> guard(shared.lock);
        for (;;) {
            shared.chunkDone.wait(guard, [&] {
                return shared.Finished() ||
                       (callerWrites && shared.SlotOf(shared.written).state == SlotState::Done);
            });
            if (shared.Finished())
                break;
            guard.unlock();
            writer.WriteFinishedChunks(shared);
            guard.lock();
        }
    }
    if (shared.failure)
        std::rethrow_exception(shared.failure);
    if (shared.readError)
        std::rethrow_exception(shared.readError);
    return writer.Rows();
}

} // namespace quillon::host
