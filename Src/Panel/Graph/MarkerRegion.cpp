/*
 * Answers where a marker's region lies, whether the pointer hits it and what dragging it moves. A
 * region holds just its own look and state and asks its marker for the frame and pixel ranges.
 * Highlighting is shared by the whole program through s_highlightRegion, which has to agree with
 * the flags in the region and its marker.
 */
#include "Src/Panel/Graph/Marker.h"

#include "Src/Panel/Graph/PlotScale.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>

namespace Plot {

// Does not own the region; the region's destructor resets it.
const CMarkerRegion* s_highlightRegion = nullptr;

CMarkerRegion::CMarkerRegion(ERegionType type, CMarker* marker)
    : m_regionType(type), m_marker(marker), m_dir(type == kRegionStart ? kFlagWest : kFlagEast),
      m_font(CSkin::GetFont(kFontSmall)) {}

// Takes the new marker as an argument, because a copied region must point to the marker that now
// holds it, not to the one it came from.
CMarkerRegion::CMarkerRegion(const CMarkerRegion& other, CMarker* marker)
    : m_regionType(other.m_regionType), m_marker(marker), m_enabled(other.m_enabled),
      m_transparent(other.m_transparent), m_highlighted(other.m_highlighted), m_pole(other.m_pole),
      m_dir(other.m_dir), m_style(other.m_style), m_label(other.m_label), m_shadow(other.m_shadow),
      m_flagOffsetY(other.m_flagOffsetY), m_bodyRect{other.m_bodyRect[0], other.m_bodyRect[1]},
      m_dragMode(other.m_dragMode), m_dragEvent(other.m_dragEvent), m_hoverCursor(other.m_hoverCursor),
      m_dragCursor(other.m_dragCursor), m_pen(other.m_pen), m_brush(other.m_brush), m_rop(other.m_rop),
      m_font(other.m_font), m_textSize(other.m_textSize), m_flagSize(other.m_flagSize),
      m_flagRect(other.m_flagRect) {}

CMarkerRegion::~CMarkerRegion() {
    // Without this, the next S_HighlightDisable would write to a destroyed region.
    if (s_highlightRegion == this)
        s_highlightRegion = nullptr;
}

EMarkerType CMarkerRegion::GetMarkerType() const {
    return m_marker->GetType();
}

int CMarkerRegion::GetPxlPosition() const {
    const SPxlRange& pxl = m_marker->GetPxlRange();
    switch (m_regionType) {
    case kRegionStart:
        return pxl.start;
    case kRegionBody:
        // The middle of the body: 100 to 200 gives 150. GetFrmPosition differs here and answers
        // the first frame for a body.
        return (pxl.start + pxl.stop) / 2;
    default:
        return pxl.stop;
    }
}

int CMarkerRegion::GetFrmPosition() const {
    const VAudio::SFrmRange& frm = m_marker->GetFrmRange();
    return m_regionType == kRegionStop ? frm.m_end : frm.m_first;
}

const SPxlRange& CMarkerRegion::GetPxlRange() const {
    return m_marker->GetPxlRange();
}

const VAudio::SFrmRange& CMarkerRegion::GetFrmRange() const {
    return m_marker->GetFrmRange();
}

// The signed distance from the pointer to the dragged point. A body measures from the range's
// start, not from its middle: start 100 and x 130 give 30.
int CMarkerRegion::GetDragOffset(int x) const {
    if (m_regionType == kRegionBody)
        return x - m_marker->GetPxlRange().start;
    return x - GetPxlPosition();
}

int CMarkerRegion::GetPoleWidth() const {
    return (m_pole == kPoleThick || m_pole == kPoleThickToFlag) ? 4 : 1;
}

bool CMarkerRegion::IsVisible() const {
    if (!m_enabled)
        return false;
    const VAudio::SFrmRange& shown = m_marker->GetHost().GetFrmRange();
    if (m_regionType == kRegionBody) {
        const VAudio::SFrmRange& frm = m_marker->GetFrmRange();
        const auto inside = [&shown](int32_t frame) {
            return frame >= shown.m_first && frame <= shown.m_end;
        };
        return inside(frm.m_first) || inside(frm.m_end);
    }
    const int32_t frame = GetFrmPosition();
    // The shown end is exclusive for edges: with 0 to 1000 shown, a flag at 999 is visible and one
    // at 1000 is not.
    return m_style != kFlagNone && frame >= shown.m_first && frame < shown.m_end;
}

wxSize CMarkerRegion::S_FlagSize(const wxSize& textSize) {
    return wxSize(std::max(textSize.x + 8, 30), std::max(textSize.y + 4, 10));
}

void CMarkerRegion::SetLabel(const wxString& label) {
    m_label = label;
    // Text can be measured only on a context with a bitmap selected, and one pixel is enough. The
    // sizes are kept for drawing and hit testing, so labels have to be changed through here.
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(m_font);
    m_textSize = dc.GetTextExtent(label);
    m_flagSize = S_FlagSize(m_textSize);
}

// Writes textSize only for a label flag; for other styles the caller's value stays as it was.
wxSize CMarkerRegion::GetFlagSize(wxSize* textSize) const {
    switch (m_style) {
    case kFlagTriangle:
    case kFlagBox:
        return wxSize(30, 10);
    case kFlagLabel:
        if (textSize)
            *textSize = m_textSize;
        return m_flagSize;
    default:
        return wxSize(0, 0);
    }
}

void CMarkerRegion::HighlightEnable() const {
    if (m_highlighted)
        return;
    // The old highlight goes first. If both regions belong to the same marker, clearing it
    // afterwards would also reset the marker flag just set.
    S_HighlightDisable();
    s_highlightRegion = this;
    m_highlighted = true;
    m_marker->m_highlighted = true;
}

void CMarkerRegion::S_HighlightDisable() {
    if (!s_highlightRegion)
        return;
    s_highlightRegion->m_highlighted = false;
    s_highlightRegion->m_marker->m_highlighted = false;
    s_highlightRegion = nullptr;
}

bool CMarkerRegion::IsHitAt(const CPosition& position, EHitFilter filter) const {
    // A region that is off is never hit.
    if (!m_enabled)
        return false;
    switch (filter) {
    case kHitAny:
        break;
    case kHitDraggable:
        if (!IsDraggable())
            return false;
        break;
    case kHitFixed:
        if (IsDraggable())
            return false;
        break;
    default:
        return false;
    }
    const SPxlRange& pxl = m_marker->GetPxlRange();
    if (m_regionType == kRegionBody) {
        if (m_rop != wxCOPY)
            return false;
        // A ruler body lies outside the strips, hence strip -1. It accepts 5 pixels more on either
        // side, but only within the rectangle stored by the last DrawBody.
        if (CMarker::S_IsBodyInRuler(GetMarkerType()))
            return position.strip == -1 && position.x >= pxl.start - 5 && position.x <= pxl.stop + 5 &&
                   m_bodyRect[0].Contains(position.x, position.y);
        return position.strip >= 0 && position.x >= pxl.start && position.x <= pxl.stop;
    }
    if (position.y < m_flagRect.y)
        return false;
    const double s = S_GetScale();
    const int g = static_cast<int>(5 * s);
    int w = 30;
    if (m_style == kFlagNone || m_style == kFlagLine)
        w = 0;
    else if (m_style == kFlagLabel)
        w = m_flagSize.x;
    const int span = static_cast<int>(w * s);
    const int p = GetPxlPosition();
    const int x = position.x;
    // At flag height the hit zone covers the flag and a small margin beyond the pole. At scale 1,
    // a 30 wide flag with p = 100 is hit from 70 to 104 (west), 85 to 114 (middle) or 95 to 129
    // (east).
    if (position.y < (m_flagRect.y + m_flagRect.height) * s + g) {
        if (m_dir == kFlagWest)
            return x >= p - span && x < p + g;
        if (m_dir == kFlagHere)
            return x >= p - span / 2 && x < p + span / 2;
        if (m_dir == kFlagEast)
            return x >= p - g && x < p + span;
    }
    // Below the flag only the pole counts, with 7.5 pixels either side at scale 1, so 93 to 107
    // for p = 100.
    return p - 1.5 * g <= x && x < p + 1.5 * g;
}

void CMarkerRegion::DragTo(int x) {
    // In marker mode an edge passes itself off as the body, so the whole marker is dragged instead
    // of one end.
    m_marker->Drag(x, m_dragMode == kDragModeMarker ? kRegionBody : m_regionType);
}

CMarkerRegion* CMarkerRegion::Clone() const {
    auto* copy = new CMarker(*m_marker);
    return &copy->Get(m_regionType);
}

// Deletes this region along with its marker, so neither may be used afterwards. Markers held by a
// plot model must not come here, as their unique_ptr would delete them again.
void CMarkerRegion::Destroy() {
    delete m_marker;
}

} // namespace Plot
