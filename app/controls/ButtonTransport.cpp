/*
 * Paints three transport controls from state held in the widgets. For play and record the owner
 * pushes the state in through setters, which repaint; the record lamp also flips by timer while
 * armed. The volume control works the other way round: clicks and wheel turns queue a request, and
 * the owner's SetVolume answer brings the repaint.
 */
#include "app/controls/ButtonTransport.h"

#include "app/controls/Painter.h"
#include "app/controls/skin/Colour.h"

#include <algorithm>
#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(CButtonPlay, CWidgetBase);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonRecord, CWidgetBase);
wxIMPLEMENT_DYNAMIC_CLASS(CButtonVolume, CWidgetBase);

// Takes timer events of any id; OnTimer sorts out its own by address.
wxBEGIN_EVENT_TABLE(CButtonRecord, CWidgetBase) EVT_TIMER(wxID_ANY, CButtonRecord::OnTimer)
    wxEND_EVENT_TABLE()

        wxBEGIN_EVENT_TABLE(CButtonVolume, CWidgetBase) EVT_MOUSEWHEEL(CButtonVolume::OnMouseWheel)
            wxEND_EVENT_TABLE()

                const wxString CButtonVolume::s_kVolumeEventString = "_btn_volume_hack_";

void CButtonPlay::SetPlaying(bool playing) {
    m_playing = playing;
    Refresh();
}

void CButtonPlay::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    PaintBody(painter, colors.m_body, colors.m_edge, 1, 1, width - 2, height - 2, GetButtonRadius());
    painter.SetBrush(wxBrush(colors.m_outline, wxBRUSHSTYLE_SOLID));
    painter.SetPen(wxPen(colors.m_outline, 1, wxPENSTYLE_SOLID));
    if (m_playing) {
        painter.DrawRoundedRectangle(width / 3, height / 4 + 1, width / 3, height / 2 - 1, 1.0);
    } else {
        // With width 30 and height 40 the corners are (10, 10), (10, 30) and (20, 20), closed by
        // repeating the first.
        painter.DrawPolygon({{width / 3, height / 4},
                             {width / 3, height - height / 4},
                             {width - width / 3, height / 2},
                             {width / 3, height / 4}},
                            2, 0, wxODDEVEN_RULE);
    }
}

CButtonRecord::CButtonRecord() : m_blinkTimer(this) {}

void CButtonRecord::SetStop() {
    // A timer left running would light the lamp again at its next tick.
    m_blinkTimer.Stop();
    m_lit = false;
    Refresh();
}

void CButtonRecord::SetArm() {
    // The lamp lights at once and first goes dark after kBlinkMs, so a full blink takes two ticks.
    // Calling this again restarts the rhythm.
    m_blinkTimer.Start(kBlinkMs);
    m_lit = true;
    Refresh();
}

void CButtonRecord::SetRec() {
    m_blinkTimer.Stop();
    m_lit = true;
    Refresh();
}

void CButtonRecord::OnTimer(wxTimerEvent& event) {
    if (&event.GetTimer() != &m_blinkTimer) {
        event.Skip();
        return;
    }
    m_lit = !m_lit;
    Refresh();
}

void CButtonRecord::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    PaintBody(painter, colors.m_body, colors.m_edge, 1, 1, width - 2, height - 2, GetButtonRadius());
    const float factor = m_lit ? 0.9f : 0.6f;
    painter.SetBrush(wxBrush(G_Darker(*wxRED, factor), wxBRUSHSTYLE_SOLID));
    painter.SetPen(wxPen(colors.m_edge, 1, wxPENSTYLE_SOLID));
    // The circle depends on the height alone: height 30 gives radius 9 and a diameter of 2 × 10 −
    // 2 = 18.
    const int radius = height / 3 - 1;
    painter.DrawEllipse(width / 2 - radius, height / 2 - radius, 2 * (height / 3) - 2, 2 * (height / 3) - 2);
}

// Sends no event, so an owner may call it from its volume handler without setting off another
// request.
void CButtonVolume::SetVolume(int volume) {
    m_volume = std::clamp(volume, 0, 100);
    Refresh();
}

void CButtonVolume::EmitEvent(int value) {
    // Allocated on the heap because QueueEvent takes ownership and deletes it after delivery. The
    // string tells the owner that the int is a volume.
    auto* event = new wxCommandEvent(wxEVT_BUTTON, GetId());
    event->SetInt(value);
    event->SetString(s_kVolumeEventString);
    GetEventHandler()->QueueEvent(event);
}

bool CButtonVolume::OnClick() {
    // Asks without touching m_volume. The earlier level is not remembered: from 35 one click asks
    // for 0, and the next, once that is set, for 80.
    EmitEvent(m_volume == 0 ? 80 : 0);
    return true;
}

void CButtonVolume::OnMouseWheel(wxMouseEvent& event) {
    // The delta is the divisor below, so zero must be turned away.
    if (!IsEnabled() || event.GetWheelDelta() == 0) {
        return;
    }
    // Whole steps count and the rest is dropped: 100 at delta 120 is 0 steps. A rotation of −240
    // gives 2 steps and +10, so 95 is clamped to 100.
    const int steps = std::abs(event.GetWheelRotation() / event.GetWheelDelta());
    const int change = event.GetWheelRotation() < 0 ? 5 * steps : -5 * steps;
    // Stored at once, unlike a click, so quick wheel turns add up before the owner answers.
    m_volume = std::clamp(m_volume + change, 0, 100);
    EmitEvent(m_volume);
}

void CButtonVolume::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    wxColour colour = colors.m_body;
    const int state = GetColorState();
    if (state == 1) {
        colour = G_Brighter(colour, 1.3);
    } else if (state == 2) {
        colour = GetColors(0).m_outline;
    }
    painter.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    painter.SetBrush(*wxTRANSPARENT_BRUSH);
    const int cx = width / 2;
    const int cy = height / 2;
    const auto circle = [&](double arcs) {
        // Width 32 gives radii 14, 10 and 6 for 3.5, 2.5 and 1.5 arcs.
        const int radius = static_cast<int>(arcs * width * 0.125);
        painter.DrawEllipse(cx - radius, cy - radius, 2 * radius, 2 * radius);
    };
    // Limits are exclusive: 50 shows one arc, 51 two and 76 three.
    if (m_volume > 75) {
        circle(3.5);
    }
    if (m_volume > 50) {
        circle(2.5);
    }
    const float u = width / 5.0f;
    const auto at = [](float value) { return static_cast<int>(value); };
    if (m_volume > 0) {
        circle(1.5);
        // Covers all but the right-hand parts of the arcs.
        painter.SetPen(wxPen(colors.m_background, 1, wxPENSTYLE_SOLID));
        painter.SetBrush(wxBrush(colors.m_background, wxBRUSHSTYLE_SOLID));
        // Whole circles are drawn first, then this strip and two triangles paint over them,
        // leaving a wedge open to the right. The loudspeaker must follow, or it would be covered
        // too.
        painter.DrawRectangle(0, 0, at(3.1f * u), height);
        painter.DrawPolygon({{cx, cy}, {width, 0}, {cx, 0}, {cx, cy}}, 0, 0, wxODDEVEN_RULE);
        painter.DrawPolygon({{cx, cy}, {width, height}, {cx, height}, {cx, cy}}, 0, 0, wxODDEVEN_RULE);
    } else {
        painter.DrawLine(at(3.5f * u), at(2 * u), at(4.5f * u), at(height - 2 * u));
        painter.DrawLine(at(3.5f * u), at(height - 2 * u), at(4.5f * u), at(2 * u));
    }
    painter.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    painter.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    // Vertical distances use the width's unit as well, so a serves as both x and y below. For 30
    // by 30, a = 6, b = 9, d = 10 and e = 13.
    const int a = at(u);
    const int b = at(1.5f * u);
    const int d = at(1.8f * u);
    const int e = at(2.3f * u);
    painter.DrawPolygon({{a, d},
                         {b, d},
                         {e, a},
                         {e, at(height - u)},
                         {b, at(height - 1.8f * u)},
                         {a, at(height - 1.8f * u)},
                         {a, d}},
                        0, 0, wxODDEVEN_RULE);
}
