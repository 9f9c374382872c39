#pragma once

// The editor's one look: its colours, fonts and mouse cursors, each chosen by a small
// identifier. Colours can be read from program start; fonts and cursors while the
// skin object exists (the application creates it before the main frame).

#include <wx/colour.h>
#include <wx/cursor.h>
#include <wx/font.h>

#include <memory>

enum EColor {
    kColorGrey245 = 0,
    kColorGrey224,
    kColorWidgetBackground,
    kColorSurface0,
    kColorSurface1,
    kColorSurface2,
    kColorSurface3,
    kColorSurface4,
    kColorMarker,
    kColorMarkerRecord,
    kColorKbdFocusHeader,
    kColorKbdSelectHeader,
    kColorKbdFocusWhiteKey,
    kColorKbdFocusBlackKey,
    kColorKbdFocusPen,
    kColorKbdBlueHeader,
    kColorKbdBlueWhiteKey,
    kColorKbdBlueBlackKey,
    kColorKbdBluePen,
    kColorKbdBrownHeader,
    kColorKbdBrownWhiteKey,
    kColorKbdBrownBlackKey,
    kColorKbdBrownPen,
    kColorKbdDisableHeader,
    kColorKbdDisableWhiteKey,
    kColorKbdDisableBlackKey,
    kColorKbdDisablePen,
    kColorGreyDarker,
    kColorGreyLighter,
    kColorKbdMarkerPen,
    kColorKbdMarkerSymbol,
    kColorWhite,
    kColorRed,
    kColorGreyDark,
    kColorBlack,
    kColorGreyMid,
    kColorMapZonePenFocused,
    kColorMapZonePenEnabled,
    kColorMapZonePenFocusedDisabled,
    kColorMapZoneBrushFocused,
    kColorMapZoneBrushEnabled,
    kColorMapZoneBrushFocusedDisabled,
    kColorBlueLight,
    kColorBlueBaby,
    kColorGrey120,
    kColorGrey170,
    kColorGrey100,
    kColorRedDark,
    kColorWhite2,
    kColorGreenMid,
    kColorWidgetEdge,
    kColorWidgetBody,
    kColorWidgetOutline,
    kColorWidgetText,
    kColorWidgetHoverEdge,
    kColorWidgetHoverBody,
    kColorWidgetHoverOutline,
    kColorWidgetHoverText,
    kColorWidgetPressedEdge,
    kColorWidgetPressedBody,
    kColorWidgetPressedOutline,
    kColorWidgetPressedText,
    kColorWidgetDisabledEdge,
    kColorWidgetDisabledBody,
    kColorWidgetDisabledOutline,
    kColorWidgetDisabledText,
    kColorRedLight,
    kColorToolbarGrey,
    kColorMeterLow,
    kColorMeterMid,
    kColorMeterHigh,
};
inline constexpr int kColorCount = 71;

enum EFont {
    kFontSmaller = 0,
    kFontSmall,
    kFontNormal,
    kFontLarge,
    kFontLarger,
};
inline constexpr int kFontCount = 5;

enum ECursor {
    kCursorArrow = 0,
    kCursorArrow1,
    kCursorArrow2,
    kCursorIBeam,
    kCursorSizeWE,
    kCursorSizeNESW,
    kCursorSizeNS,
    kCursorOpenHand,
    kCursorClosedHand,
    kCursorResizeLeftRight,
    kCursorResizeRight,
    kCursorResizeLeft,
    kCursorDragCopy,
    kCursorDragCopy2,
    kCursorNotAllowed,
    kCursorMagnifier,
    kCursorIBeam2,
    kCursorOpenHand2,
    kCursorClosedHand2,
};
inline constexpr int kCursorCount = 19;

class CSkin {
public:
    // Becomes the skin of the program (an earlier one is destroyed) and creates the
    // fonts and cursors.
    CSkin();
    ~CSkin();
    CSkin(const CSkin&) = delete;
    CSkin& operator=(const CSkin&) = delete;

    static CSkin* S_Get();

    static const wxColour& GetColor(EColor color);
    static const wxFont& GetFont(EFont font);
    static const wxCursor& GetCursor(ECursor cursor);

private:
    static std::unique_ptr<CSkin> s_pSelf;
};

namespace Plot::Font {
// The fonts of the waveform plot's grid labels and units.
const wxFont& GetGridFont();
const wxFont& GetUnitFont();
} // namespace Plot::Font
