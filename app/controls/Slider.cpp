/*
 * Holds a value from 0 to a maximum, draws it as a wedge with a handle and turns mouse input into
 * new values. Draw records the size and recomputes the handle's rectangle, and the mouse handlers
 * measure against those, so hit tests follow the last painted picture. Before the first paint the
 * handle's rectangle is empty and a press cannot start a drag. Changes made by the user are queued
 * as wxEVT_SLIDER events.
 */
#include "app/controls/Slider.h"

#include "app/controls/Painter.h"
#include "app/controls/skin/Colour.h"

#include <algorithm>
#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(CSlider, CWidgetBase);

wxBEGIN_EVENT_TABLE(CSlider, CWidgetBase) EVT_MOUSEWHEEL(CSlider::OnMouseWheel) wxEND_EVENT_TABLE()

    CSlider::CSlider(int maxValue)
    : m_maxValue(std::max(maxValue, 1)) {}

void CSlider::SetValue(int value) {
    m_value = std::clamp(value, 0, m_maxValue);
    Refresh();
}

// Columns left of the margin give 0 and those in the right margin the maximum. With a width of
// 150, a margin of 5 and a maximum of 100 the track is 140 pixels, so column 75 gives 70 * 100 /
// 140 = 50; fractions are cut off.
int CSlider::GetHandleValue(int x) const {
    if (x < m_margin) {
        return 0;
    }
    const int track = m_width - 2 * m_margin;
    // Testing the track here also keeps a zero width out of the division below.
    if (x >= m_width - m_margin || track <= 0) {
        return m_maxValue;
    }
    return std::clamp(((x - m_margin) * m_maxValue) / track, 0, m_maxValue);
}

int CSlider::GetHandleX(int value) const {
    // The constructor keeps m_maxValue at 1 or more, so it can be a divisor.
    const float share = static_cast<float>(value) / static_cast<float>(m_maxValue);
    return static_cast<int>(m_margin + (m_width - 2 * m_margin) * share + 0.5);
}

void CSlider::UpdateHandle() {
    const float share = static_cast<float>(m_value) / static_cast<float>(m_maxValue);
    // Measured from the margin, not from the window's edge. A value of 50 out of 100 at width 150
    // gives 70, and the 9 pixel handle then starts at 5 + 70 - 4 = 71, centred on column 75.
    const int centre = static_cast<int>((m_width - 2 * m_margin) * share + 0.5);
    m_handle = wxRect(m_margin + centre - m_handleWidth / 2, m_handleInset, m_handleWidth,
                      m_height - 2 * m_handleInset);
}

void CSlider::SetHighlightHandle(bool highlight) {
    // Motion events arrive in quick succession; without this each one would repaint the slider.
    if (highlight == m_highlight) {
        return;
    }
    m_highlight = highlight;
    // The closed hand stays for the whole drag, even when the pointer slips off the handle.
    if (!m_dragging) {
        SetMouseCursor(highlight ? kCursorOpenHand : kCursorArrow);
    }
    Refresh();
}

void CSlider::EmitEvent(int value) {
    // QueueEvent takes ownership of the event, so it must be on the heap. Listeners run later from
    // the event loop, not inside the mouse handler.
    auto* event = new wxCommandEvent(wxEVT_SLIDER, GetId());
    event->SetInt(value);
    GetEventHandler()->QueueEvent(event);
}

void CSlider::OnMouse(wxMouseEvent& event) {
    // Stored before the base class sees the event, because OnLeftDown is given no position and
    // reads this one.
    m_pointer = event.GetPosition();
    CWidgetBase::OnMouse(event);
}

void CSlider::OnLeave() {
    SetHighlightHandle(false);
}

void CSlider::OnMotion(const wxPoint& pos) {
    SetHighlightHandle(m_handle.Contains(pos));
}

void CSlider::StartDrag() {
    SetMouseCursor(kCursorClosedHand);
    m_dragging = true;
}

void CSlider::OnLeftDown() {
    // Taking hold of the handle changes no value and sends no event; that begins with the first
    // drag movement.
    if (!m_dragging && m_handle.Contains(m_pointer)) {
        StartDrag();
        return;
    }
    m_value = GetHandleValue(m_pointer.x);
    EmitEvent(m_value);
    Refresh();
}

void CSlider::OnDrag(const wxPoint&, const wxPoint& current) {
    // Only a press on the handle starts a drag (in OnLeftDown); a press beside it moves the
    // value there and leaves the drag alone, even once the handle has been repainted under it.
    if (!m_dragging) {
        return;
    }
    m_value = GetHandleValue(current.x);
    EmitEvent(m_value);
    Refresh();
}

void CSlider::OnLeftUp() {
    if (m_dragging) {
        // m_highlight was kept up to date during the drag, so it tells which cursor belongs here
        // now.
        m_dragging = false;
        SetMouseCursor(m_highlight ? kCursorOpenHand : kCursorArrow);
    }
}

void CSlider::OnMouseWheel(wxMouseEvent& event) {
    // The delta is a divisor below.
    if (!IsEnabled() || event.GetWheelDelta() == 0) {
        return;
    }
    const int steps = std::abs(event.GetWheelRotation() / event.GetWheelDelta());
    const int half = static_cast<int>(steps * 0.5);
    // Half the notches, but at least 1: one, two or three notches move the value by 1, and six
    // move it by 3.
    const int count = steps * 0.5 > 1 ? half : 1;
    // A negative rotation raises the value and a positive one lowers it.
    const int value = event.GetWheelRotation() < 0 ? m_value + count : m_value - count;
    m_value = std::clamp(value, 0, m_maxValue);
    EmitEvent(m_value);
}

void CSlider::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    // Hover and pressed look like normal; only disabling changes the colours.
    const SColor& look = GetColorState() == 3 ? colors : GetColors(0);
    // Must come before UpdateHandle, which places the handle from these two fields.
    m_width = width;
    m_height = height;
    UpdateHandle();
    const int m = m_margin;
    const int track = width - 2 * m;
    // At a height of 25 the handle is 23 high and this is 7, so the wedge opens from a point at
    // the left to rows 7 through 18 at the right.
    const int third = m_handle.height / 3;
    const float mid = height * 0.5f + 0.5f;
    const int midY = static_cast<int>(mid);

    const wxColour empty = G_Darker(look.m_body, 0.6);
    painter.SetPen(wxPen(empty, 1, wxPENSTYLE_SOLID));
    painter.SetBrush(wxBrush(empty, wxBRUSHSTYLE_SOLID));
    painter.DrawPolygon({{m, midY}, {width - m, third}, {width - m, height - third}, {m, midY}}, 0, 0,
                        wxWINDING_RULE);

    if (track > 0) {
        // c is the handle's centre column and k half the height of the filled wedge there. At
        // width 150, height 25 and half the maximum, c is 75.5 and k about 3.2.
        const float c = m_handle.x + m_handle.width * 0.5f;
        const float k = (mid - third) / track * c;
        const auto at = [](float value) { return static_cast<int>(value + 0.5f); };
        painter.SetPen(wxPen(look.m_body, 1, wxPENSTYLE_SOLID));
        painter.SetBrush(wxBrush(look.m_body, wxBRUSHSTYLE_SOLID));
        painter.DrawPolygon({{at(m), at(mid)}, {at(c), at(mid + k)}, {at(c), at(mid - k)}, {at(m), at(mid)}},
                            0, 0, wxODDEVEN_RULE);
        painter.SetPen(wxPen(look.m_background, 1, wxPENSTYLE_SOLID));
        // Lines in the background colour cut the wedge into bars one handle width apart, here at
        // columns 14, 23 and so on.
        for (int i = 1; i <= track / m_handleWidth; ++i) {
            painter.DrawLine(i * m_handleWidth + m, 0, i * m_handleWidth + m, height);
        }
    }

    // Drawn last so that the handle lies over the wedge and its dividing lines.
    const wxColour handle = m_highlight || m_dragging ? G_Brighter(look.m_outline, 1.2) : look.m_outline;
    painter.SetPen(wxPen(handle, 1, wxPENSTYLE_SOLID));
    painter.SetBrush(wxBrush(handle, wxBRUSHSTYLE_SOLID));
    painter.DrawRoundedRectangle(m_handle.x, m_handle.y, m_handle.width, m_handle.height, 2);
}
