#pragma once
// A "rows scored" line on stderr, rewritten in place, for a person watching
// a long run on a terminal; silent when stderr is a file or a pipe, unless
// asked for (--progress).

#include <chrono>

namespace quillon::host {

class ProgressLine {
public:
    // Enabled when standard error is a terminal; silent for the first
    // second, so that a short run prints nothing.
    ProgressLine();
    // Forced on or off: when on, shown from the first rows and at the end.
    explicit ProgressLine(bool enabled);
    ~ProgressLine();

    void Update(long rows);

private:
    bool enabled_;
    bool shown_ = false; // the final line is due
    long rows_ = 0;
    std::chrono::steady_clock::time_point last_; // the last redraw
};

} // namespace quillon::host
