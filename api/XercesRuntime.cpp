/*
 * Ties Xerces' start and stop to an object's lifetime, both under the mutex that document reading
 * shares.
 */
#include "api/XercesRuntime.h"

#include "quillon/quillon.hpp"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

namespace quillon::api {

std::mutex& DocumentReadingMutex() {
    static std::mutex mutex;
    return mutex;
}

XercesUse::XercesUse() {
    // std::mutex is not recursive: a thread already holding it must not create or destroy a
    // XercesUse.
    std::lock_guard lock(DocumentReadingMutex());
    try {
        xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException& e) {
        char* reason = xercesc::XMLString::transcode(e.getMessage());
        std::string message = std::string("the XML parser cannot start: ") +
                              (reason != nullptr ? reason : "unknown reason");
        // The message already holds its own copy of the text, so the buffer can go before the
        // throw.
        xercesc::XMLString::release(&reason);
        throw Error(Error::Kind::InputOutput, 0, message);
    }
}

XercesUse::~XercesUse() {
    std::lock_guard lock(DocumentReadingMutex());
    xercesc::XMLPlatformUtils::Terminate();
}

} // namespace quillon::api
