/*
 * Holds the colours, fonts and cursors that the program draws with and hands them out by
 * identifier. Colours need no skin object, but fonts and cursors exist only from the constructor
 * of CSkin to its destructor. The getters return references into the tables here, so a font or
 * cursor kept beyond the life of the skin must be copied.
 */
#include "app/controls/skin/Skin.h"

#include "app/controls/skin/Palette.h"
#include "app/controls/skin/SystemCursor.h"

#include <wx/gdicmn.h>

#include <array>

namespace {

// The toolkit's stock white, green and red.
const wxColour kStockWhite(255, 255, 255);
const wxColour kStockGreen(0, 255, 0);
const wxColour kStockRed(255, 0, 0);

// By identifier; built on first use, so that colours can be read from any start-up code.
// The meter's factors are single-precision constants, as the look was tuned with them.
const std::array<wxColour, kColorCount>& Colors() {
    // The position in the list is the EColor value, so both must change together. A missing entry
    // would still compile and leave invalid colours at the end. Scaled channels are truncated:
    // (224, 136, 54) times 0.7 gives (156, 95, 37).
    static const std::array<wxColour, kColorCount> s_color = {
        kGrey_245,
        kGrey_224,
        kGrey_224,
        C_kRedVesk,
        C_kGreyDark,
        C_kGreyDarker,
        C_kGreyDark,
        C_kGreyDark2,
        C_kGreyDark,
        C_kRedDark,
        C_kKbdFocusHeader,
        G_Darker(C_kKbdFocusHeader, 0.7),
        C_kKbdFocusWhiteKey,
        G_Darker(C_kGreyMid, 0.9),
        C_kBlack,
        C_kKbdBlueHeader,
        C_kKbdBlueWhiteKey,
        G_Brighter(C_kKbdBlueBlackKey, 1.2),
        C_kKbdBluePen,
        C_kKbdBrownHeader,
        C_kKbdBrownWhiteKey,
        G_Brighter(C_kKbdBrownBlackKey, 1.2),
        C_kKbdBrownPen,
        C_kKbdDisableHeader,
        C_kKbdDisableWhiteKey,
        C_kKbdDisableBlackKey,
        C_kBlack,
        C_kGreyDarker,
        C_kGreyLighter,
        C_kKbdMarkerPen,
        C_kKbdMarkerSymbol,
        C_kWhite,
        C_kRedVesk,
        C_kGreyDark,
        C_kBlack,
        C_kGreyMid,
        kGrey_120,
        kGrey_120,
        kGrey_140,
        kYellowDull,
        kGrey_120,
        kStockWhite,
        kBlueLight,
        kBlueBaby,
        kGrey_120,
        kGrey_170,
        kGrey_100,
        kRedDark,
        kStockWhite,
        kGreenMid,
        C_kGreyMid,
        C_kGreyMid,
        C_kGreyLight,
        C_kGreyLighter,
        C_kGreyLight,
        C_kGreyLight,
        C_kGreyMid,
        C_kGreyMid,
        G_Darker(C_kGreyLight, 0.7),
        G_Darker(C_kGreyLight, 0.7),
        C_kGreyMid,
        C_kGreyMid,
        C_kGreyMid,
        C_kGreyMid,
        C_kGreyDark,
        C_kGreyDark,
        C_kRedLight,
        C_kToolbarGrey,
        G_Darker(kStockGreen, 0.8f),
        C_kOrange,
        G_Darker(kStockRed, 0.6f),
    };
    return s_color;
}

// Pointers, because fonts and cursors can only be made once the toolkit is running; they are empty
// until a skin is built.
std::array<std::unique_ptr<wxFont>, kFontCount> s_font;
std::array<std::unique_ptr<wxCursor>, kCursorCount> s_cursor;

std::unique_ptr<wxFont> ResizedFont(const wxFont& font, int pointDelta) {
    auto result = std::make_unique<wxFont>(font);
    // Changing the size detaches the copy from the shared font data, so the toolkit's stock font
    // keeps its own size.
    result->SetPointSize(font.GetPointSize() + pointDelta);
    return result;
}

std::unique_ptr<wxCursor> Stock(wxStockCursor id) {
    return std::make_unique<wxCursor>(id);
}

// Kept as a plain wxCursor; the virtual destructor of the toolkit's classes makes deleting it
// through that type correct.
std::unique_ptr<wxCursor> System(ESystemCursor id) {
    return std::make_unique<CSystemCursor>(id);
}

} // namespace

// Defined below the two tables, so at program end it is destroyed before them and the destructor
// of CSkin still finds them alive.
std::unique_ptr<CSkin> CSkin::s_pSelf;

CSkin::CSkin() {
    // Must come before the tables are filled: if a skin already exists, this deletes it, and its
    // destructor empties both tables.
    s_pSelf.reset(this);
    const wxFont small = *wxSMALL_FONT;
    const wxFont normal = *wxNORMAL_FONT;
    // In the order of EFont: the small font one point smaller and as it is, then the normal font
    // as it is and 4 and 8 points larger.
    s_font = {ResizedFont(small, -1), ResizedFont(small, 0), ResizedFont(normal, 0), ResizedFont(normal, 4),
              ResizedFont(normal, 8)};
    // In the order of ECursor. Several identifiers share a shape, yet each has a cursor object of
    // its own.
    s_cursor = {Stock(wxCURSOR_ARROW),
                Stock(wxCURSOR_ARROW),
                Stock(wxCURSOR_ARROW),
                Stock(wxCURSOR_IBEAM),
                Stock(wxCURSOR_SIZEWE),
                Stock(wxCURSOR_SIZENESW),
                Stock(wxCURSOR_SIZENS),
                System(kSystemCursorOpenHand),
                System(kSystemCursorClosedHand),
                System(kSystemCursorResizeLeftRight),
                System(kSystemCursorResizeRight),
                System(kSystemCursorResizeLeft),
                System(kSystemCursorDragCopy),
                System(kSystemCursorDragCopy2),
                System(kSystemCursorNotAllowed),
                Stock(wxCURSOR_MAGNIFIER),
                Stock(wxCURSOR_IBEAM),
                System(kSystemCursorOpenHand),
                System(kSystemCursorClosedHand)};
}

// Frees fonts and cursors together with the skin instead of leaving them to the end of the
// program.
CSkin::~CSkin() {
    for (auto& cursor : s_cursor) {
        cursor.reset();
    }
    for (auto& font : s_font) {
        font.reset();
    }
    // When the skin is deleted directly, s_pSelf must let go of it or it would delete it a second
    // time. When a newer skin has taken over, the pointer is left alone.
    if (s_pSelf.get() == this) {
        (void)s_pSelf.release();
    }
}

// Null while no skin exists.
CSkin* CSkin::S_Get() {
    return s_pSelf.get();
}

const wxColour& CSkin::GetColor(EColor color) {
    return Colors().at(color);
}

const wxFont& CSkin::GetFont(EFont font) {
    // The index is checked by at(), the pointer is not: a skin must exist. The same holds for
    // GetCursor.
    return *s_font.at(font);
}

const wxCursor& CSkin::GetCursor(ECursor cursor) {
    return *s_cursor.at(cursor);
}

namespace Plot::Font {

// Asks the skin at each call, so the result belongs to the skin that exists at that moment.
const wxFont& GetGridFont() {
    return CSkin::GetFont(kFontSmall);
}

const wxFont& GetUnitFont() {
    return CSkin::GetFont(kFontSmall);
}

} // namespace Plot::Font
