/*
 * Shows feedback while the mouse hovers or drags over the keyboard, and selects by a dragged box.
 * Handlers collect their changes in a CScopedVisual, whose destructor hands them to the keyboard
 * in one SetVisual call. CDragDropKey also keeps the box's starting point between OnDrag and
 * OnDrop, which clears it for the next drag.
 */
#include "app/kbd/DragDropBase.h"

#include <algorithm>
#include <cstdlib>

namespace Kbd {

bool SDragDrop::operator==(const SDragDrop& other) const {
    if (kind == kNothing && other.kind == kNothing)
        return true;
    return kind == other.kind && border == other.border && key == other.key && xOffset == other.xOffset &&
           take == other.take;
}

bool CDragDropBase::OnBegin(const wxPoint& /*point*/, const CKbdModifier_Kbd& modifiers) {
    // Replaces what an earlier drag left in m_last.
    m_last = SState{-1, modifiers};
    return false;
}

void CDragDropBase::OnDrop(const wxPoint& /*point*/, const CKbdModifier_Kbd& /*modifiers*/) {}

// ---- Scoped visual ----

CScopedVisual::~CScopedVisual() {
    if (m_set)
        m_dragDrop.SetVisual(m_visual, m_tag);
}

void CScopedVisual::Cursor(ECursor cursor, const wxPoint& point) {
    Set().cursor = cursor;
    m_visual.cursorPoint = point;
}

void CScopedVisual::Preview(IDragDrop::EPreview mode, IDragDrop::EVisualize visualize, int key) {
    Set().preview = {mode, m_entity, visualize, key};
}

// ---- Take button ----

void CDragDropStroke::OnHover(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    CScopedVisual visual(m_dragDrop, "CDragDropStroke::OnHover", kEntityStroke);
    visual.Set().takeHighlight = m_take;
    visual.Set().takeHighlightActive = m_dragDrop.GetTakeSubArea(point) == 1;
    // Toggle is tested first, so it decides the cursor if both modifiers apply.
    if (modifiers.Selection_IsToggle())
        visual.Cursor(kCursorArrow2, point);
    else if (modifiers.Selection_IsRange())
        visual.Cursor(kCursorArrow1, point);
}

// ---- Key and selection box ----

void CDragDropKey::OnHover(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    CScopedVisual visual(m_dragDrop, "CDragDropKey::OnHover");
    visual.Set().hoverKey = m_key;
    if (modifiers.Selection_IsToggle())
        visual.Cursor(kCursorArrow2, point);
    else if (modifiers.Selection_IsRange())
        visual.Cursor(kCursorArrow1, point);
}

wxPoint CDragDropKey::Clamp(const wxPoint& point) const {
    const wxSize size = m_dragDrop.GetKeyboardSize();
    // A keyboard 800 wide allows x from 0 to 799. The inner max keeps the upper bound at 0 for an
    // empty size, as std::clamp needs bounds in order.
    return wxPoint(std::clamp(point.x, 0, std::max(0, size.x - 1)),
                   std::clamp(point.y, 0, std::max(0, size.y - 1)));
}

bool CDragDropKey::IsBox(const wxPoint& point) const {
    // Movement along one axis is enough, and it must exceed the threshold, so a slightly shaky
    // click draws no box.
    return std::abs(point.x - m_start.x) > kBoxThreshold || std::abs(point.y - m_start.y) > kBoxThreshold;
}

void CDragDropKey::OnDrag(const wxPoint& mouse, const CKbdModifier_Kbd& modifiers) {
    if (!modifiers.Get().IsNone())
        return;
    const wxPoint point = Clamp(mouse);
    // The box starts at the first drag event without modifiers, not at the point given to OnBegin.
    if (!m_started) {
        m_started = true;
        m_start = point;
    }
    if (!IsBox(point))
        return;
    CScopedVisual visual(m_dragDrop, "CDragDropKey::OnDrag");
    visual.Set().selectBox = {true, m_start, point};
}

void CDragDropKey::OnDrop(const wxPoint& mouse, const CKbdModifier_Kbd& modifiers) {
    const wxPoint point = Clamp(mouse);
    // The last argument tells the direction: a drag from x = 300 to x = 120 passes false. Without
    // a started drag, or with a modifier held at the drop, nothing is selected.
    if (m_started && IsBox(point) && modifiers.Get().IsNone())
        m_dragDrop.Perform_SelectBoundingBox(Quarn::Widget::CRect(m_start, point), point.x >= m_start.x);
    // Runs whether or not something was selected, so the box disappears after every drop.
    m_dragDrop.SetVisual(IDragDrop::SVisual(), "CDragDropKey::OnDrag");
    m_started = false;
}

// ---- Nothing ----

void CDragDropNone::OnHover(const wxPoint& /*point*/, const CKbdModifier_Kbd& /*modifiers*/) {
    // A default visual takes back whatever highlight, cursor or preview was shown before.
    m_dragDrop.SetVisual(IDragDrop::SVisual(), "CDragDropNone::OnHover");
}

void CDragDropNone::OnDrag(const wxPoint& point, const CKbdModifier_Kbd& /*modifiers*/) {
    // The modifiers can be replaced by none because OnHover ignores them.
    OnHover(point, CKbdModifier_Kbd(CKbdModifier::kNone));
}

} // namespace Kbd
