#pragma once

#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <vector>

// The mouse and keyboard of a user, through the test's X server. A click waits until its
// target can take it and until the program handled it (see TestSupport::ClickAndWait). A
// script step may click: the wait runs the modal dialog's events, and the script's next step
// only after it. So a step's click must not open a modal window that a later step closes.
namespace UserInput {

// A click in the middle of the window.
inline bool Click(wxWindow& window) {
    return TestSupport::ClickAndWait(window);
}

// A click on the row's first column; with Ctrl it adds to or takes from the selection.
inline bool ClickRow(wxListCtrl& list, long row, bool withCtrl = false) {
    wxRect rect;
    list.GetItemRect(row, rect);
    return TestSupport::ClickAndWait(list, {.at = wxPoint(rect.x + 20, rect.y + rect.height / 2),
                                            .modifiers = withCtrl ? wxMOD_CONTROL : wxMOD_NONE});
}

inline bool IsSelected(const wxListCtrl& list, long row) {
    return list.GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}

// Steps run in turn from the event loop, for instance while a modal dialog runs; a
// step answers false to be asked again at the next tick.
class CScript : public wxTimer {
public:
    explicit CScript(std::vector<std::function<bool()>> steps) : m_steps(std::move(steps)) { Start(30); }
    void Notify() override {
        // A step that waits runs the event loop, in which the timer fires again.
        if (m_busy)
            return;
        m_busy = true;
        if (m_next < m_steps.size() && m_steps[m_next]())
            ++m_next;
        m_busy = false;
        if (m_next == m_steps.size())
            Stop();
    }
    bool IsDone() const { return m_next == m_steps.size(); }

private:
    std::vector<std::function<bool()>> m_steps;
    size_t m_next = 0;
    bool m_busy = false;
};

// The shown modal dialog of that class, or null.
template <class T> T* ShownModal() {
    for (wxWindow* window : wxTopLevelWindows)
        if (T* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

} // namespace UserInput
