#pragma once

#include "app/controls/WidgetBase.h"

#include <string>
#include <vector>

// A widget that records its hooks and the clicks it sends, and lets a test drive its
// two timers by hand.
class CTestWidget : public CWidgetBase {
public:
    CTestWidget() {
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { clicks.push_back(event.GetId()); });
    }

    void Send(wxEventType type, wxPoint pos = wxPoint(5, 5), bool leftDown = false) {
        wxMouseEvent event(type);
        event.SetPosition(pos);
        event.m_leftDown = leftDown;
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    }
    // Fires the repeat timer and answers the interval it was started with again (0 when stopped).
    int FireRepeat() {
        wxTimerEvent event(const_cast<wxTimer&>(GetPressScheme().GetRepeatTimer()));
        ProcessWindowEvent(event);
        return RepeatInterval();
    }
    int RepeatInterval() const {
        const wxTimer& timer = GetPressScheme().GetRepeatTimer();
        return timer.IsRunning() ? timer.GetInterval() : 0;
    }
    void FireAnimate() {
        wxTimerEvent event(const_cast<wxTimer&>(GetPressScheme().GetAnimateTimer()));
        ProcessWindowEvent(event);
    }
    bool IsAnimating() const { return GetPressScheme().GetAnimateTimer().IsRunning(); }

    std::vector<int> clicks;
    std::vector<std::string> hooks;
    std::vector<std::pair<wxPoint, wxPoint>> drags;

protected:
    void OnLeftDown() override { hooks.push_back("leftdown"); }
    void OnLeftUp() override { hooks.push_back("leftup"); }
    void OnRightDown() override { hooks.push_back("rightdown"); }
    void OnRightUp() override { hooks.push_back("rightup"); }
    void OnDoubleClick() override { hooks.push_back("double"); }
    void OnDrag(const wxPoint& start, const wxPoint& current) override { drags.emplace_back(start, current); }

    wxDECLARE_DYNAMIC_CLASS(CTestWidget);
};
