/*
 * Decodes UTF-8 strictly into wide strings, raises first letters, and reduces accented letters to
 * plain ones. Decoding goes one code point at a time through DecodeOne, which returns a valid
 * value or throws, so a caller never receives a partly decoded string. ToAsciiName builds on
 * FoldAccents, which applies the kFolding table to a copy of the text. No function keeps state
 * between calls.
 */
#include "lib/foundation/util/String.h"

#include <cwctype>
#include <stdexcept>

namespace Quarn::Util::String {

namespace {

// Accented letters in the order they are folded, with their capital and the plain letter.
// The capitals are spelled out: upper-casing depends on the locale.
const struct {
    wchar_t accented;
    wchar_t capital;
    char plain;
} kFolding[] = {
    {0xE2, 0x0C2, 'a'}, {0xE4, 0x0C4, 'a'}, {0xE1, 0x0C1, 'a'}, {0xE0, 0x0C0, 'a'}, {0xF4, 0x0D4, 'o'},
    {0xF6, 0x0D6, 'o'}, {0xF3, 0x0D3, 'o'}, {0xF2, 0x0D2, 'o'}, {0xFB, 0x0DB, 'u'}, {0xFC, 0x0DC, 'u'},
    {0xFA, 0x0DA, 'u'}, {0xF9, 0x0D9, 'u'}, {0xE5, 0x0C5, 'a'}, {0xEA, 0x0CA, 'e'}, {0xEB, 0x0CB, 'e'},
    {0xE9, 0x0C9, 'e'}, {0xE8, 0x0C8, 'e'}, {0xEE, 0x0CE, 'i'}, {0xEF, 0x0CF, 'i'}, {0xED, 0x0CD, 'i'},
    {0xEC, 0x0CC, 'i'}, {0xFF, 0x178, 'y'}, {0xFD, 0x0DD, 'y'},
};

// Being noreturn, it lets DecodeOne leave its length and range unset in the branch for a bad lead
// byte.
[[noreturn]] void Refuse() {
    throw std::range_error("invalid UTF-8 sequence");
}

// Decodes the sequence starting at pos and moves pos past it. Overlong forms,
// surrogates and values above 0x10FFFF are refused like any other bad byte.
char32_t DecodeOne(const std::string& bytes, size_t& pos) {
    const auto lead = static_cast<unsigned char>(bytes[pos++]);
    if (lead < 0x80)
        return lead;
    int trailing;
    char32_t value;
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        trailing = 1, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        trailing = 2, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        trailing = 3, value = lead & 0x07, smallest = 0x10000;
    } else {
        Refuse();
    }
    // Each trailing byte adds six bits: for C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives
    // 0xE9. A sequence cut off by the end of the input is refused before anything is read past it.
    for (int i = 0; i < trailing; ++i) {
        if (pos >= bytes.size())
            Refuse();
        const auto next = static_cast<unsigned char>(bytes[pos++]);
        if ((next & 0xC0) != 0x80)
            Refuse();
        value = (value << 6) | (next & 0x3F);
    }
    // The overlong pair C0 80 decodes to 0, below the 0x80 a two-byte form must reach, and so is
    // refused here.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        Refuse();
    return value;
}

} // namespace

std::wstring ToWideString(const char* text) {
    return ToWideString(std::string(text));
}

std::wstring ToWideString(const std::string& bytes) {
    static_assert(sizeof(wchar_t) == 4, "a wide character must hold every code point");
    std::wstring out;
    // A code point takes at least one byte, so the byte count is room enough.
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();)
        out.push_back(static_cast<wchar_t>(DecodeOne(bytes, pos)));
    return out;
}

wxString ToMixCase(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    bool raise = true;
    for (wxUniChar ch : text) {
        if (raise) {
            out += wxUniChar(static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch.GetValue()))));
            raise = false;
        } else {
            out += ch;
            raise = ch == wxUniChar(' ');
        }
    }
    return out;
}

wxString FoldAccents(const wxString& text) {
    wxString folded = text;
    for (const auto& pair : kFolding) {
        folded.Replace(wxString(pair.accented), wxString(pair.plain));
        folded.Replace(wxString(pair.capital), wxString(pair.plain).Upper());
    }
    return folded;
}

wxString ToAsciiName(const wxString& text) {
    wxString ascii;
    // Folding comes first because accented letters are themselves outside ASCII: "Größe" gives
    // "Gro_e", as ö has a plain letter in the table and ß has none.
    for (const wxUniChar c : FoldAccents(text))
        ascii += c.IsAscii() ? c : wxUniChar('_');
    return ascii;
}

} // namespace Quarn::Util::String
