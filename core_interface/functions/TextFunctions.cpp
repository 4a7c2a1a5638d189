// Built-in text functions uppercase, lowercase, substring, trimBlanks,
// concat, replace, matches and formatNumber.
//
// Texts are UTF-8: substring counts characters, not bytes; the letter
// case functions change the ASCII letters only. Patterns are the
// Perl-compatible regular expressions of PCRE2; a pattern that does not
// compile, a text that is not UTF-8 and a match that needs more than
// kMatchLimit steps (a pattern that backtracks without end) make the result
// invalid.

#include "core_interface/functions/BuiltinFunction.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

namespace BuiltinFunctions {
namespace {

using Args = BuiltinFunction::Arguments;
using Missing = BuiltinFunction::MissingInputs;

constexpr std::uint32_t kMatchLimit = 1000000;
constexpr std::uint32_t kHeapLimitKiB = 16384;
constexpr std::size_t kCachedPatterns = 64;

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct ContextDeleter {
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

struct Pattern {
    std::unique_ptr<pcre2_code, CodeDeleter> code;
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> match;
};

// The compiled pattern, cached per thread; null when it does not compile.
const Pattern* compiled(const std::string& pattern) {
    thread_local std::unordered_map<std::string, std::unique_ptr<Pattern>> cache;
    const auto found = cache.find(pattern);
    if (found != cache.end())
        return found->second.get();
    if (cache.size() >= kCachedPatterns)
        cache.clear();
    int error = 0;
    PCRE2_SIZE offset = 0;
    auto entry = std::make_unique<Pattern>();
    entry->code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                    PCRE2_UTF, &error, &offset, nullptr));
    if (entry->code)
        entry->match.reset(pcre2_match_data_create_from_pattern(entry->code.get(), nullptr));
    if (!entry->code || !entry->match)
        entry.reset();
    return cache.emplace(pattern, std::move(entry)).first->second.get();
}

// The limits every match runs under.
pcre2_match_context* limits() {
    thread_local std::unique_ptr<pcre2_match_context, ContextDeleter> context = [] {
        std::unique_ptr<pcre2_match_context, ContextDeleter> made(
            pcre2_match_context_create(nullptr));
        if (made) {
            pcre2_set_match_limit(made.get(), kMatchLimit);
            pcre2_set_heap_limit(made.get(), kHeapLimitKiB);
        }
        return made;
    }();
    return context.get();
}

PCRE2_SPTR subject(const std::string& text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset of character number `characters` (from 0), or the size.
std::size_t offsetOfCharacter(const std::string& text, double characters) {
    std::size_t offset = 0;
    for (double seen = 0; offset < text.size() && seen < characters; ++seen) {
        ++offset;
        while (offset < text.size() && isContinuationByte(text[offset]))
            ++offset;
    }
    return offset;
}

template <char From, char To> FunctionOutcome changeCase(Args arguments, ExpressionValue& result) {
    std::string& text = result.TextBuffer();
    text = arguments[0]->GetString();
    for (char& c : text) {
        if (c >= From && c <= From + 25)
            c = static_cast<char>(c - From + To);
    }
    result.TakeTextBuffer();
    return FunctionOutcome::Value;
}

bool wholeNumber(const ScoreValue& value, double& x) {
    return NumberOf(value, x) && std::isfinite(x) && x == std::floor(x);
}

// substring(input, startPos, length): length characters from startPos,
// which counts from 1; fewer when the text ends first.
FunctionOutcome substring(Args arguments, ExpressionValue& result) {
    double start = 0.0;
    double length = 0.0;
    if (!wholeNumber(*arguments[1], start) || !wholeNumber(*arguments[2], length) || start < 1.0 ||
        length < 0.0)
        return FunctionOutcome::Invalid;
    const std::string text = arguments[0]->GetString();
    const std::size_t begin = offsetOfCharacter(text, start - 1.0);
    const std::size_t end = begin + offsetOfCharacter(text.substr(begin), length);
    result.SetText(std::string_view(text).substr(begin, end - begin));
    return FunctionOutcome::Value;
}

FunctionOutcome trimBlanks(Args arguments, ExpressionValue& result) {
    const std::string text = arguments[0]->GetString();
    constexpr const char* kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) {
        result.SetText("");
        return FunctionOutcome::Value;
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    result.SetText(std::string_view(text).substr(first, last - first + 1));
    return FunctionOutcome::Value;
}

FunctionOutcome concat(Args arguments, ExpressionValue& result) {
    std::string& text = result.TextBuffer();
    text.clear();
    for (const ScoreValue* argument : arguments)
        text += argument->GetString();
    result.TakeTextBuffer();
    return FunctionOutcome::Value;
}

// replace(input, pattern, replacement): every match replaced; $1 and the
// like in the replacement stand for the groups.
FunctionOutcome replace(Args arguments, ExpressionValue& result) {
    const std::string text = arguments[0]->GetString();
    const std::string replacement = arguments[2]->GetString();
    const Pattern* pattern = compiled(arguments[1]->GetString());
    if (pattern == nullptr || limits() == nullptr)
        return FunctionOutcome::Invalid;
    std::string& out = result.TextBuffer();
    out.resize(text.size() + replacement.size() + 16);
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int rc = pcre2_substitute(
            pattern->code.get(), subject(text), text.size(), 0,
            PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, pattern->match.get(),
            limits(), reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
            reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (rc >= 0) {
            out.resize(length);
            result.TakeTextBuffer();
            return FunctionOutcome::Value;
        }
        if (rc != PCRE2_ERROR_NOMEMORY)
            break;
        // length is now the size needed, its terminating zero included.
        out.resize(length);
    }
    return FunctionOutcome::Invalid;
}

// matches(input, pattern): true when the pattern matches a part of input.
FunctionOutcome matches(Args arguments, ExpressionValue& result) {
    const std::string text = arguments[0]->GetString();
    const Pattern* pattern = compiled(arguments[1]->GetString());
    if (pattern == nullptr || limits() == nullptr)
        return FunctionOutcome::Invalid;
    const int rc = pcre2_match(pattern->code.get(), subject(text), text.size(), 0, 0,
                               pattern->match.get(), limits());
    if (rc < 0 && rc != PCRE2_ERROR_NOMATCH)
        return FunctionOutcome::Invalid;
    result.SetBool(rc >= 0);
    return FunctionOutcome::Value;
}

struct NumberFormat {
    std::string prefix;
    std::string conversion; // "%" flags width precision letter
    std::string suffix;
    char letter = 0;
};

// Literal text with "%%" for a percent sign around one conversion
// %[-+ 0#][width][.precision]letter, letter one of d i o u x X f F e E g G;
// width and precision have at most two digits, so a result stays short.
bool parseNumberFormat(const std::string& pattern, NumberFormat& format) {
    std::string* literal = &format.prefix;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            *literal += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            *literal += "%%";
            ++i;
            continue;
        }
        if (format.letter != 0)
            return false;
        std::size_t j = i + 1;
        while (j < pattern.size() &&
               std::string_view("-+ 0#").find(pattern[j]) != std::string::npos)
            ++j;
        const auto digits = [&]() {
            std::size_t count = 0;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
                ++j;
                ++count;
            }
            return count;
        };
        if (digits() > 2)
            return false;
        if (j < pattern.size() && pattern[j] == '.') {
            ++j;
            if (digits() > 2)
                return false;
        }
        if (j >= pattern.size() ||
            std::string_view("diouxXfFeEgG").find(pattern[j]) == std::string::npos)
            return false;
        format.letter = pattern[j];
        format.conversion = pattern.substr(i, j - i + 1);
        literal = &format.suffix;
        i = j;
    }
    return format.letter != 0;
}

bool isIntegerConversion(char letter) {
    return std::string_view("diouxX").find(letter) != std::string::npos;
}

// formatNumber(input, pattern): the number printed as the C printf
// conversion of pattern; an integer conversion takes the number truncated
// toward zero.
FunctionOutcome formatNumber(Args arguments, ExpressionValue& result) {
    double x = 0.0;
    NumberFormat format;
    if (!NumberOf(*arguments[0], x) || !parseNumberFormat(arguments[1]->GetString(), format))
        return FunctionOutcome::Invalid;
    const std::string whole = format.prefix + format.conversion + format.suffix;
    std::array<char, 512> buffer{};
    int written = 0;
    if (isIntegerConversion(format.letter)) {
        // Within the long long range, so that the conversion is defined.
        if (!std::isfinite(x) || std::fabs(x) >= 9.2e18)
            return FunctionOutcome::Invalid;
        std::string integer = whole;
        integer.insert(integer.size() - format.suffix.size() - 1, "ll");
        const long long n = static_cast<long long>(x);
        if (format.letter == 'd' || format.letter == 'i')
            written = std::snprintf(buffer.data(), buffer.size(), integer.c_str(), n);
        else
            written = std::snprintf(buffer.data(), buffer.size(), integer.c_str(),
                                    static_cast<unsigned long long>(n));
    } else {
        written = std::snprintf(buffer.data(), buffer.size(), whole.c_str(), x);
    }
    if (written < 0 || static_cast<std::size_t>(written) >= buffer.size())
        return FunctionOutcome::Invalid;
    result.SetText(std::string_view(buffer.data(), static_cast<std::size_t>(written)));
    return FunctionOutcome::Value;
}

constexpr std::array<BuiltinFunction, 8> kFunctions{{
    {"uppercase", 1, 1, Missing::Propagate, changeCase<'a', 'A'>},
    {"lowercase", 1, 1, Missing::Propagate, changeCase<'A', 'a'>},
    {"substring", 3, 3, Missing::Propagate, substring},
    {"trimBlanks", 1, 1, Missing::Propagate, trimBlanks},
    {"concat", 1, -1, Missing::Propagate, concat},
    {"replace", 3, 3, Missing::Propagate, replace},
    {"matches", 2, 2, Missing::Propagate, matches},
    {"formatNumber", 2, 2, Missing::Propagate, formatNumber},
}};

} // namespace

std::span<const BuiltinFunction> Text() {
    return kFunctions;
}

bool IsPattern(const std::string& pattern) {
    return compiled(pattern) != nullptr;
}

bool IsNumberFormat(const std::string& pattern) {
    NumberFormat format;
    return parseNumberFormat(pattern, format);
}

} // namespace BuiltinFunctions
