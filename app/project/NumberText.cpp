#include "app/project/NumberText.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace Project::NumberText {

namespace {

// The "C" locale as an object, so conversions never depend on the process locale.
locale_t CLocale() {
    static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return s_locale;
}

std::string Ascii(const wxString& text) {
    return std::string(text.utf8_str());
}

} // namespace

wxString FormatInt64(int64_t value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return wxString::FromAscii(buffer, static_cast<size_t>(end - buffer));
}

wxString FormatFixed(double value, int decimals) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    // The largest double takes 309 digits before the point.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return wxString::FromAscii(buffer, static_cast<size_t>(result.ptr - buffer));
}

int64_t ParseInt64(const wxString& text) {
    const std::string ascii = Ascii(text);
    return strtoll_l(ascii.c_str(), nullptr, 10, CLocale());
}

uint32_t ParseUInt32(const wxString& text) {
    const std::string ascii = Ascii(text);
    return static_cast<uint32_t>(strtoull_l(ascii.c_str(), nullptr, 10, CLocale()));
}

double ParseDouble(const wxString& text) {
    const std::string ascii = Ascii(text);
    return strtod_l(ascii.c_str(), nullptr, CLocale());
}

} // namespace Project::NumberText
