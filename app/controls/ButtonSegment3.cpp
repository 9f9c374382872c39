/*
 * Joins three button segments into one control in which at most one is selected. A click on a
 * segment reaches OnBtn, which stores the choice through SetValue and then queues a button event
 * under the control's own id. Calling SetValue directly changes the selection without sending an
 * event.
 */
#include "app/controls/ButtonSegment3.h"

#include "app/controls/Painter.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CButtonSegment, CWidgetBase);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonSegment3, CPnlCustomBase);

wxBEGIN_EVENT_TABLE(CButtonSegment3, CPnlCustomBase)
    EVT_COMMAND_RANGE(CButtonSegment3::kSegmentIdFirst, CButtonSegment3::kSegmentIdFirst + 2, wxEVT_BUTTON,
                      CButtonSegment3::OnBtn) wxEND_EVENT_TABLE()

        bool CButtonSegment::SetSelected(bool selected) {
    // The result tells SetValue whether anything changed, so that only the segments affected are
    // repainted.
    if (selected == m_selected) {
        return false;
    }
    m_selected = selected;
    return true;
}

void CButtonSegment::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    // A disabled segment keeps the colours it was handed, even when selected.
    const SColor& look = m_selected && IsEnabled() ? GetColors(2) : colors;
    const int w = width - 2;
    const int h = height - 2;
    const double radius = GetButtonRadius();
    painter.SetBrush(wxBrush(look.m_body, wxBRUSHSTYLE_SOLID));
    painter.SetPen(wxPen(look.m_edge, 1, wxPENSTYLE_SOLID));
    // The ends that meet a neighbour are squared off, and the edge line inside is hidden.
    const auto hideEdge = [&](int x) {
        painter.SetPen(wxPen(look.m_body, 1, wxPENSTYLE_SOLID));
        painter.DrawLine(x, 2, x, height - 3);
    };
    switch (m_position) {
    case kLeft: {
        painter.DrawRoundedRectangle(1, 1, w, h, radius);
        // With width 60 and radius 5, x0 is 54 and the rectangle covers columns 54 to 60. Its
        // right border falls just outside the window, and hideEdge paints over its left border at
        // 54.
        const int x0 = static_cast<int>((width - 1) - radius);
        painter.DrawRectangle(x0, 1, static_cast<int>(radius + 2), h);
        hideEdge(x0);
        break;
    }
    case kMiddle:
        // The extra pixel pushes the right border out of the window, while the left border at
        // column 0 stays as the dividing line.
        painter.DrawRectangle(0, 1, width + 1, h);
        break;
    case kRight: {
        painter.DrawRoundedRectangle(1, 1, w, h, radius);
        const int x1 = static_cast<int>(radius + 2);
        painter.DrawRectangle(0, 1, x1, h);
        hideEdge(x1 - 1);
        break;
    }
    default:
        break;
    }
    PaintCenteredText(painter, GetWidgetFont(), wxRect(1, 1, w, h), look.m_text, GetText(), 0);
}

CButtonSegment3::CButtonSegment3(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                 long style) {
    Create(parent, id, pos, size, style);
}

bool CButtonSegment3::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
    // Integer division: a width of 100 gives three segments of 33 and leaves one pixel over.
    const wxSize segmentSize(size.x / 3, size.y);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 3; ++i) {
        m_segments[i] =
            new CButtonSegment(this, kSegmentIdFirst + i, wxDefaultPosition, segmentSize, wxNO_BORDER);
        m_segments[i]->SetInitialSize(segmentSize);
        m_segments[i]->SetSegmentPosition(i);
        sizer->Add(m_segments[i], 0, 0, 0);
    }
    SetSizer(sizer);
    Layout();
    // Needs the segments to exist, as it marks the one that matches the stored value.
    SetValue(m_value);
    return true;
}

bool CButtonSegment3::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                    long style) {
    Create(parent, id, pos, size, style);
    return true;
}

void CButtonSegment3::SetValue(EButton value) {
    m_value = value;
    for (int i = 0; i < 3; ++i) {
        if (m_segments[i] && m_segments[i]->SetSelected(i == value)) {
            m_segments[i]->Refresh();
        }
    }
}

void CButtonSegment3::SetText(EButton button, const wxString& text) {
    // The range is tested before the value is used as an index.
    if (button >= kButton0 && button <= kButton2 && m_segments[button]) {
        m_segments[button]->SetText(text);
    }
}

bool CButtonSegment3::Enable(bool enable) {
    bool all = true;
    for (CButtonSegment* segment : m_segments) {
        // Enable is called before the results are combined, so a false from one segment does not
        // keep the others from being switched.
        const bool changed = segment && segment->Enable(enable);
        all = all && changed;
    }
    return all;
}

void CButtonSegment3::SendEvent() {
    auto* event = new wxCommandEvent(wxEVT_BUTTON, GetId());
    event->SetEventObject(this);
    GetEventHandler()->QueueEvent(event);
}

// The value is set before the event is queued, so a receiver reads the new choice. Clicking the
// selected segment sends an event as well. The control's own id must lie outside the segment
// range, or its event would land here again.
void CButtonSegment3::OnBtn(wxCommandEvent& event) {
    const int index = event.GetId() - kSegmentIdFirst;
    SetValue(index >= 0 && index <= 2 ? EButton(index) : kButtonNone);
    SendEvent();
}
