/*
 * Plots the final gain of each key as a stepped line, composed in a bitmap and copied to the
 * window in one go. Init must run first, since it supplies the mode, the keyboard, the range and
 * the legend's right edge; before that OnPaint draws nothing. Paint fills the background and then
 * calls DrawLegend, DrawGraph and DrawBox, which rely on its check that a keyboard and a project
 * exist. Mouse clicks set the project's focused note.
 */
#include "Src/Panel/Keyboard/PnlNoteAttrGraph.h"

#include "Src/Panel/Keyboard/DisplayFont.h"
#include "app/controls/skin/Skin.h"
#include "app/kbd/KeyScale.h"
#include "app/kbd/KeyboardPanelBase.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CPnlNoteAttrGraph, wxPanel);

CPnlNoteAttrGraph::CPnlNoteAttrGraph() {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPnlNoteAttrGraph::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_LEFT_DOWN, &CPnlNoteAttrGraph::OnMouse, this);
}

CPnlNoteAttrGraph::CPnlNoteAttrGraph(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : CPnlNoteAttrGraph() {
    Create(parent, id, pos, size, style);
}

void CPnlNoteAttrGraph::Init(EMode mode, Kbd::CKeyboardPanelBase* keyboard) {
    m_mode = mode;
    m_keyboard = keyboard;
    m_range = kRangeDb;
    // Computed once from the lowest key's left edge, so a keyboard whose geometry changes needs
    // another Init for the legend to follow.
    m_legendRight = keyboard ? keyboard->GetCoord_ZoneBegin(keyboard->GetLowestKey()) - 2 : 0;
}

void CPnlNoteAttrGraph::OnPaint(wxPaintEvent& /*event*/) {
    // Created even when nothing is drawn: without a paint DC the window would stay invalid on
    // Windows and paint events would keep coming.
    wxPaintDC dc(this);
    if (!IsDrawing())
        return;
    const wxSize size = GetClientSize();
    // A bitmap cannot be created with an empty size, which a collapsed layout can produce.
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap bitmap;
    // The size is in logical units and multiplied by the scale factor, which keeps the lines sharp
    // on high-density displays.
    bitmap.CreateWithDIPSize(size, GetContentScaleFactor());
    {
        // The inner scope ends the memory DC, and with it the bitmap's selection, before the
        // bitmap is drawn to the window.
        wxMemoryDC memory(bitmap);
        Paint(memory, size);
    }
    dc.DrawBitmap(bitmap, 0, 0);
}

void CPnlNoteAttrGraph::Paint(wxDC& dc, const wxSize& size) const {
    dc.SetPen(wxPen(CSkin::GetColor(kColorGrey224)));
    dc.SetBrush(wxBrush(CSkin::GetColor(kColorGrey224)));
    dc.DrawRectangle(0, 0, size.x + 1, size.y + 1);
    if (!IsDrawing() || !m_keyboard || !Project::IProjectOwner::S_GetProject())
        return;
    DrawLegend(dc, size.y);
    DrawGraph(dc, size.y);
    DrawBox(dc, size.y);
}

void CPnlNoteAttrGraph::DrawLegend(wxDC& dc, int height) const {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    const wxString top = wxString::Format("+%d dB", m_range);
    const wxString bottom = wxString::Format("-%d dB", m_range);
    Kbd::SelectDisplayFont(dc, {top, "0 dB", bottom}, m_legendRight);
    const int fontHeight = dc.GetCharHeight();
    const auto label = [&](const wxString& text, int y) {
        dc.DrawText(text, std::max(0, m_legendRight - dc.GetTextExtent(text).x), y);
    };
    label(top, 1);
    // Centres the text on the middle line: at height 50 with a 12-pixel font it starts at 25 - 6 =
    // 19, and the bottom label starts at 38.
    label("0 dB", height / 2 - fontHeight / 2);
    label(bottom, height - fontHeight);
}

void CPnlNoteAttrGraph::DrawGraph(wxDC& dc, int height) const {
    const Project::CProject& project = *Project::IProjectOwner::S_GetProject();
    const int lowest = m_keyboard->GetLowestKey();
    const int highest = m_keyboard->GetHighestKey();
    const int x0 = m_keyboard->GetCoord_ZoneBegin(lowest);
    const int x1 = m_keyboard->GetCoord_ZoneEnd(highest);
    const int middle = height / 2;
    const wxPen grid(wxColour(200, 200, 200), 1);
    const wxPen graph(wxColour(75, 75, 75), 1);
    dc.SetPen(grid);
    dc.DrawLine(x0, middle, x1, middle);

    const std::vector<Kbd::SSegment> segments = Kbd::DivideEvenly(x0, x1, highest - lowest + 1);
    int previousY = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        // Segment i belongs to key lowest + i. With a lowest key of 21, segment 3 is key 24, which
        // divides by 12 and gets a grid line through its middle.
        const int key = lowest + static_cast<int>(i);
        const auto [xs, xe] = segments[i];
        if (key % 12 == 0) {
            dc.SetPen(grid);
            const int xm = xs + (xe - xs) / 2;
            dc.DrawLine(xm, 0, xm, height + 1);
            dc.DrawLine(xs, middle, xe, middle);
        }
        const int y = Kbd::GainToY(project.Note_GetFinalGain(key), m_range, height);
        dc.SetPen(graph);
        dc.DrawLine(xs, y, xe, y);
        // Joins two steps of different height with a vertical line. The first key has no
        // predecessor, so previousY means nothing there.
        if (i > 0 && y != previousY)
            dc.DrawLine(xs, y, xs, previousY);
        previousY = y;
    }
}

void CPnlNoteAttrGraph::DrawBox(wxDC& dc, int height) const {
    const int x0 = m_keyboard->GetCoord_ZoneBegin(m_keyboard->GetLowestKey());
    const int x1 = m_keyboard->GetCoord_ZoneEnd(m_keyboard->GetHighestKey());
    // Drawn last with a transparent brush, so the frame lies over the ends of the graph without
    // hiding it.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(100, 100, 100), 1));
    // A rectangle of width w ends at x0 + w - 1, so the extra pixel puts the right edge exactly on
    // x1.
    dc.DrawRectangle(x0, 0, x1 - x0 + 1, height);
}

void CPnlNoteAttrGraph::OnMouse(wxMouseEvent& event) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!m_keyboard || !project)
        return;
    const int x = event.GetPosition().x;
    for (int key = m_keyboard->GetLowestKey(); key <= m_keyboard->GetHighestKey(); ++key) {
        // Both ends are inclusive and the first match wins, so an x shared by two neighbours goes
        // to the lower key. An x beside the keyboard matches no key and changes nothing.
        if (x >= m_keyboard->GetCoord_ZoneBegin(key) && x <= m_keyboard->GetCoord_ZoneEnd(key)) {
            project->Focus_SetNote(key, Project::EMultiSel::kSingle);
            return;
        }
    }
}
