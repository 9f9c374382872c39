/*
 * Shows peak levels as two vertical bars and lets the user move the record threshold on the same
 * scale. Level blocks go into m_levels, and a timer tick updates them and repaints. Painting first
 * works out the scale from the window's height and then stores the handle's rectangle, and the
 * mouse code relies on both. A drag or a wheel turn does not change the threshold here: it queues
 * an event with the new value, and the next painting reads the threshold from the registry again.
 */
#include "app/controls/VUMeter.h"

#include "app/controls/skin/Colour.h"
#include "app/core/App.h"
#include "app/core/Registry.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CVUMeter, CWidgetBase);

using namespace VUMeter;

namespace {

constexpr int kScaleTop = 66;
constexpr int kScaleBottomMargin = 40;
constexpr int kWheelStepDb = 1;

} // namespace

CVUMeter::CVUMeter() {
    Init();
}

CVUMeter::CVUMeter(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : CWidgetBase(parent, id, pos, size, style) {
    Init();
}

CVUMeter::~CVUMeter() {
    m_timer.Stop();
}

void CVUMeter::Init() {
    m_timer.SetOwner(this, kTimerId);
    Bind(wxEVT_TIMER, &CVUMeter::OnTimer, this);
    Bind(wxEVT_MOUSEWHEEL, &CVUMeter::OnMouseWheel, this);
}

void CVUMeter::Activate(bool on) {
    // Set before Start or Stop, because both repaint at once and DrawChannel picks its colours by
    // this flag.
    m_active = on;
    if (on) {
        Start();
    } else {
        Stop();
    }
}

void CVUMeter::Start() {
    Reset();
    m_timer.Start(kTimerIntervalMs);
}

void CVUMeter::Stop() {
    m_timer.Stop();
    Reset();
    // No tick follows once the timer has stopped, so the update and repaint that OnTimer would do
    // are done here.
    m_levels.Update();
    Refresh();
    Update();
}

void CVUMeter::Reset() {
    m_levels.Reset();
    m_recording = false;
    Refresh();
    Update();
}

void CVUMeter::AddMeterData(float rmsLeft, float rmsRight, float peakLeft, float peakRight) {
    m_levels.AddMeterData(rmsLeft, rmsRight, peakLeft, peakRight);
}

void CVUMeter::SetRecording(bool recording) {
    // Passing false changes nothing; the flag is cleared in Reset, and so by Start and Stop too.
    if (recording) {
        m_recording = true;
    }
}

void CVUMeter::OnTimer(wxTimerEvent& event) {
    if (event.GetId() != kTimerId) {
        event.Skip();
        return;
    }
    m_levels.Update();
    Refresh();
    Update();
}

// Can return null when no registry was given and there is no application object, so callers have
// to check.
const CRegistry* CVUMeter::Registry() const {
    if (m_registry) {
        return m_registry;
    }
    const CApp* app = CApp::S_Get();
    return app ? app->GetRegistry() : nullptr;
}

// Levels at or above full scale sit at the top of the scale.
int CVUMeter::ScaleY(double dB) const {
    // Window y grows downwards while the dB position counts pixels up from the bottom of the
    // scale, hence the subtraction.
    return m_scaleBottom - GetPixelPosFromDB(dB, m_scaleHeight);
}

void CVUMeter::Paint(wxDC& dc, int width, int height, const SColor&) {
    DrawVertical(dc, width, height);
}

void CVUMeter::DrawVertical(wxDC& dc, int width, int height) {
    // These three come first, since ScaleY and later OnDrag work from them. A height of 406 gives
    // a scale from y 66 to 366, 300 pixels high.
    m_scaleBottom = height - kScaleBottomMargin;
    m_scaleTop = kScaleTop;
    m_scaleHeight = height - kScaleBottomMargin - kScaleTop;

    dc.SetFont(CSkin::GetFont(kFontSmall));
    dc.SetPen(wxPen(CSkin::GetColor(kColorWidgetEdge), 1));
    dc.DrawLine(0, 39, width, 39);
    dc.DrawLine(0, height - 22, width, height - 22);
    dc.SetTextForeground(CSkin::GetColor(kColorWidgetOutline));
    const wxSize title = dc.GetTextExtent("THRESHOLD");
    dc.DrawText("THRESHOLD", (width - title.x) / 2 - 2, 36 - title.y);

    const double share = height < 40 ? 0.8 : 0.44;
    // For a width of 130 and a normal height this is 110 * 0.44 * 0.5, cut to 24. The bars then
    // span x 21 to 43 and 55 to 77, and the frame runs from 12 to 86, 9 pixels clear on both
    // sides.
    const int barWidth = int((width - 20) * share * 0.5);
    dc.DrawRoundedRectangle(12, m_scaleTop - 8, 2 * barWidth + 27, m_scaleBottom - m_scaleTop + 17,
                            4.0 * GetScaleFactor());
    // DrawChannel has positions for two bars, so a larger count is cut to two and a negative one
    // draws none.
    for (int channel = 0; channel < std::clamp(m_channelCount, 0, 2); ++channel) {
        DrawChannel(dc, channel, barWidth);
    }
    const CRegistry* registry = Registry();
    if (registry && registry->GetRecordTrig() == 1) {
        DrawThreshold(dc, width, barWidth);
    }
}

namespace {

// A rectangle between two inclusive corners, outlined and filled in one colour.
void FillSpan(wxDC& dc, int x0, int y0, int x1, int y1, const wxColour& colour) {
    dc.SetPen(wxPen(colour, 1));
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(wxRect(wxPoint(x0, y0), wxPoint(x1, y1)));
}

} // namespace

void CVUMeter::DrawChannel(wxDC& dc, int channel, int barWidth) {
    const int x0 = channel == 0 ? 21 : barWidth + 31;
    const int x1 = channel == 0 ? barWidth + 19 : 2 * barWidth + 29;
    const int y0 = ScaleY(0.0);
    const int y1 = ScaleY(-1.0);
    const int y6 = ScaleY(-6.0);
    const wxColour green = CSkin::GetColor(kColorMeterLow);
    const wxColour orange = CSkin::GetColor(kColorMeterMid);
    const wxColour red = CSkin::GetColor(kColorMeterHigh);

    if (m_active) {
        // The dimmed zones are painted first and the lit part over them, so the scale stays
        // visible above the level.
        FillSpan(dc, x0, y6 + 1, x1, m_scaleBottom - 1, G_Darker(green, 0.3));
        FillSpan(dc, x0, y1 + 1, x1, y6, G_Darker(orange, 0.3));
        FillSpan(dc, x0, y0 + 1, x1, y1, G_Darker(red, 0.3));

        const double level = std::max(m_levels.GetChannel(channel).m_peak, kDisplayFloor);
        const int yL = ScaleY(level);
        if (level >= kClipLevel) {
            FillSpan(dc, x0, std::max(yL, y0), x1, m_scaleBottom + 1, red);
        } else if (level > kDisplayFloor) {
            // The zones are stacked from the bottom up. At -3 dB green fills up to the -6 line,
            // orange goes on from there to -3, and red is left out. From kClipLevel upwards the
            // whole bar turns red instead.
            FillSpan(dc, x0, std::max(yL, y6), x1, m_scaleBottom + 1, green);
            if (level >= -6.0) {
                FillSpan(dc, x0, std::max(yL, y1), x1, y6, orange);
            }
            if (level >= -1.0) {
                FillSpan(dc, x0, std::max(yL, y0), x1, y1, red);
            }
        }
    } else {
        FillSpan(dc, x0, y6 + 1, x1, m_scaleBottom - 1, CSkin::GetColor(kColorWidgetEdge));
    }

    // Drawn whether or not the meter is active, in the colour of the zone that the held peak lies
    // in.
    const double hold = std::max(m_levels.GetChannel(channel).m_hold, kDisplayFloor);
    if (hold > kDisplayFloor) {
        const int y = std::max(ScaleY(hold), m_scaleTop);
        dc.SetPen(wxPen(hold >= -1.0 ? red : hold >= -6.0 ? orange : green, 1));
        dc.DrawLine(x0, y, x1 + 1, y);
        dc.DrawLine(x0, y + 1, x1 + 1, y + 1);
    }
}

void CVUMeter::DrawThreshold(wxDC& dc, int width, int barWidth) {
    // Relies on DrawVertical having found a registry, as the pointer is not checked again here.
    const double threshold = std::max(double(Registry()->GetRecordThreshold()), kDisplayFloor);
    const int yT = ScaleY(threshold);
    wxColour colour = CSkin::GetColor(kColorGreyLighter);
    if (m_highlighted) {
        colour = G_Brighter(colour, 1.1);
    }
    dc.SetPen(wxPen(colour, 2));
    dc.SetBrush(wxBrush(colour));
    dc.DrawLine(13, yT, 2 * barWidth + 38, yT);
    // In client coordinates and 13 rows high, so the thin line is easier to grab. Hit tests use
    // the place where the handle was last painted.
    m_handleRect = wxRect(wxPoint(6, yT - 6), wxPoint(2 * barWidth + 44, yT + 6));
    dc.DrawRoundedRectangle(4, yT - 9, 7, 18, 1.0);
    dc.SetTextForeground(CSkin::GetColor(kColorWidgetOutline));
    const wxString text = wxString::Format("%2.1f dB", threshold);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, (width - extent.x) / 2 - 2, 54 - extent.y);
}

void CVUMeter::SetHighlighted(bool highlighted) {
    // Mouse motion calls this constantly; returning early avoids a repaint when nothing changed.
    if (highlighted == m_highlighted) {
        return;
    }
    m_highlighted = highlighted;
    Refresh();
    // The closed hand stays during a drag even when the pointer leaves the handle; OnLeftUp then
    // picks the cursor from m_highlighted.
    if (!m_dragging) {
        SetMouseCursor(highlighted ? kCursorOpenHand2 : kCursorArrow);
    }
}

void CVUMeter::OnMotion(const wxPoint& pos) {
    SetHighlighted(m_handleRect.Contains(pos));
}

void CVUMeter::OnLeave() {
    SetHighlighted(false);
}

void CVUMeter::StartDragging() {
    m_dragging = true;
    SetMouseCursor(kCursorClosedHand2);
}

void CVUMeter::OnLeftDown() {
    if (m_active && !m_dragging && m_handleRect.Contains(ScreenToClient(wxGetMousePosition()))) {
        StartDragging();
    }
}

void CVUMeter::OnDrag(const wxPoint& from, const wxPoint& to) {
    if (!m_dragging) {
        // OnLeftDown ignores an inactive meter, so a drag can also begin here, provided that it
        // started on the handle.
        if (!m_handleRect.Contains(from)) {
            return;
        }
        StartDragging();
    }
    // The inner max keeps the limits in order in a window under 106 pixels high, as std::clamp is
    // undefined when the lower limit exceeds the upper.
    const int y = std::clamp(to.y, m_scaleTop, std::max(m_scaleTop, m_scaleBottom));
    SendThreshold(y == m_scaleTop ? 0.0 : GetDBFromPixelPos(m_scaleBottom - y, m_scaleHeight));
    Refresh();
}

void CVUMeter::OnLeftUp() {
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    SetMouseCursor(m_highlighted ? kCursorOpenHand2 : kCursorArrow);
}

void CVUMeter::OnMouseWheel(wxMouseEvent& event) {
    if (!IsEnabled()) {
        return;
    }
    const CRegistry* registry = Registry();
    const double current = registry ? registry->GetRecordThreshold() : kDisplayFloor;
    // Guards the division below against a zero delta.
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 1;
    const int notches = std::abs(event.GetWheelRotation() / delta);
    // One to three notches move 1 dB, four or five move 2 dB. Even a turn of less than one notch
    // counts as 1 dB. A negative rotation raises the threshold: four notches from -30 give -28.
    const double step = notches * 0.5 > 1 ? std::trunc(notches * 0.5) : kWheelStepDb;
    const double threshold = event.GetWheelRotation() < 0 ? current + step : current - step;
    SendThreshold(std::clamp(threshold, -kFloorMagnitude, kClipLevel));
    Refresh();
    Update();
}

void CVUMeter::SendThreshold(double dB) {
    auto* event = new wxCommandEvent(wxEVT_SLIDER, GetId());
    event->SetEventObject(this);
    // Tenths of a dB keep one decimal in an integer: -12.34 is sent as -123.
    event->SetInt(int(std::lround(dB * 10.0)));
    // QueueEvent takes ownership of the event and delivers it later, so it must come from new and
    // must not be touched afterwards.
    QueueEvent(event);
}
