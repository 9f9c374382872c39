#pragma once

#include "lib/codec/Category.h"
#include "lib/codec/VeskSmp.h"

#include <wx/string.h>

#include <cstdint>

namespace Display::Font {
struct SSpec;
}

// How a sample name looks on the instrument's display: whether it fits, fits only
// compressed, or is cut. Main thread; no state between calls.
namespace NameMonitor {

// Larger is worse.
enum EResult : int32_t {
    kResultOk = 0,
    kResultCompressed = 1, // LCD: no blank left before the category; OLED: only in the condensed font
    kResultTruncated = 2,
    kResultError = 3, // or not checked
};

// The display a name is checked for: 0 and 1 a two-line LCD of 16 characters, 2 a pixel OLED.
enum EProduct : int32_t {
    kProductLCD = 0,
    kProductLCD2 = 1,
    kProductOLED = 2,
};

struct SName {
    wxString m_main;
    wxString m_sub;
    wxString m_aux;
    uint32_t m_revision = 0; // carried along; the check does not use it
    Dufa::VeskSmp::EMainCat m_category = Dufa::VeskSmp::kCatUndefined;
    uint8_t m_subCategory = 0;
};

// One display line as the display shows it, with its result.
struct SDisplay {
    EResult m_result = kResultError;
    wxString m_text;
};

// A colour as red, green and blue; the windows make their own colour of it.
struct SColour {
    uint8_t m_red;
    uint8_t m_green;
    uint8_t m_blue;
    bool operator==(const SColour&) const = default;
};

class CVSMPName;

// Checks the name for the product's display. The first display must be given; the second may be
// null for the OLED, which leaves it empty with result 0, and is the LCD's second line. Any other
// product, or a missing display, gives 3 and changes neither display.
EResult FormatName(EProduct product, const SName& name, SDisplay* first, SDisplay* second);
// The parsed name on the OLED with the category; a name with a sub part gives 3.
EResult ValidateName(const CVSMPName& name, Dufa::VeskSmp::EMainCat category, uint8_t subCategory);
// Drops characters from the end until the text is at most limit pixels wide: 0, or 2 when it cut.
EResult OLEDTruncateName_(const wxString& text, uint32_t limit, const Display::Font::SSpec& font,
                          wxString* out);
// The text cut to at most limit characters: 0, or 2 when it cut; a negative limit gives 3 and
// leaves out untouched.
EResult LCDTruncateName_(const wxString& text, int32_t limit, wxString* out);

// White for 0, orange for 1, red for everything else.
SColour GetTextColor(EResult result);
// "", "Compressed", "Truncated", and "Error" for everything above.
wxString GetResultString(EResult result);

} // namespace NameMonitor
