#pragma once

#include "app/controls/PnlCustomBase.h"
#include "app/controls/ProgressAnimation.h"

#include <wx/timer.h>

class IPainter;

namespace Widget {

// The thin progress bar: it glides toward the percentage it is given, holds full for a
// moment at 100 % and then fades into its background.
class CProgress : public CPnlCustomBase {
public:
    CProgress();

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void SetProgress(int percent);
    bool SetBackgroundColour(const wxColour& colour) override;

    const CProgressAnimation& GetAnimation() const { return m_animation; }
    const wxTimer& GetTimer() const { return m_timer; }

    void Paint_Background(IPainter& painter, int width, int height);
    void Paint(IPainter& painter, int width, int height);

protected:
    void OnEraseBackground(wxEraseEvent&) {}
    void OnPaint(wxPaintEvent& event);
    void OnAnimate(wxTimerEvent& event);

private:
    void StartTimer(int ms);

    CProgressAnimation m_animation;
    wxColour m_bgColour;
    wxTimer m_timer;

    wxDECLARE_DYNAMIC_CLASS(CProgress);
    wxDECLARE_EVENT_TABLE();
};

} // namespace Widget
