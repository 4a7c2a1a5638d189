/*
 * Turns UTF-16 into UTF-8 by two routes: transcodeTo narrows pure ASCII itself and passes other
 * text to transcodeWide, which uses the Xerces transcoder made once in the constructor. Xerces
 * must be initialised first, because the constructor calls its global transcoding service.
 */
#include "core_interface/xml/TarnTranscoder.h"

#include <algorithm>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

struct TarnTranscoder::Impl {
    std::unique_ptr<xercesc::XMLTranscoder> utf8;
};

TarnTranscoder::TarnTranscoder(const std::string& encodingName)
    : encodingName_(encodingName), impl_(std::make_unique<Impl>()) {
    xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
    impl_->utf8.reset(xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
        "UTF-8", code, 16 * 1024, xercesc::XMLPlatformUtils::fgMemoryManager));
}

TarnTranscoder::~TarnTranscoder() = default;

std::string TarnTranscoder::transcodeTo(const char16_t* text) const {
    if (text == nullptr || *text == 0)
        return {};
    // ASCII is its own UTF-8: most texts of a model document (names,
    // numbers) need no transcoder and no buffer of its own.
    const std::size_t length = std::char_traits<char16_t>::length(text);
    // One unit from 0x80 up sends the whole text the other way: U+00E9 needs two bytes, so one
    // byte per unit wouldn't hold it.
    if (std::any_of(text, text + length, [](char16_t c) { return c >= 0x80; }))
        return transcodeWide(text);
    std::string ascii(length, '\0');
    std::transform(text, text + length, ascii.begin(),
                   [](char16_t c) { return static_cast<char>(c); });
    return ascii;
}

std::string TarnTranscoder::transcodeWide(const char16_t* text) const {
    xercesc::TranscodeToStr utf8(text, xercesc::XMLString::stringLen(text), impl_->utf8.get());
    // Copies the bytes out, as the buffer dies with `utf8` on return.
    return {reinterpret_cast<const char*>(utf8.str()), utf8.length()};
}
