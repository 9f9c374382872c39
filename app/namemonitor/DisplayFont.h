#pragma once

#include <wx/string.h>

#include <cstdint>

// The fonts of the instrument's OLED display, as far as names are measured with them.
namespace Display::Font {

struct SGlyph {
    uint8_t m_width; // pixels
};

// The glyphs of the character codes m_first to m_last, one per code.
struct SSpec {
    uint32_t m_first;
    uint32_t m_last;
    const SGlyph* m_glyphs;
};

extern const SSpec Font_vesk8;   // the normal font
extern const SSpec Font_vesk8cp; // the condensed font

// The width of a character in pixels, 0 outside the font's codes.
uint32_t GetCharWidth(wxUniChar c, const SSpec& font);
// The width of the text in pixels; a character outside the font's codes counts 0.
uint32_t GetTextWidth(const wxString& text, const SSpec& font);

} // namespace Display::Font
