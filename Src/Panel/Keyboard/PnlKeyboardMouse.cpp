/*
 * Turns mouse input on the keyboard panel into calls on a drag-and-drop handler and into events
 * for the view. Window events lead into DnD_Begin, DnD_Effect and DnD_End, which share the hovered
 * description, the handler created for it and the dragging flag. DnD_UpdateState swaps the handler
 * when the description changes; while m_dragging is set, DnD_Effect does not look up the hover
 * again, so the handler that began a drag also receives its moves and its drop.
 */
#include "Src/Panel/Keyboard/PnlKeyboard.h"

#include "app/kbd/DragDropFactory.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

using Kbd::CKbdModifier_Kbd;

// ---- Events to the view ----

void CPnlKeyboard::EmitEvent(CPnlKbdEvent& event, bool now) {
    event.SetEventObject(this);
    event.SetId(GetId());
    // ProcessEvent runs the handlers before it returns, so the caller sees their effects.
    // AddPendingEvent queues a clone, which is why the overloads below may pass a local event.
    if (now)
        GetEventHandler()->ProcessEvent(event);
    else
        GetEventHandler()->AddPendingEvent(event);
}

void CPnlKeyboard::EmitEvent(CPnlKbdEvent::EType type, const wxPoint& point, int key, bool now) {
    CPnlKbdEvent event(type, DnD_GetHitbox(point), key);
    EmitEvent(event, now);
}

void CPnlKeyboard::EmitEvent(CPnlKbdEvent::EType type, const wxPoint& point, Kbd::ETakeArea take, bool now) {
    CPnlKbdEvent event(type, DnD_GetHitbox(point), -1);
    event.SetTake(take);
    EmitEvent(event, now);
}

Kbd::EHitbox CPnlKeyboard::DnD_GetHitbox(const wxPoint& point) {
    const Kbd::SDragDrop& description = m_factory->Get(point);
    switch (description.kind) {
    case Kbd::SDragDrop::kZoneRoot:
        return Kbd::kHitZoneRoot;
    case Kbd::SDragDrop::kZoneBorder:
        // A border that is not the left one counts as the right one. Keys have no hitbox of their
        // own and end up in the default case as kHitKeyboard.
        return description.border == Kbd::kBorderLeft ? Kbd::kHitBorderLeft : Kbd::kHitBorderRight;
    case Kbd::SDragDrop::kZoneHeader:
        return Kbd::kHitZoneHeader;
    case Kbd::SDragDrop::kTake:
        return Kbd::kHitTake;
    default:
        return Kbd::kHitKeyboard;
    }
}

// ---- Drag and drop ----

void CPnlKeyboard::DnD_UpdateState(const Kbd::SDragDrop& description, const wxPoint& point,
                                   const CKbdModifier_Kbd& modifiers) {
    // The handler is replaced only when the description differs, so whatever it remembers survives
    // mouse moves within the same spot.
    if (!(description == m_hover)) {
        m_hover = description;
        m_handler = m_factory->Create(m_hover);
    }
    m_handler->OnHover(point, modifiers);
}

void CPnlKeyboard::DnD_Update(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    // Get's answer lives in the factory; the state keeps a copy of it.
    const Kbd::SDragDrop description = m_factory->Get(point);
    DnD_UpdateState(description, point, modifiers);
}

void CPnlKeyboard::DnD_Off() {
    DnD_UpdateState(Kbd::SDragDrop(), wxPoint(0, 0), CKbdModifier_Kbd(CKbdModifier::kNone));
}

void CPnlKeyboard::DnD_Begin(const wxPoint& point, const CKbdModifier_Kbd& modifiers, EClick click) {
    m_dragging = true;
    // The capture keeps moves and the release coming to this panel after the pointer has left it.
    if (!HasCapture())
        CaptureMouse();
    // When the current handler declines a plain press, the view is told first and synchronously.
    // Its reaction can change what lies under the mouse, so the hover is looked up again and the
    // resulting handler gets its own OnBegin.
    if (!m_handler->OnBegin(point, modifiers) && click == kClickPress) {
        int key = -1;
        if (GetKeyExact(point, &key)) {
            EmitEvent(CPnlKbdEvent::kLeftDown, point, key, true);
        } else {
            // The right quarter of a take button acts as its double click.
            const CPnlKbdEvent::EType type =
                GetTakeSubArea(point) == 1 ? CPnlKbdEvent::kLeftDouble : CPnlKbdEvent::kLeftDown;
            EmitEvent(type, point, GetTakeArea(point), true);
        }
        DnD_Update(point, modifiers);
        m_handler->OnBegin(point, modifiers);
    }
    // Run at once so that a toggle or range click is dropped on the press, without waiting for a
    // move.
    DnD_Effect(point, modifiers);
}

void CPnlKeyboard::DnD_Effect(const wxPoint& point, const CKbdModifier_Kbd& modifiers) {
    if (!m_dragging) {
        DnD_Update(point, modifiers);
        return;
    }
    // After the drop m_dragging is false while the capture stays until DnD_End, which then
    // releases it without dropping a second time.
    if (modifiers.Selection_IsToggle() || modifiers.Selection_IsRange()) {
        // A selection click: dropped at once, no drag follows.
        m_handler->OnDrop(point, modifiers);
        m_dragging = false;
        return;
    }
    m_handler->OnDrag(point, modifiers);
}

void CPnlKeyboard::DnD_End(const wxPoint& point, const CKbdModifier_Kbd& modifiers, EEnd end) {
    if (HasCapture())
        ReleaseMouse();
    if (m_dragging) {
        // A lost capture abandons the drag: the handler gets no OnDrop, but the flag is cleared
        // and kLeftUp is still queued below.
        if (end != kEndCaptureLost)
            m_handler->OnDrop(point, modifiers);
        m_dragging = false;
    }
    DnD_Update(point, CKbdModifier_Kbd());
    EmitEvent(CPnlKbdEvent::kLeftUp, point, -1, false);
}

// ---- Window events ----

void CPnlKeyboard::OnLeftDown(wxMouseEvent& event) {
    DnD_Begin(event.GetPosition(), CKbdModifier_Kbd(), kClickPress);
}

void CPnlKeyboard::OnLeftUp(wxMouseEvent& event) {
    DnD_End(event.GetPosition(), CKbdModifier_Kbd(), kEndRelease);
}

void CPnlKeyboard::OnMotion(wxMouseEvent& event) {
    DnD_Effect(event.GetPosition(), CKbdModifier_Kbd());
}

void CPnlKeyboard::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/) {
    DnD_End(wxPoint(-1, -1), CKbdModifier_Kbd(CKbdModifier::kNone), kEndCaptureLost);
}

void CPnlKeyboard::OnLeftDouble(wxMouseEvent& event) {
    if (m_base.GetZoneHeader(event.GetPosition())) {
        // The view shrinks or expands the focused zone.
        EmitEvent(CPnlKbdEvent::kLeftDouble, event.GetPosition(), -1, true);
        return;
    }
    // The second press of a double click arrives as this event instead of a left down, so on a key
    // it is passed on as another kLeftDown.
    const wxPoint point = ScreenToClient(wxGetMousePosition());
    int key = -1;
    if (GetKeyExact(point, &key))
        EmitEvent(CPnlKbdEvent::kLeftDown, point, key, true);
}

void CPnlKeyboard::OnRightDown(wxMouseEvent& event) {
    if (m_dragging)
        return;
    const wxPoint point = event.GetPosition();
    int key = -1;
    // Borders and headers belong to the focused zone, so its root key is reported rather than the
    // key beneath. A key still at -1 falls through to the take areas.
    if (GetZoneBorder(point) != Kbd::kBorderNone || m_base.GetZoneHeader(point)) {
        key = GetFocusedRoot();
    } else if (int hit = -1; GetKeyExact(point, &hit)) {
        key = hit;
        const Project::CProject* project = Project::IProjectOwner::S_GetProject();
        // In a key's zone header area the zone's root replaces the key hit: with a zone rooted at
        // 60, a click above key 64 reports 60.
        if (project && IsZoneHeader(point) && project->Focus_IsValid())
            if (const Project::CZone* zone = project->Zone_GetFromNote_Enabled(hit))
                key = zone->Get(Project::EParamZone::m_rootKey).ToInt();
    }
    if (key != -1) {
        EmitEvent(CPnlKbdEvent::kRightDown, point, key, false);
        return;
    }
    if (const Kbd::ETakeArea take = GetTakeArea(point); take != Kbd::kTakeNone)
        EmitEvent(CPnlKbdEvent::kRightDown, point, take, false);
}

void CPnlKeyboard::OnLeave(wxMouseEvent& /*event*/) {
    if (m_dragging)
        return;
    DnD_Off();
    const wxPoint mouse = wxGetMousePosition();
    // A leave event can arrive while the pointer is still inside the panel's rectangle; the hover
    // is then rebuilt right after being cleared.
    if (GetScreenRect().Contains(mouse))
        DnD_Update(ScreenToClient(mouse), CKbdModifier_Kbd());
}

void CPnlKeyboard::OnEnter(wxMouseEvent& event) {
    if (!wxGetMouseState().LeftIsDown() || m_dragging)
        return;
    // A drag that left the panel with the button held goes on as a selection box.
    Kbd::SDragDrop key;
    key.kind = Kbd::SDragDrop::kKey;
    const CKbdModifier_Kbd modifiers;
    // Set before DnD_Begin, which starts whichever handler is current. kClickEntered keeps it from
    // sending the view a press that never happened here.
    DnD_UpdateState(key, event.GetPosition(), modifiers);
    DnD_Begin(event.GetPosition(), modifiers, kClickEntered);
}
