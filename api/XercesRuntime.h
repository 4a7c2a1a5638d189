#pragma once
// Xerces-C++ for the library: started on the first loaded model, stopped
// after the last one is gone, whatever thread loads or frees them.

#include <mutex>

namespace quillon::api {

// One per model document; Xerces counts its own starts and stops, and they
// must not run in two threads at once.
class XercesUse {
public:
    XercesUse();
    ~XercesUse();
    XercesUse(const XercesUse&) = delete;
    XercesUse& operator=(const XercesUse&) = delete;
};

// Held while a document is parsed or translated: the translators report
// through the process-wide trace log, and Xerces starts under it too.
std::mutex& DocumentReadingMutex();

} // namespace quillon::api
