/*
 * Paints zones as boxes under their keys, with level lines measured against a stored peak.
 * OnSynchronize renews m_globalPeak and requests a repaint; Paint then computes m_levelLines from
 * the height before DrawScale and DrawZone read them. Horizontal positions come from the keyboard
 * panel given to Init, and without it or an open project only the background is filled. A click
 * takes the opposite way, from position to key to enabled zone to the project's focus.
 */
#include "Src/Panel/Keyboard/PnlMapView.h"

#include "Src/Panel/Keyboard/DisplayFont.h"
#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/controls/skin/Skin.h"
#include "app/kbd/KeyScale.h"
#include "app/kbd/KeyboardPanelBase.h"
#include "app/project/Instrument.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <wx/dcclient.h>

#include <algorithm>

using Project::EParamStroke;
using Project::EParamZone;

wxIMPLEMENT_DYNAMIC_CLASS(CPnlMapView, CPnlCustomBase);

namespace {

int ZoneParam(const Project::CZone& zone, EParamZone param) {
    return zone.Get(param).ToInt();
}

double StrokePeak(const Project::CProject& project, const Project::CStroke& stroke) {
    const std::shared_ptr<VAudio::CAStroke> rendering = VAudio::GetStroke(project, stroke);
    // A stroke without a rendering counts as silent, so it neither raises the global peak nor
    // stops the painting.
    return rendering ? rendering->Media_GetMaxMagnitude() : 0.0;
}

wxColour Darker35(const wxColour& colour) {
    const auto darker = [](unsigned char channel) {
        // The clamp matters for dark channels: 200 becomes 165, but 20 would become -15 and wrap
        // to 241 in the cast, turning a dark shade bright.
        return static_cast<unsigned char>(std::max(0, channel - 35));
    };
    return wxColour(darker(colour.Red()), darker(colour.Green()), darker(colour.Blue()));
}

} // namespace

// Asks for the rendering of each enabled stroke in the enabled zones, so the result is stored on
// synchronisation instead of being worked out on each paint.
double Media_GetGlobalPeakLvl(const Project::CProject& project) {
    double peak = 0.0;
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone) {
        if (!(*zone)->Get(EParamZone::m_isEnabled).ToBool())
            continue;
        for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke)
            if ((*stroke)->Get(EParamStroke::m_isEnabled).ToBool())
                peak = std::max(peak, StrokePeak(project, **stroke));
    }
    return peak;
}

CPnlMapView::CPnlMapView() {
    // Paint fills the whole client area itself, so the system's background erase is turned off
    // here and swallowed below to avoid flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_LEFT_DOWN, &CPnlMapView::OnLeftDown, this);
    Bind(wxEVT_PAINT, &CPnlMapView::OnPaint, this);
}

// Delegating to the default constructor puts the bindings in place before the window exists, the
// same order as when a layout default-constructs the view and then calls CreateFromXML.
CPnlMapView::CPnlMapView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CPnlMapView() {
    CreateFromXML(parent, id, pos, size, style);
}

bool CPnlMapView::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                long style) {
    return wxPanel::Create(parent, id, pos, size, style, "panel");
}

void CPnlMapView::OnProjectOpen(const Project::CProject& /*project*/) {}

void CPnlMapView::OnProjectClose(const Project::CProject& /*project*/) {
    DestroyChildren();
}

void CPnlMapView::OnSynchronize(const Project::CProject& project, const Project::CSync& /*sync*/) {
    // Has to precede the repaint, because DrawZone measures each stroke against this value.
    m_globalPeak = Media_GetGlobalPeakLvl(project);
    Refresh();
}

void CPnlMapView::AdjustCells(int height) {
    m_levelLines = Kbd::MapLevelLines(height);
}

void CPnlMapView::OnPaint(wxPaintEvent& /*event*/) {
    wxPaintDC dc(this);
    Paint(dc, GetClientSize());
}

void CPnlMapView::Paint(wxDC& dc, const wxSize& size) {
    const int height = size.y;
    AdjustCells(height);
    dc.SetPen(wxPen(CSkin::GetColor(kColorGrey224)));
    dc.SetBrush(wxBrush(CSkin::GetColor(kColorGrey224)));
    dc.DrawRectangle(0, 0, size.x, height);
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!m_keyboard || !project)
        return;
    // The right edge is pulled in by one pixel so that it falls on the last pixel of the highest
    // key instead of just past it.
    DrawScale(dc, m_keyboard->GetCoord_ZoneBegin(m_keyboard->GetLowestKey()),
              m_keyboard->GetCoord_ZoneEnd(m_keyboard->GetHighestKey()) - 1, height);
    // Zones are drawn from last to first, so where key ranges overlap the zone that comes first in
    // the project ends up on top. Zones rooted at kHoldingKey are left out.
    for (auto zone = project->Zone_CRBegin(); zone != project->Zone_CREnd(); ++zone)
        if ((*zone)->Get(EParamZone::m_isEnabled).ToBool() &&
            ZoneParam(**zone, EParamZone::m_rootKey) != Project::CInstrument::kHoldingKey)
            DrawZone(dc, *project, **zone, height);
}

void CPnlMapView::DrawScale(wxDC& dc, int x0, int x1, int height) const {
    dc.SetPen(wxPen(wxColour(125, 125, 125), 1));
    dc.DrawLine(x0, 1, x1, 1);
    dc.DrawLine(x0, height - 2, x1, height - 2);
    dc.DrawLine(x0, 1, x0, height - 2);
    dc.DrawLine(x1, 1, x1, height - 2);
    for (int y : m_levelLines)
        dc.DrawLine(x0, y, x1, y);

    dc.SetPen(*wxBLACK_PEN);
    Kbd::SelectDisplayFont(
        dc, std::vector<wxString>(Kbd::kMapLevelLabels.begin(), Kbd::kMapLevelLabels.end()), x0 - 2);
    // Lines and labels are paired by index, so kMapLevelLabels must keep the order of m_levelLines
    // and have an entry for each line.
    for (size_t i = 0; i < m_levelLines.size(); ++i) {
        const wxString label = Kbd::kMapLevelLabels[i];
        // Labels end two pixels left of the scale: with x0 at 40, a label 25 wide starts at 13.
        // One wider than the space starts at 0 rather than outside the window.
        dc.DrawText(label, std::max(0, x0 - 2 - dc.GetTextExtent(label).x), m_levelLines[i] - 4);
    }
}

void CPnlMapView::DrawZone(wxDC& dc, const Project::CProject& project, const Project::CZone& zone,
                           int height) const {
    const int x0 = m_keyboard->GetCoord_ZoneBegin(ZoneParam(zone, EParamZone::m_btmNote));
    const int x1 = m_keyboard->GetCoord_ZoneEnd(ZoneParam(zone, EParamZone::m_topNote));
    const int root = ZoneParam(zone, EParamZone::m_rootKey);
    // Stays -1 unless the focused zone has this zone's root key, so in other zones no stroke is
    // drawn as focused.
    int focusedStroke = -1;
    if (project.Focus_IsValid() && ZoneParam(*project.Focus_GetZone(), EParamZone::m_rootKey) == root)
        focusedStroke = project.Focus_GetStrokeId();

    const wxBrush enabledBrush(CSkin::GetColor(kColorMapZoneBrushEnabled));
    // Every stroke draws into the same box, so the zone's last stroke is what stays visible.
    for (auto it = zone.Stroke_CBegin(); it != zone.Stroke_CEnd(); ++it) {
        const Project::CStroke& stroke = **it;
        const bool enabled = project.Stroke_IsEnabled(stroke.GetId());
        wxPen pen(CSkin::GetColor(kColorMapZonePenEnabled), 1);
        wxBrush brush = enabled ? m_keyboard->GetZoneBrush(root) : wxBrush(CSkin::GetColor(kColorGrey224));
        // Focus overrides both pen and brush, the keyboard's zone colour included, with separate
        // colours for a disabled stroke.
        if (stroke.GetId() == focusedStroke) {
            pen = wxPen(CSkin::GetColor(enabled ? kColorMapZonePenFocused : kColorMapZonePenFocusedDisabled),
                        1);
            brush = wxBrush(
                CSkin::GetColor(enabled ? kColorMapZoneBrushFocused : kColorMapZoneBrushFocusedDisabled));
        }
        dc.SetPen(pen);
        dc.SetBrush(brush);
        dc.DrawRectangle(x0, 1, x1 - x0, height - 2);
        // The filled box has covered the lines from DrawScale, so they are drawn again across it
        // in a darker shade of its own fill.
        dc.SetPen(wxPen(Darker35(brush.GetColour()), 1));
        for (int y : m_levelLines)
            dc.DrawLine(x0, y, x1, y);

        const std::optional<double> level =
            Kbd::MapLevel(StrokePeak(project, stroke), m_globalPeak,
                          stroke.Get(EParamStroke::m_gain).GetNumber(), project.GetGain());
        // Without a level the box and its scale lines remain, only the black level line is
        // missing.
        if (!level)
            continue;
        const int y = Kbd::MapLevelToY(*level, height);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(enabledBrush);
        dc.DrawLine(x0, y, x1 - 1, y);
    }
}

void CPnlMapView::OnLeftDown(wxMouseEvent& event) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    int key = -1;
    if (!m_keyboard || !project || !m_keyboard->GetKeyBorder(event.GetPosition(), &key))
        return;
    // Only an enabled zone can take the focus; a click over a key without one leaves the focus as
    // it was.
    if (const Project::CZone* zone = project->Zone_GetFromNote_Enabled(key))
        project->Focus_SetZone(zone->GetId());
}
