/*
 * Puts CProgressAnimation on the screen: the delays it answers start a one-shot timer, the tick
 * advances it and asks for a repaint, and the repaint draws its current frame. During the fade the
 * repaint itself restarts the timer, so tick and paint keep each other going until a delay of 0
 * comes back.
 */
#include "app/controls/Progress.h"

#include "app/controls/Painter.h"
#include "app/controls/skin/Skin.h"
#include "app/core/App.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace Widget {

wxIMPLEMENT_DYNAMIC_CLASS(CProgress, CPnlCustomBase);

wxBEGIN_EVENT_TABLE(CProgress, CPnlCustomBase) EVT_ERASE_BACKGROUND(CProgress::OnEraseBackground)
    EVT_PAINT(CProgress::OnPaint) EVT_TIMER(wxID_ANY, CProgress::OnAnimate) wxEND_EVENT_TABLE()

        CProgress::CProgress()
    : m_bgColour(CSkin::GetColor(kColorWidgetBackground)), m_timer(this) {}

bool CProgress::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    return wxPanel::Create(parent, id, pos, size, style, wxPanelNameStr);
}

// A delay of 0 starts nothing and also leaves a timer that is already running alone; a positive
// one restarts it.
void CProgress::StartTimer(int ms) {
    if (ms > 0) {
        m_timer.StartOnce(ms);
    }
}

void CProgress::SetProgress(int percent) {
    const int ms = m_animation.SetProgress(percent);
    // 0 means the target did not change, so neither timer nor picture needs touching.
    if (ms > 0) {
        StartTimer(ms);
        Refresh();
    }
}

bool CProgress::SetBackgroundColour(const wxColour& colour) {
    // Kept as a copy because painting fills with it and fades toward it; both must use the same
    // colour or the faded bar would stay visible.
    m_bgColour = colour;
    return CPnlCustomBase::SetBackgroundColour(colour);
}

void CProgress::OnAnimate(wxTimerEvent&) {
    // During the fade OnTimer answers 0, which leaves the timer idle. The repaint requested next
    // then sees that and takes the following fade step.
    StartTimer(m_animation.OnTimer());
    Refresh();
}

void CProgress::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    CDCPainter painter(dc);
    const wxSize size = GetClientSize();
    const int width = std::max(size.x, 1);
    const int height = std::max(size.y, 1);
    Paint_Background(painter, width, height);
    Paint(painter, width, height);
}

void CProgress::Paint_Background(IPainter& painter, int width, int height) {
    painter.SetPen(wxPen(m_bgColour, 1, wxPENSTYLE_SOLID));
    painter.SetBrush(wxBrush(m_bgColour, wxBRUSHSTYLE_SOLID));
    painter.DrawRectangle(0, 0, width, height);
}

void CProgress::Paint(IPainter& painter, int width, int height) {
    // Passing the timer's state keeps extra repaints, such as those after the window is uncovered,
    // from speeding up the fade.
    const CProgressAnimation::SFrame frame = m_animation.OnPaint(m_timer.IsRunning());
    StartTimer(frame.timerMs);
    wxColour border = CSkin::GetColor(kColorWidgetEdge);
    wxColour body = CSkin::GetColor(kColorWidgetDisabledBody);
    wxColour bar = CSkin::GetColor(kColorWidgetHoverBody);
    if (frame.fade > 0) {
        // At a fade of 1 all three colours equal the background, so the shapes are still drawn but
        // cannot be seen.
        for (wxColour* colour : {&border, &body, &bar}) {
            *colour = S_Fade(m_bgColour, *colour, frame.fade);
        }
    }
    const CApp* app = CApp::S_Get();
    const double radius = 2 * (app ? app->GetScaleFactor() : 1.0);
    painter.SetPen(wxPen(border, 1, wxPENSTYLE_SOLID));
    painter.SetBrush(wxBrush(body, wxBRUSHSTYLE_SOLID));
    painter.DrawRoundedRectangle(3, 1, width - 6, height - 2, radius);
    // The 6 matches the body's width, so a full bar covers it exactly. With a width of 200, 50 %
    // gives 94 pixels and 100 % gives 194, while 3 % gives 0 and draws nothing.
    const int barWidth = static_cast<int>(width * frame.shown / 100.0 - 6);
    // An empty bar has no rectangle to draw.
    if (barWidth > 0) {
        painter.SetPen(wxPen(bar, 1, wxPENSTYLE_SOLID));
        painter.SetBrush(wxBrush(bar, wxBRUSHSTYLE_SOLID));
        painter.DrawRoundedRectangle(3, 1, barWidth, height - 2, radius);
    }
}

} // namespace Widget
