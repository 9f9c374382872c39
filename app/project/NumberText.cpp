#include "app/project/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace Project::NumberText {

namespace {

// The "C" locale as an object, so conversions never depend on the process locale.
locale_t CLocale() {
    static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return s_locale;
}

// The C library's readers want a terminated text; numbers in files are short,
// so they are copied to the stack and only longer texts to the heap.
template <typename TParse> auto ParseTerminated(std::string_view text, TParse parse) {
    char small[64];
    if (text.size() < sizeof small) {
        std::memcpy(small, text.data(), text.size());
        small[text.size()] = '\0';
        return parse(small);
    }
    const std::string copy(text);
    return parse(copy.c_str());
}

// The numbers the writer makes are read whole by from_chars, faster than the C
// library and with the same value; anything else (signs, blanks, hexadecimal
// digits, numbers out of range, trailing text) goes the C library's way.
template <typename T> bool ReadsWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && ptr == end;
}

wxString ToText(std::string_view ascii) {
    return wxString::FromAscii(ascii.data(), ascii.size());
}

} // namespace

std::string_view FormatInt64(int64_t value, TBuffer& buffer) {
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return {buffer.data(), static_cast<size_t>(end - buffer.data())};
}

std::string_view FormatFixed(double value, TBuffer& buffer, int decimals) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    // Whole numbers, most values of a project, are written as integers with zero decimals.
    if (std::trunc(value) == value && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value)) &&
        decimals >= 0 && decimals < 64) {
        char* end =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<int64_t>(value)).ptr;
        if (decimals > 0) {
            *end++ = '.';
            end = std::fill_n(end, decimals, '0');
        }
        return {buffer.data(), static_cast<size_t>(end - buffer.data())};
    }
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return {buffer.data(), static_cast<size_t>(result.ptr - buffer.data())};
}

wxString FormatInt64(int64_t value) {
    TBuffer buffer;
    return ToText(FormatInt64(value, buffer));
}

wxString FormatFixed(double value, int decimals) {
    TBuffer buffer;
    return ToText(FormatFixed(value, buffer, decimals));
}

int64_t ParseInt64(std::string_view text) {
    int64_t value = 0;
    if (ReadsWhole(text, value))
        return value;
    return ParseTerminated(text, [](const char* c) { return strtoll_l(c, nullptr, 10, CLocale()); });
}

uint32_t ParseUInt32(std::string_view text) {
    uint64_t value = 0;
    if (ReadsWhole(text, value))
        return static_cast<uint32_t>(value);
    return ParseTerminated(
        text, [](const char* c) { return static_cast<uint32_t>(strtoull_l(c, nullptr, 10, CLocale())); });
}

double ParseDouble(std::string_view text) {
    // Ending in a digit keeps infinities and NaNs (whose payloads the readers treat apart) away.
    double value = 0;
    if (!text.empty() && text.back() >= '0' && text.back() <= '9' && ReadsWhole(text, value))
        return value;
    return ParseTerminated(text, [](const char* c) { return strtod_l(c, nullptr, CLocale()); });
}

} // namespace Project::NumberText
