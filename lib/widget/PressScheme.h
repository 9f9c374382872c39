#pragma once

#include <wx/event.h>
#include <wx/timer.h>

class wxWindow;

namespace Quarn::Widget {

// The pointer behaviour shared by the owner-drawn buttons: hover, press with mouse
// capture, click on release wherever the pointer is, double click, right button, drag,
// auto-repeat while held and a short pressed look for clicks that come from elsewhere.
// The window owns the scheme and routes its mouse, capture-lost and two timer events here;
// the scheme answers through the window's hooks.
class CPressScheme {
public:
    static constexpr int kRepeatTimerId = 36000;
    static constexpr int kAnimateTimerId = 36001;
    static constexpr int kRepeatDelayMs = 750;
    static constexpr int kAnimateMs = 250;

    class IHooks {
    public:
        virtual void OnEnter() = 0;
        virtual void OnLeave() = 0;
        virtual void OnLeftDown() = 0;
        virtual void OnLeftUp() = 0;
        virtual void OnRightDown() = 0;
        virtual void OnRightUp() = 0;
        virtual void OnDoubleClick() = 0;
        virtual void OnMotion(const wxPoint& pos) = 0;
        virtual void OnDrag(const wxPoint& start, const wxPoint& current) = 0;
        // A press ended by the release of the left button, just before the click.
        virtual void OnPressReleased() = 0;
        virtual void DoClick() = 0;

    protected:
        ~IHooks() = default;
    };

    // The timers are owned by window and send their events to it with the ids above.
    CPressScheme(wxWindow& window, IHooks& hooks);

    void HandleMouse(wxMouseEvent& event);
    // Capture lost or window hidden: no press, hover or repeat is left behind.
    void Reset();
    void HandleRepeatTimer();
    void HandleAnimateTimer();

    void SetRepeatEnabled(bool enabled) { m_repeatEnabled = enabled; }
    bool IsRepeatEnabled() const { return m_repeatEnabled; }
    void Repeat_Start();
    void Repeat_Extend();
    void Repeat_Stop();
    void AnimateClick();

    bool IsHover() const { return m_hover; }
    bool IsPressed() const { return m_pressed; }
    int GetRepeatCount() const { return m_repeatCount; }
    // 3 disabled, 2 pressed, 1 hover, 0 normal, in that priority.
    int GetColorState(bool enabled) const;

    const wxTimer& GetRepeatTimer() const { return m_repeatTimer; }
    const wxTimer& GetAnimateTimer() const { return m_animateTimer; }

    // The interval of the next repeat after count repeats: faster the longer the button is held.
    static int RepeatInterval(int count);

private:
    void Press(const wxMouseEvent& event, bool doubleClick);
    void Release();

    wxWindow& m_window;
    IHooks& m_hooks;
    bool m_hover = false;
    bool m_pressed = false;
    bool m_savedHover = false;
    bool m_repeatEnabled = false;
    wxTimer m_repeatTimer;
    wxTimer m_animateTimer;
    int m_repeatCount = 0;
    wxPoint m_pressPos;
};

} // namespace Quarn::Widget
