#pragma once

#include "app/kbd/KbdTypes.h"
#include "app/kbd/TakeArea.h"
#include "app/kbd/TextMetrics.h"
#include "app/kbd/VisualState.h"
#include "app/kbd/ZoneBorder.h"
#include "lib/widget/Geometry.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include <optional>
#include <wx/string.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class wxDC;
class wxGraphicsContext;
typedef struct _cairo_surface cairo_surface_t;

namespace Kbd {

// The drawing and geometry of the on-screen keyboard and zone map. From the
// key range and a size record it computes the outline of every key, answers
// the hit tests of mouse handling and drag and drop, and paints one frame of a
// visual state into any device context. It never changes the project.
//
// Top to bottom: the take row (from y = 0), the zone header strip, the keys
// (from y0 = take-row height + header height).
class CPainter {
public:
    // Nine points per key: 0 top-left of the upper part, 1 and 2 the inner and
    // outer corner of the left notch, 3 bottom-left, 4 bottom-right, 5 and 6
    // the outer and inner corner of the right notch, 7 top-right of the upper
    // part, 8 the centre of the root circle. Without a notch on a side its two
    // points are equal, at half the key height.
    struct SKeyDim {
        std::array<wxPoint, 9> p{};
    };
    enum EHit : int { kHitExact = 0, kHitNearest = 1, kHitClamp = 2 };
    enum ESelectionCursor : int { kSelectionNone = 0, kSelectionPlus = 1, kSelectionPlusMinus = 2 };
    enum EHeaderFlag : int { kHeaderFlagLeft = 0, kHeaderFlagRight = 1 };

    explicit CPainter(const CStaticKeyboardProps& keyboard);

    // ---- Layout ----
    // Lays the keys out again when the record differs from the current one.
    void SetKbdSize(const SSize& size);
    const SSize& GetKbdSize() const { return m_size; }
    void SetConfig(const SConfig& config) { m_config = config; }
    const SConfig& GetConfig() const { return m_config; }
    // The size record for the available size, scaled so that the white keys
    // are at most a sixth of the application's top-level window high. Always
    // written to size; true (with the panel size written) when it differs from
    // the current record.
    bool CalcPanelSize(const wxSize& available, SSize* size, wxSize* panelSize) const;
    // The same with the top-level window's height given (0: no limit).
    bool CalcPanelSize(const wxSize& available, int topWindowHeight, SSize* size, wxSize* panelSize) const;

    // ---- Coordinates ----
    // Keys outside 0..126 answer for the nearest of them.
    const SKeyDim& GetKeyDim(int key) const { return m_dims[std::clamp(key, 0, kKeyCount - 1)]; }
    int GetKeyLeftX(int key) const { return GetKeyDim(key).p[3].x; }
    int GetKeyRightX(int key) const { return GetKeyDim(key).p[4].x; }
    int GetRootRadius() const { return m_radius; }
    const wxSize& GetFlagSize() const { return m_flagSize; }

    // ---- Hit tests ----
    bool GetKey(const wxPoint& point, EHit mode, int* key) const;
    bool GetHoverKeyRootCircle(const wxPoint& point) const;
    Quarn::Widget::CRect GetHdrRect(int first, int last) const;
    bool GetHoverZoneHeader(const CVisualState& state, int key, Quarn::Widget::CRect& rect) const;
    bool GetFocusedZoneHeader(const CVisualState& state, Quarn::Widget::CRect& rect) const;
    bool GetTakeArea(const CVisualState& state, CTakeArea& area) const;
    ETakeArea GetTakeArea(const CVisualState& state, const wxPoint& point) const;
    int GetTakeSubArea(const CVisualState& state, const wxPoint& point) const;
    void GetTakeVector(const wxRect& rect, const CVisualState& state, std::vector<ETakeArea>& takes) const;
    void GetRootKeyVector(const wxRect& rect, const CVisualState& state, std::vector<int>& keys) const;
    bool GetFocusedZoneBorder(const CVisualState& state, CZoneBorder& border) const;

    // ---- Highlights (stored only; the panel repaints) ----
    void SetZoneHeaderHighlight(int key) { m_headerHighlight = key; }
    void SetFocusedZoneBorderHighlight(EZoneBorder border) { m_borderHighlight = border; }
    void SetHoverKey(int key) { m_hoverKey = key; }
    void SetTakeHighlight(ETakeArea take, bool active);
    void SetSelectionBox(bool shown, const Quarn::Widget::CRect& box);
    void ShowSelectionCursor(ESelectionCursor cursor, const wxPoint& position);

    // ---- Painting ----
    void Paint(const CVisualState& state, wxDC& dc, int width, int height);

private:
    // A range of keys 0..126 to lay out; without one nothing is laid out, hit or painted.
    bool HasRange() const {
        return m_keyboard.lowestKey >= 0 && m_keyboard.lowestKey <= m_keyboard.highestKey &&
               m_keyboard.highestKey < kKeyCount;
    }
    bool IsBlack(int key) const { return m_keyboard.keys[key].type == kKeyBlack; }
    void CalcDim();
    // The black neighbours whose bottom cuts a notch into a white key; -1 for none.
    int GetLeftClippingKey(int key) const;
    int GetRightClippingKey(int key) const;
    int BinarySearchX(int x) const;
    bool AcceptsPoint(int key, const wxPoint& point) const;
    Quarn::Widget::CRect GetTakeRow(const CVisualState::SZone& zone) const;
    bool GetTakeZone(const CVisualState& state, CVisualState::SZone& zone, bool& disabled) const;

    // What one key is painted with; equal looks paint equal pixels.
    struct SKeyLook {
        wxColour fill;
        wxBrushStyle hatch = wxBRUSHSTYLE_SOLID;
        wxColour outline;
        bool circle = false;
        wxPen circlePen;
        wxBrush circleBrush;
        wxString count;
        wxColour countColour;
        int countShift = 0;
        bool operator==(const SKeyLook&) const = default;
    };
    // Everything the key bed (background, keys with their labels and root
    // circles, zone outlines) is painted from.
    struct SKeyBed {
        wxSize panel; // the extent painted
        SSize size;
        int lowest = 0;
        int highest = -1;
        double scale = 1.0;
        wxFont labelFont;
        std::array<wxColour, 4> skin;
        std::vector<SKeyLook> keys;
        std::vector<std::pair<int, int>> zones; // first and last key
        bool operator==(const SKeyBed&) const = default;
    };
    SKeyLook GetKeyLook(const CVisualState& state, int key, bool hoverSuspended) const;
    SKeyBed GetKeyBed(const CVisualState& state) const;
    void Paint_KeyBed(wxDC& dc, SKeyBed bed);
    // Brings m_bedPicture up to date with the bed, painting as little of it as it can.
    void UpdateKeyBedPicture(const wxGraphicsContext& gc, SKeyBed bed);
    // Paints the bed into m_bedPicture: whole without `dirty`, else only the rectangles,
    // over the last picture (copied into a picture of the bed's extent when that differs).
    void Paint_KeyBedPicture(const wxGraphicsContext& gc, SKeyBed bed, const std::vector<wxRect>* dirty);
    // Paints only the keys that reach into `only` when it is given.
    void Paint_KeyBedDirect(wxDC& dc, const SKeyBed& bed, const wxRect* only = nullptr) const;
    // Where the picture of m_bed has to be painted again to show `bed`: the keys
    // whose look changed, or nothing when more than key looks changed.
    std::optional<wxRect> GetChangedKeysRect(const SKeyBed& bed) const;
    wxRect GetKeyRect(int key) const;
    void Paint_Background(wxDC& dc, const wxSize& size) const;
    void Paint_Key(wxDC& dc, int key, const SKeyLook& look) const;
    void Paint_RootCircle(wxDC& dc, int key, const SKeyLook& look) const;
    void Paint_Label(wxDC& dc, const wxString& text, int x, int y) const;
    void Paint_ZoneOutlines(wxDC& dc, const std::vector<std::pair<int, int>>& zones) const;
    void Paint_ZoneOutlines_LeftEdge(wxDC& dc, int key) const;
    void Paint_ZoneHeaders(wxDC& dc, const CVisualState& state) const;
    void Paint_ZoneLabel(wxDC& dc, CTextMetrics::ESlot slot, const CVisualState& state, size_t index,
                         const Quarn::Widget::CRect& header, int selectedCount) const;
    void Paint_HeaderFlag(wxDC& dc, int x, int y, EHeaderFlag side) const;
    void Paint_Takes(wxDC& dc, const CVisualState& state) const;
    void Paint_SelectionCursor(wxDC& dc) const;
    void Paint_PlusIcon(wxDC& dc, int cx, int cy) const;
    void Paint_PlusMinusIcon(wxDC& dc, int cx, int cy) const;
    void Paint_SelectionBox(wxDC& dc) const;

    const CStaticKeyboardProps& m_keyboard;
    std::array<SKeyDim, kKeyCount> m_dims{};
    int m_radius = 0;
    SSize m_size;
    EZoneBorder m_borderHighlight = kBorderNone;
    int m_headerHighlight = -1;
    int m_hoverKey = -1;
    ETakeArea m_takeHighlight = kTakeNone;
    bool m_takeHighlightActive = false;
    bool m_selectionBoxShown = false;
    Quarn::Widget::CRect m_selectionBox;
    ESelectionCursor m_selectionCursor = kSelectionNone;
    wxPoint m_selectionCursorPos{0, 0};
    SConfig m_config;
    wxSize m_flagSize{0, 0};
    wxSize m_panelSize{0, 0};
    int m_flagSide = 20; // header height + 2 x border
    int m_border = 1;    // header border width
    mutable CTextMetrics m_text;
    SKeyBed m_bed; // what m_bedPicture shows
    struct SSurfaceRelease {
        void operator()(cairo_surface_t* surface) const;
    };
    std::unique_ptr<cairo_surface_t, SSurfaceRelease> m_bedPicture;
};

// Paints one take button: its box in the colours of its flags, "Sample n" in the font and the
// enable dot at its right end.
void Paint_Take(wxDC& dc, const wxFont& font, const Quarn::Widget::CRect& rect, int index,
                const CVisualState::STake& take, bool highlighted, bool active, bool inDisabledZone);
// Where in a take button of the rectangle its enable dot lies and its label begins; the label
// ends this far left of the dot at least.
wxRect TakeDot(const wxRect& rect);
int TakeLabelLeft(const wxRect& rect);
inline constexpr int kTakeLabelGap = 3;
// The label of the take of the index, "Sample n".
wxString TakeLabel(int index);
// The font of the labels of a row of count take buttons of the rectangle's size: the skin's, a
// point smaller at a time while the widest label reaches past the gap before the dot.
wxFont TakeLabelFont(wxDC& dc, CTextMetrics& text, const wxRect& rect, int count);

} // namespace Kbd
