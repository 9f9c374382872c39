/*
 * Shows a cursor at once or through a one-shot timer, both ending in DoSetCursor.
 */
#include "Src/Panel/Keyboard/KbdCursor.h"

#include <wx/window.h>

namespace Kbd {

namespace {

bool IsSelectionCursor(ECursor cursor) {
    return cursor == kCursorArrow1 || cursor == kCursorArrow2;
}

} // namespace

void CCursor::SetCursor(ECursor cursor, const wxPoint& point) {
    // Stored before any return, so a delayed switch uses the latest point.
    m_point = point;
    if (IsSelectionCursor(cursor)) {
        Stop();
        DoSetCursor(cursor);
        return;
    }
    if (IsRunning()) {
        // A repeated request leaves the timer running; restarting it would postpone the cursor
        // while the mouse keeps moving.
        if (m_waiting == cursor)
            return;
        Stop();
    }
    if (cursor == m_shown)
        return;
    if (cursor == kCursorArrow) {
        DoSetCursor(cursor);
        return;
    }
    m_waiting = cursor;
    StartOnce(kDelayMs);
}

void CCursor::DoSetCursor(ECursor cursor) {
    CPainter::ESelectionCursor sign = CPainter::kSelectionNone;
    if (cursor == kCursorArrow1)
        sign = CPainter::kSelectionPlus;
    else if (cursor == kCursorArrow2)
        sign = CPainter::kSelectionPlusMinus;
    // Runs even for an unchanged cursor, because the sign follows the point.
    m_painter.ShowSelectionCursor(sign, m_point);
    m_panel.Refresh(false);
    if (cursor != m_shown) {
        m_shown = cursor;
        wxSetCursor(CSkin::GetCursor(cursor));
    }
}

} // namespace Kbd
