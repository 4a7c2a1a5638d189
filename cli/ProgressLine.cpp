#include "cli/ProgressLine.h"

#include <cstdio>
#include <unistd.h>

namespace quillon::host {

namespace {

// Short runs stay silent; a long one is redrawn four times a second.
constexpr std::chrono::seconds kQuietStart(1);
constexpr std::chrono::milliseconds kInterval(250);

} // namespace

ProgressLine::ProgressLine() : ProgressLine(::isatty(STDERR_FILENO) == 1) {
    shown_ = false;
    last_ = std::chrono::steady_clock::now() - kInterval + kQuietStart;
}

ProgressLine::ProgressLine(bool enabled)
    : enabled_(enabled), shown_(enabled), last_(std::chrono::steady_clock::now() - kInterval) {}

ProgressLine::~ProgressLine() {
    if (shown_)
        std::fprintf(stderr, "\rquillon: %ld rows scored\n", rows_);
}

void ProgressLine::Update(long rows) {
    rows_ = rows;
    if (!enabled_)
        return;
    auto now = std::chrono::steady_clock::now();
    if (now - last_ < kInterval)
        return;
    last_ = now;
    shown_ = true;
    std::fprintf(stderr, "\rquillon: %ld rows scored", rows);
    std::fflush(stderr);
}

} // namespace quillon::host
