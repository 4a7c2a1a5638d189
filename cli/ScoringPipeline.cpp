#include "cli/ScoringPipeline.h"

#include "cli/CsvReader.h"
#include "cli/HostError.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace quillon::host {

namespace {

enum class SlotState { Free, Queued, Done };

struct Slot {
    InputChunk input;
    std::string output;
    DeflatedPiece deflated; // the output, for gzip output
    long rows = 0;
    std::exception_ptr error;
    SlotState state = SlotState::Free;
};

// The state the reader, the workers and the writer share, under one lock:
// they meet once per chunk, so one lock costs nothing. Each kind of thread
// waits on a condition of its own, so that a finished chunk wakes the
// writer alone and a queued one a single worker.
struct Shared {
    explicit Shared(std::size_t slotCount) : slots(slotCount) {}

    Slot& SlotOf(long chunk) { return slots[static_cast<std::size_t>(chunk) % slots.size()]; }
    void WakeEveryone() {
        slotFreed.notify_all();
        chunkQueued.notify_all();
        chunkDone.notify_all();
    }

    std::mutex lock;
    std::condition_variable slotFreed;   // the reader waits
    std::condition_variable chunkQueued; // the workers wait
    std::condition_variable chunkDone;   // the writer waits
    std::vector<Slot> slots;
    std::deque<long> queued;
    long read = 0;
    long written = 0;
    bool inputEnded = false;
    bool stop = false;
    std::exception_ptr readError;
};

// Stops and joins every thread however the writer leaves.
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

void ReadChunks(Shared& shared, ChunkSource& source) {
    for (;;) {
        Slot* slot = nullptr;
        {
            std::unique_lock<std::mutex> guard(shared.lock);
            shared.slotFreed.wait(guard, [&] {
                return shared.stop ||
                       shared.read - shared.written < static_cast<long>(shared.slots.size());
            });
            if (shared.stop)
                return;
            slot = &shared.SlotOf(shared.read);
        }
        // The slot is free: no other thread touches it until it is queued.
        bool more = false;
        std::exception_ptr error;
        try {
            more = source.Next(slot->input);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> guard(shared.lock);
            if (more) {
                slot->state = SlotState::Queued;
                shared.queued.push_back(shared.read++);
            } else {
                shared.readError = error;
                shared.inputEnded = true;
            }
        }
        if (!more) {
            shared.chunkQueued.notify_all();
            shared.chunkDone.notify_all();
            return;
        }
        shared.chunkQueued.notify_one();
    }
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
// time, and the writer only joins the pieces.
void ScoreChunks(Shared& shared, ChunkWorker& worker, const std::string& file,
                 PieceDeflater* deflater) {
    for (;;) {
        Slot* slot = nullptr;
        long chunk = 0;
        {
            std::unique_lock<std::mutex> guard(shared.lock);
            shared.chunkQueued.wait(
                guard, [&] { return shared.stop || !shared.queued.empty() || shared.inputEnded; });
            if (shared.stop || shared.queued.empty())
                return;
            chunk = shared.queued.front();
            slot = &shared.SlotOf(chunk);
            shared.queued.pop_front();
        }
        slot->output.clear();
        slot->rows = 0;
        slot->error = nullptr;
        try {
            slot->rows = worker.Process(slot->input, slot->output);
            if (deflater)
                deflater->Deflate(slot->output, slot->deflated);
        } catch (...) {
            slot->error = NamedError(file);
        }
        bool writerWaits = false;
        {
            std::lock_guard<std::mutex> guard(shared.lock);
            slot->state = SlotState::Done;
            writerWaits = chunk == shared.written;
        }
        // The writer waits only for the next chunk in input order.
        if (writerWaits)
            shared.chunkDone.notify_one();
    }
}

} // namespace

ScoringPipeline::ScoringPipeline(ChunkSource& source, OutputFile& output, ProgressLine& progress)
    : source_(source), output_(output), progress_(progress) {}

long ScoringPipeline::Run(const std::vector<ChunkWorker*>& workers) {
    // Two chunks per worker keep every worker busy while the writer writes.
    Shared shared(2 * workers.size() + 2);
    long rows = 0;
    // gzip output: with one worker the writer deflates, beside it; with
    // more, each worker deflates its own chunks.
    std::vector<std::unique_ptr<PieceDeflater>> deflaters;
    const bool workersDeflate = output_.Deflates() && workers.size() > 1;
    for (std::size_t i = 0; i < workers.size() && workersDeflate; ++i)
        deflaters.push_back(std::make_unique<PieceDeflater>());
    {
        ThreadGroup threads(shared);
        threads.Start([&] { ReadChunks(shared, source_); });
        for (std::size_t i = 0; i < workers.size(); ++i) {
            PieceDeflater* deflater = deflaters.empty() ? nullptr : deflaters[i].get();
            threads.Start([&shared, worker = workers[i], deflater, this] {
                ScoreChunks(shared, *worker, source_.Name(), deflater);
            });
        }
        for (;;) {
            Slot* slot = nullptr;
            {
                std::unique_lock<std::mutex> guard(shared.lock);
                shared.chunkDone.wait(guard, [&] {
                    return shared.SlotOf(shared.written).state == SlotState::Done ||
                           (shared.inputEnded && shared.written == shared.read);
                });
                if (shared.SlotOf(shared.written).state != SlotState::Done)
                    break;
                slot = &shared.SlotOf(shared.written);
            }
            if (slot->error)
                std::rethrow_exception(slot->error);
            if (workersDeflate)
                output_.WriteDeflated(slot->deflated);
            else
                output_.Write(slot->output);
            rows += slot->rows;
            progress_.Update(rows);
            {
                std::lock_guard<std::mutex> guard(shared.lock);
                slot->state = SlotState::Free;
                ++shared.written;
            }
            shared.slotFreed.notify_one();
        }
    }
    if (shared.readError)
        std::rethrow_exception(shared.readError);
    return rows;
}

} // namespace quillon::host
