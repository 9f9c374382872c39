#include "app/controls/skin/SystemCursor.h"

namespace {

// The nearest stock cursors of the toolkit; on GTK they are the theme's named cursors.
wxStockCursor StockFor(ESystemCursor cursor) {
    switch (cursor) {
    case kSystemCursorOpenHand:
        return wxCURSOR_OPEN_HAND;
    case kSystemCursorClosedHand:
        return wxCURSOR_CLOSED_HAND;
    case kSystemCursorDragCopy:
    case kSystemCursorDragCopy2:
        // No stock copy cursor here; the desktop's drag feedback shows the copy.
        return wxCURSOR_ARROW;
    case kSystemCursorResizeRight:
    case kSystemCursorResizeLeft:
    case kSystemCursorResizeLeftRight:
        return wxCURSOR_SIZEWE;
    case kSystemCursorNotAllowed:
        return wxCURSOR_NO_ENTRY;
    }
    return wxCURSOR_NONE;
}

} // namespace

CSystemCursor::CSystemCursor(ESystemCursor cursor) {
    const wxStockCursor stock = StockFor(cursor);
    if (stock != wxCURSOR_NONE) {
        *static_cast<wxCursor*>(this) = wxCursor(stock);
    }
}
