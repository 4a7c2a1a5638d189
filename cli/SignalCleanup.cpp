#include "cli/SignalCleanup.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace quillon::host {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Read by the handler, so plain storage and a lock-free flag.
char pendingPath[PATH_MAX + 1];
std::atomic<bool> armed{false};

extern "C" void RemoveAndResignal(int signal) {
    if (armed.exchange(false))
        ::unlink(pendingPath);
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallHandlers() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = RemoveAndResignal;
    sigemptyset(&action.sa_mask);
    for (int signal : kStopSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : kStopSignals) {
        struct sigaction previous {};
        ::sigaction(signal, nullptr, &previous);
        // A signal the caller chose to ignore (nohup) stays ignored.
        if (previous.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

void RemoveOnSignal(const char* path) {
    InstallHandlers();
    armed = false;
    std::strncpy(pendingPath, path, PATH_MAX);
    pendingPath[PATH_MAX] = '\0';
    armed = true;
}

void ForgetOnSignal() {
    armed = false;
}

} // namespace quillon::host
