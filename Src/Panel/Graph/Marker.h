#pragma once

#include "Src/Panel/Graph/PlotHost.h"
#include "app/audio/Types.h"
#include "app/controls/skin/Skin.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/string.h>

#include <memory>
#include <vector>

// The kinds of marker the plot draws over its curves.
enum EMarkerType : int {
    kMarkerCursor = 1,
    kMarkerStart = 2,
    kMarkerStart2nd = 3,
    kMarkerStop = 4,
    kMarkerLoop = 5,
    kMarkerLoopXFade = 6,
    kMarkerXFadeLine = 7,
    kMarkerStartFlag = 8,
    kMarkerStartStop = 9,
    kMarkerLoopStop = 10,
    kMarkerFadeOut = 11,
    kMarkerStroke = 12,
    kMarkerSelection = 13,
};

// How a stroke marker looks (the single-page editor fills it).
struct SCustomStyle {
    const wxBrush& bodyBrush;
    const wxPen& bodyPen;
    const wxColour& noteColour;
    const wxColour& takeColour;
    const wxColour& takeFill;
};

// What a stroke marker shows.
struct SCustomAttr {
    const wxString& noteText;
    const wxString& takeText;
    int prio;
    bool enabled;
    bool selected;
    int strokeId;
};

namespace Plot {

enum ERegionType : int { kRegionStart = 0, kRegionBody = 1, kRegionStop = 2 };
enum EFlagDir : int { kFlagWest = 0, kFlagHere = 1, kFlagEast = 2 };
enum EFlagPole : int { kPoleThin = 0, kPoleThick = 1, kPoleThickToFlag = 2, kPoleThinToFlag = 3 };
enum EFlagStyle : int { kFlagNone = 0, kFlagTriangle = 1, kFlagBox = 2, kFlagLabel = 3, kFlagLine = 4 };
enum EDragMode : int { kDragModeNone = 0, kDragModeRegion = 1, kDragModeMarker = 2 };
enum EColorMode : int { kModeNormal = 0, kModeHighlight = 1, kModeTransparent = 2, kModeHatched = 3 };
enum EZPos : int { kZBack = 0, kZMid = 1, kZFront = 2 };
enum EHitFilter : int { kHitAny = 0, kHitDraggable = 1, kHitFixed = 2 };
// Stored with a region's drag settings; not consulted.
enum EDragEvent : int { kDragEventNone = 0 };

class CMarker;

// One of the three parts of a marker: its start edge, its body or its stop edge.
class CMarkerRegion {
public:
    CMarkerRegion(ERegionType type, CMarker* marker);
    CMarkerRegion(const CMarkerRegion& other, CMarker* marker);
    CMarkerRegion(const CMarkerRegion&) = delete;
    CMarkerRegion& operator=(const CMarkerRegion&) = delete;
    ~CMarkerRegion();

    CMarker* GetMarker() const { return m_marker; }
    EMarkerType GetMarkerType() const;
    ERegionType GetRegionType() const { return m_regionType; }
    int GetPxlPosition() const;
    int GetFrmPosition() const;
    const SPxlRange& GetPxlRange() const;
    const VAudio::SFrmRange& GetFrmRange() const;
    int GetDragOffset(int x) const;
    int GetPoleWidth() const;
    ECursor GetHoverCursor() const { return m_hoverCursor; }
    ECursor GetDragCursor() const { return m_dragCursor; }
    int GetFlagOffsetY() const { return m_flagOffsetY; }
    bool IsEnabled() const { return m_enabled; }
    bool IsDraggable() const { return m_enabled && m_dragMode != kDragModeNone; }
    bool IsVisible() const;
    bool IsHighlighted() const { return m_highlighted; }
    const wxRect& GetFlagRect() const { return m_flagRect; }
    const wxPen& GetPen() const { return m_pen; }
    const wxBrush& GetBrush() const { return m_brush; }
    EFlagStyle GetStyle() const { return m_style; }
    EFlagDir GetDir() const { return m_dir; }
    bool HasShadow() const { return m_shadow; }

    void SetLabel(const wxString& label);
    const wxString& GetLabel() const { return m_label; }
    wxSize GetFlagSize(wxSize* textSize) const;
    // The labelled box of a text of that size: 8 wider and 4 taller, at least 30 by 10.
    static wxSize S_FlagSize(const wxSize& textSize);

    void HighlightEnable() const;
    static void S_HighlightDisable();
    void SetTransparent(bool transparent) const { m_transparent = transparent; }

    bool IsHitAt(const CPosition& position, EHitFilter filter) const;
    void DragTo(int x);
    // A copy of the whole marker, owned by the caller through the returned region.
    CMarkerRegion* Clone() const;
    // Deletes the owning marker (of a clone).
    void Destroy();

    void DrawFlag(wxDC& dc, const wxRect& client, bool highlightAllowed) const;
    void DrawBody(wxDC& dc, unsigned strip, const wxRect& rect, bool highlightAllowed) const;

private:
    friend class CMarker;

    EColorMode GetMode(bool highlightAllowed) const;
    // The box beside the pole's rectangle, kept inside the client.
    void DrawFlagBox(wxDC& dc, const wxRect& rect, bool withText, const wxRect& client) const;
    void DrawFlagTri(wxDC& dc, const wxRect& rect) const;

    ERegionType m_regionType;
    CMarker* m_marker;
    bool m_enabled = false;
    mutable bool m_transparent = false;
    mutable bool m_highlighted = false;
    EFlagPole m_pole = kPoleThin;
    EFlagDir m_dir;
    EFlagStyle m_style = kFlagBox;
    wxString m_label;
    bool m_shadow = false;
    mutable int m_flagOffsetY = 0;
    mutable wxRect m_bodyRect[2];
    EDragMode m_dragMode = kDragModeNone;
    EDragEvent m_dragEvent = kDragEventNone;
    ECursor m_hoverCursor = kCursorArrow;
    ECursor m_dragCursor = kCursorArrow;
    wxPen m_pen;
    wxBrush m_brush;
    wxRasterOperationMode m_rop = wxCOPY;
    wxFont m_font;
    wxSize m_textSize{0, 0};
    wxSize m_flagSize{0, 0};
    mutable wxRect m_flagRect;
};

// The region highlighted in the program, or null.
extern const CMarkerRegion* s_highlightRegion;

// An annotation over the curves: a frame range with a start edge, a body and a
// stop edge, configured once by its type. Positions come from the host.
class CMarker {
public:
    CMarker(EMarkerType type, const IHost& host);
    // Copies the geometry, state and regions; labels, their colours, priority,
    // enabled, selected and stroke id take their defaults.
    CMarker(const CMarker& other);
    CMarker& operator=(const CMarker&) = delete;

    // Configuration of the region addressed last by R_Enable.
    void R_Enable(ERegionType region);
    void R_Set(const wxPen& pen, const wxBrush& brush, wxRasterOperationMode rop);
    void R_Set(EFlagDir dir, EFlagPole pole, EFlagStyle style, const wxString& label);
    void R_Set(EDragMode mode, ECursor hover, ECursor drag, EDragEvent event);
    void R_Shadow();
    void G_Set(EZPos zPos) { m_zPos = zPos; }
    void SetCustom(const SCustomStyle& style, const SCustomAttr& attr);
    void SetTransparent(bool transparent);

    void Render();
    void Drag(int x, ERegionType region);
    const CMarkerRegion* IsHit(const CPosition& position, EHitFilter filter) const;
    const CMarkerRegion* GetClosestRegion(const CPosition& position) const;

    CMarkerRegion& Get(ERegionType region) { return *m_regions[region]; }
    const CMarkerRegion& Get(ERegionType region) const { return *m_regions[region]; }
    EMarkerType GetType() const { return m_type; }
    bool IsOfType(EMarkerType type) const { return m_type == type; }
    EZPos GetZPos() const { return m_zPos; }
    int GetPrio() const { return m_prio; }
    bool IsEnabled() const { return m_enabled; }
    bool IsSelected() const { return m_selected; }
    int GetStrokeId() const { return m_strokeId; }
    bool IsSingle() const;
    bool IsVisible() const { return m_visible; }
    bool IsHighlighted() const { return m_highlighted; }
    const VAudio::SFrmRange& GetFrmRange() const { return m_frm; }
    void SetFrmRange(const VAudio::SFrmRange& range) { m_frm = range; }
    const VAudio::SFrmRange& GetLimit() const { return m_limit; }
    void SetLimit(const VAudio::SFrmRange& limit) { m_limit = limit; }
    const SPxlRange& GetPxlRange() const { return m_pxl; }
    const IHost& GetHost() const { return *m_host; }
    const wxString& GetNoteText() const { return m_noteText; }
    const wxString& GetTakeText() const { return m_takeText; }

    void DrawFlag(wxDC& dc, const wxRect& client) const;
    void DrawBody(wxDC& dc, unsigned strip, const wxRect& rect) const;

    wxRect GetBodyRect(wxDC& dc, const wxRect& strip) const;
    wxRect GetTakeInfoRect(wxDC& dc, const wxRect& strip) const;
    wxRect GetNoteInfoRect(wxDC& dc, const wxRect& strip) const;
    void DrawTakeInfo(wxDC& dc, const wxRect& label) const;
    void DrawNoteInfo(wxDC& dc, const wxRect& label) const;
    wxString GetTakeShortStr() const;

    static bool S_SortByZPos(const CMarker* a, const CMarker* b);
    static bool S_SortByPrio(const CMarker* a, const CMarker* b);
    static bool S_IsSingle(EMarkerType type);
    static bool S_IsRange(EMarkerType type);
    static bool S_IsBodyInRuler(EMarkerType type);
    static bool S_AllowOnlyOne(EMarkerType type);

private:
    friend class CMarkerRegion;

    void Configure();
    CMarkerRegion& Current() { return *m_regions.at(static_cast<size_t>(m_current)); }

    EMarkerType m_type;
    const IHost* m_host;
    std::vector<std::unique_ptr<CMarkerRegion>> m_regions;
    VAudio::SFrmRange m_frm;
    VAudio::SFrmRange m_limit;
    bool m_visible = false;
    EZPos m_zPos = kZBack;
    SPxlRange m_pxl;
    int m_current = 0;
    mutable bool m_highlighted = false;
    wxString m_noteText;
    wxString m_takeText;
    wxColour m_noteColour;
    wxColour m_takeColour;
    wxColour m_takeFill;
    int m_prio = 0;
    bool m_enabled = true;
    bool m_selected = false;
    int m_strokeId = 0;
};

// Selects pen and brush of a region for a colour mode; factor brightens highlights.
void S_SetBrushAndPen(wxDC& dc, const wxBrush& brush, const wxPen& pen, EColorMode mode, double factor);
// Draws a take label boxed in the fill colour; answers whether the text fitted.
bool S_DrawCenteredTake(wxDC& dc, const wxString& text, const wxRect& rect, const wxColour& fill);

} // namespace Plot
