/*
 * Measures text by adding up per-character pixel widths from two constant tables, one for each
 * font. A font specification ties a table to its code range, and the text measurement goes through
 * the character lookup, which checks that range.
 */
#include "app/namemonitor/DisplayFont.h"

#include <iterator>

namespace Display::Font {

namespace {

// Widths of the codes 0x20 to 0x7F, sixteen a row.
const SGlyph kVesk8[] = {
    {4}, {2}, {4}, {6}, {6}, {6}, {6}, {2}, {3}, {3}, {6}, {6}, {3}, {4}, {2}, {4}, //
    {6}, {6}, {6}, {6}, {6}, {6}, {6}, {6}, {6}, {6}, {2}, {3}, {4}, {4}, {4}, {6}, //
    {6}, {6}, {6}, {6}, {6}, {6}, {6}, {6}, {6}, {4}, {6}, {6}, {6}, {6}, {6}, {6}, //
    {6}, {6}, {6}, {6}, {6}, {6}, {6}, {8}, {6}, {6}, {6}, {3}, {5}, {3}, {5}, {7}, //
    {2}, {6}, {6}, {6}, {6}, {6}, {4}, {6}, {6}, {2}, {6}, {6}, {2}, {8}, {6}, {6}, //
    {6}, {6}, {6}, {6}, {4}, {6}, {6}, {6}, {6}, {6}, {6}, {3}, {2}, {4}, {8}, {6}, //
};

// The glyph of 0x7F is 61 pixels wide in this font.
const SGlyph kVesk8cp[] = {
    {3}, {2}, {4}, {6}, {6}, {6}, {6}, {2}, {3}, {3}, {6}, {6}, {3}, {4}, {2}, {4},  //
    {5}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {2}, {3}, {4}, {4}, {4}, {6},  //
    {6}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {4}, {5}, {5}, {5}, {6}, {5}, {5},  //
    {5}, {5}, {5}, {5}, {6}, {5}, {6}, {6}, {6}, {6}, {5}, {3}, {5}, {3}, {5}, {7},  //
    {2}, {5}, {5}, {5}, {5}, {5}, {4}, {5}, {5}, {2}, {5}, {5}, {2}, {6}, {5}, {5},  //
    {5}, {5}, {5}, {5}, {4}, {5}, {6}, {6}, {6}, {5}, {5}, {3}, {2}, {3}, {6}, {61}, //
};

// 0x20 to 0x7F inclusive is 0x60 codes; a table with fewer entries would let the lookup read past
// its end.
static_assert(std::size(kVesk8) == 0x60 && std::size(kVesk8cp) == 0x60);

} // namespace

const SSpec Font_vesk8 = {0x20, 0x7F, kVesk8};
const SSpec Font_vesk8cp = {0x20, 0x7F, kVesk8cp};

// The range test has to come before the subtraction, which would wrap for a code below m_first.
// For 'A', 0x41 - 0x20 = 33 picks the second entry of the third row: 6 pixels in Font_vesk8, 5 in
// Font_vesk8cp.
uint32_t GetCharWidth(wxUniChar c, const SSpec& font) {
    const uint32_t code = c.GetValue();
    return code >= font.m_first && code <= font.m_last ? font.m_glyphs[code - font.m_first].m_width : 0;
}

uint32_t GetTextWidth(const wxString& text, const SSpec& font) {
    uint32_t width = 0;
    for (const wxUniChar c : text)
        width += GetCharWidth(c, font);
    return width;
}

} // namespace Display::Font
