#pragma once

#include "app/controls/skin/Skin.h"
#include "app/kbd/Painter.h"

#include <wx/timer.h>

namespace Kbd {

// The keyboard panel's cursor switcher: the drag cursors show after a short
// delay, so that the cursor does not flicker while the hover state changes; the
// selection cursors and the default cursor show at once.
class CCursor : public wxTimer {
public:
    static constexpr int kDelayMs = 50;

    CCursor(wxWindow& panel, CPainter& painter) : m_panel(panel), m_painter(painter) {}

    void SetCursor(ECursor cursor, const wxPoint& point);
    ECursor GetShown() const { return m_shown; }
    void Notify() override { DoSetCursor(m_waiting); }

private:
    void DoSetCursor(ECursor cursor);

    wxWindow& m_panel;
    ECursor m_shown = kCursorArrow;
    ECursor m_waiting = kCursorArrow;
    CPainter& m_painter;
    wxPoint m_point{0, 0};
};

} // namespace Kbd
