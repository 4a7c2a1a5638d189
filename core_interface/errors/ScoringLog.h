#pragma once
// The host's trace log: one shared instance, off until the host gives it a
// level above 0 and a sink. A line is written when its level is at most the
// log's level. Writing is thread-safe: one line at a time reaches the sink.
// Levels used: 1 entry and exit of the readers and failing statuses, 2
// details of reading.

#include <atomic>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>

class ScoringLog {
public:
    using Callback = std::function<void(int level, const std::string& line)>;

    static ScoringLog* GetInstance();

    // 0 turns the log off.
    void SetLevel(int level) { level_.store(level, std::memory_order_relaxed); }
    int GetLevel() const { return level_.load(std::memory_order_relaxed); }
    // Lines go to the stream, one per line with a line end; null removes it.
    // The stream must outlive its use.
    void SetStream(std::ostream* out);
    // Lines go to the callback, without line end; an empty one removes it.
    void SetCallback(Callback callback);
    bool IsEnabled(int level) const;

    // printf-style; the text is cut at 4095 bytes.
    void TraceText(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

private:
    ScoringLog() = default;

    std::atomic<int> level_{0};
    std::atomic<bool> hasSink_{false};
    std::mutex sinkMutex_;
    std::ostream* stream_ = nullptr;
    Callback callback_;
};
