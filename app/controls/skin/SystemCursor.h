#pragma once

#include <wx/cursor.h>

// The desktop's own cursors for dragging, copying, resizing and refusal, which the
// toolkit has no single stock name for.
enum ESystemCursor {
    kSystemCursorOpenHand = 0,
    kSystemCursorClosedHand,
    kSystemCursorDragCopy,
    kSystemCursorDragCopy2,
    kSystemCursorResizeRight,
    kSystemCursorResizeLeft,
    kSystemCursorResizeLeftRight,
    kSystemCursorNotAllowed,
};

class CSystemCursor : public wxCursor {
public:
    // A value outside the list gives a cursor without a native cursor (not valid).
    explicit CSystemCursor(ESystemCursor cursor);
};
