#pragma once

#include "app/controls/PnlCustomBase.h"
#include "app/kbd/DragDrop.h"
#include "app/kbd/KeyboardPanelBase.h"
#include "app/kbd/KeyboardPnl.h"
#include "app/kbd/PnlKbdEvent.h"

#include <memory>
#include <vector>

namespace Kbd {
class CCursor;
class CDragDropBase;
class CDragDropFactory;
class CDropTarget;
} // namespace Kbd

// The window of the keyboard and zone map. It paints the engine's visual state
// and turns mouse input into keyboard events for the main view (presses,
// double clicks, right clicks) and into drag-and-drop actions: one handler for
// the kind of place under the mouse gets the hover, press, drag and drop, and
// the feedback it asks for is applied here. Audio files dropped on a key go
// to its drop target. Created by layouts as "CPnlKeyboard"; the keyboard engine
// must exist. Main thread only.
class CPnlKeyboard : public CPnlCustomBase, public Kbd::IKeyboardPnl, public Kbd::IDragDrop {
public:
    // How a drag began: a press, or the pointer entering with the button held.
    enum EClick : int { kClickPress = 0, kClickEntered = 1 };
    // How a drag ends: a release, or the capture taken away.
    enum EEnd : int { kEndRelease = 0, kEndCaptureLost = 1 };

    CPnlKeyboard();
    CPnlKeyboard(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(760, 80),
                 long style = wxNO_BORDER | wxWANTS_CHARS | wxCLIP_CHILDREN);
    ~CPnlKeyboard() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;

    // ---- Kbd::IDragDrop ----
    int GetKeyCentreX(int key) const override;
    bool GetKeyExact(const wxPoint& point, int* key) const override;
    bool GetKeyBorder(const wxPoint& point, int* key) const override;
    Kbd::EZoneBorder GetZoneBorder(const wxPoint& point) const override;
    Kbd::ETakeArea GetTakeArea(const wxPoint& point) const override;
    int GetTakeSubArea(const wxPoint& point) const override;
    bool IsFocusedZoneHeader(const wxPoint& point) const override;
    bool IsZoneHeader(const wxPoint& point) const override;
    bool IsRootCircle(const wxPoint& point) const override;
    void SetVisual(const SVisual& visual, const wxString& tag) override;
    const SVisual& GetVisual() const override { return m_visual; }
    bool IsValid(Kbd::EAction action, Kbd::EEntity entity, int key) const override;
    void Perform(Kbd::EAction action, Kbd::EEntity entity, int key) override;
    void Perform_SelectBoundingBox(const Quarn::Widget::CRect& box, bool firstIsFocus) override;
    wxSize GetKeyboardSize() const override { return GetClientSize(); }

    // ---- Kbd::IKeyboardPnl ----
    void Kbd_Refresh() override;
    void Kbd_Freeze() override;
    void Kbd_Thaw() override;
    void Kbd_DnD_Update() override;

    // The help identifier of the place under a point in screen coordinates; offset.y
    // receives the height at which the help should hang.
    int GetHelpTextId(const wxPoint& screenPoint, wxPoint& offset);

    // Ends a drag as if it never happened (the Escape key).
    void DnD_Abort() { DnD_Off(); }

    Kbd::CKeyboardPanelBase& GetBase() { return m_base; }
    const Kbd::CCursor& GetCursorSwitcher() const { return *m_cursor; }
    Kbd::CDropTarget* GetKbdDropTarget() const { return m_dropTarget; }
    const Kbd::SDragDrop& GetHoverDescription() const { return m_hover; }
    bool IsDragging() const { return m_dragging; }

private:
    // ---- Events to the view ----
    void EmitEvent(CPnlKbdEvent::EType type, const wxPoint& point, int key, bool now);
    void EmitEvent(CPnlKbdEvent::EType type, const wxPoint& point, Kbd::ETakeArea take, bool now);
    void EmitEvent(CPnlKbdEvent& event, bool now);
    Kbd::EHitbox DnD_GetHitbox(const wxPoint& point);

    // ---- Drag and drop ----
    void DnD_Begin(const wxPoint& point, const Kbd::CKbdModifier_Kbd& modifiers, EClick click);
    void DnD_End(const wxPoint& point, const Kbd::CKbdModifier_Kbd& modifiers, EEnd end);
    void DnD_Effect(const wxPoint& point, const Kbd::CKbdModifier_Kbd& modifiers);
    void DnD_Update(const wxPoint& point, const Kbd::CKbdModifier_Kbd& modifiers);
    void DnD_UpdateState(const Kbd::SDragDrop& description, const wxPoint& point,
                         const Kbd::CKbdModifier_Kbd& modifiers);
    void DnD_Off();
    int GetOffsetY(const wxPoint& point) const;
    int GetFocusedRoot() const;

    // ---- Feedback ----
    void Visualize(Kbd::EAction action, Kbd::EEntity entity, EVisualize visualize, int key);
    void Visualize_SelectionBox(bool shown, const Quarn::Widget::CRect& box, bool firstIsFocus);
    std::vector<int> GetRootKeyVector(const wxRect& box) const;
    std::vector<Kbd::ETakeArea> GetTakeVector(const wxRect& box) const;

    // ---- Window events ----
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDouble(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    Kbd::CEngine& m_engine;
    Kbd::CKeyboardPanelBase m_base;
    Kbd::CDropTarget* m_dropTarget = nullptr; // owned by the window
    bool m_dragging = false;
    std::unique_ptr<Kbd::CDragDropFactory> m_factory;
    std::unique_ptr<Kbd::CDragDropBase> m_handler;
    Kbd::SDragDrop m_hover;
    SVisual m_visual;
    std::unique_ptr<Kbd::CCursor> m_cursor;
    bool m_registered = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CPnlKeyboard);
};
