#include "Src/Panel/Graph/Marker.h"

#include "Src/Panel/Graph/PlotColor.h"
#include "app/controls/skin/Colour.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace Plot {

namespace {

constexpr VAudio::SFrmRange kWholeRange{std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max()};

wxPen PenOf(const wxColour& colour) {
    return wxPen(colour, 1, wxPENSTYLE_SOLID);
}

wxBrush BrushOf(const wxColour& colour) {
    return wxBrush(colour, wxBRUSHSTYLE_SOLID);
}

int32_t ClampFrame(int64_t frame, const VAudio::SFrmRange& limit) {
    return static_cast<int32_t>(std::clamp<int64_t>(frame, limit.m_first, limit.m_end));
}

} // namespace

CMarker::CMarker(EMarkerType type, const IHost& host) : m_type(type), m_host(&host), m_limit(kWholeRange) {
    for (ERegionType region : {kRegionStart, kRegionBody, kRegionStop})
        m_regions.push_back(std::make_unique<CMarkerRegion>(region, this));
    Configure();
}

CMarker::CMarker(const CMarker& other)
    : m_type(other.m_type), m_host(other.m_host), m_frm(other.m_frm), m_limit(other.m_limit),
      m_visible(other.m_visible), m_zPos(other.m_zPos), m_pxl(other.m_pxl),
      m_current(static_cast<int>(kRegionStop) + 1), m_highlighted(other.m_highlighted) {
    for (const auto& region : other.m_regions)
        m_regions.push_back(std::make_unique<CMarkerRegion>(*region, this));
}

void CMarker::Configure() {
    // The cross-fade and fade-out lines share their start edge.
    const auto thinLine = [this](const wxString& label) {
        R_Enable(kRegionStart);
        R_Set(PenOf(G_Darker(Color::kMouseShadow, 0.8)), BrushOf(G_Darker(Color::kMouseShadow, 0.6)), wxCOPY);
        R_Set(kFlagWest, kPoleThin, kFlagLine, label);
    };
    const auto rulerBody = [this] {
        R_Enable(kRegionBody);
        R_Set(PenOf(G_Darker(Color::kLoopBody, 0.6)), BrushOf(G_Darker(Color::kLoopBody, 0.6)), wxCOPY);
        R_Set(kDragModeRegion, kCursorOpenHand, kCursorClosedHand, kDragEventNone);
    };
    const auto labelledEdge = [this](ERegionType region, const wxPen& pen, const wxColour& brush,
                                     EFlagDir dir, EFlagPole pole, const wxString& label) {
        R_Enable(region);
        R_Set(pen, BrushOf(brush), wxCOPY);
        R_Set(dir, pole, kFlagLabel, label);
        R_Set(kDragModeRegion, kCursorSizeWE, kCursorSizeWE, kDragEventNone);
    };
    switch (m_type) {
    case kMarkerCursor:
        R_Enable(kRegionBody);
        R_Set(PenOf(Color::kMouseCursor), BrushOf(Color::kMouseCursor), wxINVERT);
        break;
    case kMarkerStart:
        R_Enable(kRegionStart);
        R_Set(Color::kMarkerStartPen(), BrushOf(Color::kMarkerStartBrush), wxCOPY);
        R_Set(kFlagWest, kPoleThin, kFlagTriangle, wxString());
        break;
    case kMarkerStart2nd:
        R_Enable(kRegionStart);
        R_Set(PenOf(Color::kMarkerStart2nd), BrushOf(Color::kMarkerStart2nd), wxCOPY);
        R_Set(kFlagWest, kPoleThin, kFlagBox, wxString());
        break;
    case kMarkerStop:
        R_Enable(kRegionStop);
        R_Set(Color::kMarkerStopPen(), BrushOf(Color::kMarkerStopBrush), wxCOPY);
        R_Set(kFlagEast, kPoleThin, kFlagTriangle, wxString());
        break;
    case kMarkerLoop:
        G_Set(kZFront);
        R_Enable(kRegionBody);
        R_Set(PenOf(Color::kLoopBody), BrushOf(Color::kLoopBody), wxCOPY);
        break;
    case kMarkerLoopXFade:
        G_Set(kZFront);
        thinLine("Thin XFade Line");
        R_Enable(kRegionBody);
        R_Set(PenOf(G_Darker(Color::kLoopBody, 0.6)), BrushOf(G_Darker(Color::kLoopBody, 0.6)), wxCOPY);
        break;
    case kMarkerXFadeLine:
        G_Set(kZFront);
        thinLine("Thin XFade Line");
        break;
    case kMarkerStartFlag:
        labelledEdge(kRegionStart, Color::kMarkerStartPen(), Color::kMarkerStartBrush, kFlagWest, kPoleThin,
                     "START");
        R_Shadow();
        break;
    case kMarkerStartStop:
        labelledEdge(kRegionStart, Color::kMarkerStartPen(), Color::kMarkerStartBrush, kFlagWest, kPoleThin,
                     "START");
        R_Shadow();
        rulerBody();
        labelledEdge(kRegionStop, Color::kMarkerStopPen(), Color::kMarkerStopBrush, kFlagEast, kPoleThin,
                     "STOP");
        R_Shadow();
        break;
    case kMarkerLoopStop:
        G_Set(kZFront);
        labelledEdge(kRegionStart, Color::kLoopBeginFlagPen(), Color::kLoopBody, kFlagWest, kPoleThinToFlag,
                     "LOOP");
        rulerBody();
        labelledEdge(kRegionStop, Color::kLoopBeginFlagPen(), Color::kLoopBody, kFlagEast, kPoleThin, "STOP");
        R_Shadow();
        break;
    case kMarkerFadeOut:
        G_Set(kZFront);
        thinLine("Thin FadeOut Line");
        R_Enable(kRegionBody);
        R_Set(PenOf(G_Darker(Color::kLoopBody, 0.8)), BrushOf(G_Darker(Color::kLoopBody, 0.6)), wxCOPY);
        break;
    case kMarkerStroke:
        G_Set(kZFront);
        R_Enable(kRegionBody);
        break;
    case kMarkerSelection:
        G_Set(kZFront);
        R_Enable(kRegionBody);
        R_Set(PenOf(Color::kSelectionPen), BrushOf(Color::kSelectionBrush), wxCOPY);
        R_Set(kFlagHere, kPoleThin, kFlagNone, "SELECTION");
        R_Set(kDragModeRegion, kCursorIBeam, kCursorIBeam, kDragEventNone);
        R_Enable(kRegionStop);
        R_Set(kFlagWest, kPoleThin, kFlagNone, wxString());
        R_Set(kDragModeRegion, kCursorIBeam, kCursorIBeam, kDragEventNone);
        break;
    }
}

void CMarker::R_Enable(ERegionType region) {
    m_current = region;
    Current().m_enabled = true;
}

void CMarker::R_Set(const wxPen& pen, const wxBrush& brush, wxRasterOperationMode rop) {
    CMarkerRegion& region = Current();
    region.m_pen = pen;
    region.m_brush = brush;
    region.m_rop = rop;
}

void CMarker::R_Set(EFlagDir dir, EFlagPole pole, EFlagStyle style, const wxString& label) {
    CMarkerRegion& region = Current();
    region.m_dir = dir;
    region.m_pole = pole;
    region.m_style = style;
    region.SetLabel(label);
}

void CMarker::R_Set(EDragMode mode, ECursor hover, ECursor drag, EDragEvent event) {
    CMarkerRegion& region = Current();
    region.m_dragMode = mode;
    region.m_hoverCursor = hover;
    region.m_dragCursor = drag;
    region.m_dragEvent = event;
}

void CMarker::R_Shadow() {
    Current().m_shadow = true;
}

void CMarker::SetCustom(const SCustomStyle& style, const SCustomAttr& attr) {
    CMarkerRegion& body = Get(kRegionBody);
    body.m_brush = style.bodyBrush;
    body.m_pen = style.bodyPen;
    m_noteColour = style.noteColour;
    m_takeColour = style.takeColour;
    m_takeFill = style.takeFill;
    m_noteText = attr.noteText;
    m_takeText = attr.takeText;
    m_prio = attr.prio;
    m_enabled = attr.enabled;
    m_selected = attr.selected;
    m_strokeId = attr.strokeId;
}

void CMarker::SetTransparent(bool transparent) {
    for (const auto& region : m_regions)
        region->SetTransparent(transparent);
}

bool CMarker::IsSingle() const {
    return !Get(kRegionBody).IsEnabled() && (Get(kRegionStart).IsEnabled() != Get(kRegionStop).IsEnabled());
}

void CMarker::Render() {
    const VAudio::SFrmRange& shown = m_host->GetFrmRange();
    const int32_t first = shown.m_first;
    const int32_t end = shown.m_end;
    const int32_t s = m_frm.m_first;
    const int32_t e = m_frm.m_end;
    bool visible = s <= e ? (end >= s && first < e) : (end >= e && first < s);
    if (!visible && s != e)
        visible = (Get(kRegionStart).IsEnabled() && first < s && end <= e) ||
                  (Get(kRegionStop).IsEnabled() && first >= s && end > e);
    if (!visible && m_type == kMarkerStartFlag && end < s)
        visible = true;
    m_visible = visible;
    const int a = m_host->Frame2Coord(s);
    const int b = m_host->Frame2Coord(e);
    m_pxl = {std::min(a, b), std::max(a, b)};
}

void CMarker::Drag(int x, ERegionType region) {
    const int64_t f = m_host->Coord2Frame(x);
    int64_t s = m_frm.m_first;
    int64_t e = m_frm.m_end;
    if (region == kRegionStart) {
        if (IsSingle())
            s = e = f;
        else
            s = std::min(f, e);
    } else if (region == kRegionStop) {
        if (IsSingle())
            s = e = f;
        else if (m_type == kMarkerSelection)
            e = f;
        else
            e = std::max(f, s);
    } else {
        const int64_t length = e - s;
        s = f < m_limit.m_first ? m_limit.m_first : std::min<int64_t>(f, m_limit.m_end - length);
        e = s + length;
    }
    m_frm = {ClampFrame(s, m_limit), ClampFrame(e, m_limit)};
    Render();
}

const CMarkerRegion* CMarker::IsHit(const CPosition& position, EHitFilter filter) const {
    std::array<const CMarkerRegion*, 3> order{};
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = m_regions[i].get();
    const auto distance = [&position](const CMarkerRegion* region) {
        return std::abs(position.x - region->GetPxlPosition());
    };
    std::stable_sort(order.begin(), order.end(), [&](const CMarkerRegion* a, const CMarkerRegion* b) {
        const bool aBody = a->GetRegionType() == kRegionBody;
        const bool bBody = b->GetRegionType() == kRegionBody;
        if (aBody != bBody)
            return aBody;
        return distance(a) < distance(b);
    });
    for (const CMarkerRegion* region : order) {
        if (region->IsHitAt(position, filter))
            return region;
    }
    return nullptr;
}

const CMarkerRegion* CMarker::GetClosestRegion(const CPosition& position) const {
    const CMarkerRegion* closest = nullptr;
    int best = 99999;
    for (ERegionType type : {kRegionStart, kRegionStop}) {
        const CMarkerRegion& region = Get(type);
        const int distance = std::abs(position.x - region.GetPxlPosition());
        if (region.IsEnabled() && distance < best) {
            best = distance;
            closest = &region;
        }
    }
    return closest;
}

wxString CMarker::GetTakeShortStr() const {
    return wxString::Format("%s", m_takeText.AfterFirst(' '));
}

bool CMarker::S_SortByZPos(const CMarker* a, const CMarker* b) {
    if (a->m_zPos != b->m_zPos)
        return a->m_zPos < b->m_zPos;
    return a->m_type < b->m_type;
}

bool CMarker::S_SortByPrio(const CMarker* a, const CMarker* b) {
    return a->m_prio > b->m_prio;
}

bool CMarker::S_IsSingle(EMarkerType type) {
    return (type >= 0 && type <= kMarkerStop) || type == kMarkerStartFlag || type > kMarkerSelection;
}

bool CMarker::S_IsRange(EMarkerType type) {
    switch (type) {
    case kMarkerLoop:
    case kMarkerLoopXFade:
    case kMarkerXFadeLine:
    case kMarkerStartStop:
    case kMarkerLoopStop:
    case kMarkerFadeOut:
    case kMarkerStroke:
    case kMarkerSelection:
        return true;
    default:
        return false;
    }
}

bool CMarker::S_IsBodyInRuler(EMarkerType type) {
    switch (type) {
    case kMarkerLoopXFade:
    case kMarkerXFadeLine:
    case kMarkerStartStop:
    case kMarkerLoopStop:
    case kMarkerFadeOut:
        return true;
    default:
        return false;
    }
}

bool CMarker::S_AllowOnlyOne(EMarkerType type) {
    return type != kMarkerStroke;
}

} // namespace Plot
