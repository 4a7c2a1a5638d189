/*
 * Filters trace calls by level and sink, formats what passes into a stack buffer and hands it to
 * the stream, the callback or both. The mutex guards both sinks; hasSink_ mirrors them so that
 * IsEnabled needs no lock.
 */
#include "core_interface/errors/ScoringLog.h"

#include <cstdarg>
#include <cstdio>

ScoringLog* ScoringLog::GetInstance() {
    static ScoringLog instance;
    return &instance;
}

void ScoringLog::SetStream(std::ostream* out) {
    std::lock_guard<std::mutex> lock(sinkMutex_);
    stream_ = out;
    hasSink_.store(stream_ != nullptr || static_cast<bool>(callback_));
}

void ScoringLog::SetCallback(Callback callback) {
    std::lock_guard<std::mutex> lock(sinkMutex_);
    callback_ = std::move(callback);
    hasSink_.store(stream_ != nullptr || static_cast<bool>(callback_));
}

bool ScoringLog::IsEnabled(int level) const {
    const int current = GetLevel();
    return current > 0 && level <= current && hasSink_.load();
}

void ScoringLog::TraceText(int level, const char* format, ...) {
    // The cheap test first: a log that is off costs no formatting.
    if (!IsEnabled(level) || format == nullptr)
        return;
    char line[4096];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (written < 0)
        return;
    // Taken after formatting, so threads wait only for output. The callback runs under this lock
    // and must not call SetStream, SetCallback or an enabled TraceText.
    std::lock_guard<std::mutex> lock(sinkMutex_);
    if (stream_)
        *stream_ << line << std::endl;
    if (callback_)
        callback_(level, line);
}
