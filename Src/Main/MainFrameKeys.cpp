/*
 * Turns key presses in the main frame into calls on the view. Accelerator tables and a pair of key
 * handlers are installed over the window tree. Accelerator hits arrive as menu events in
 * OnKeyCommand, raw presses are judged by KeyRouting::RouteKeyDown, and both can end in
 * RunKeyCommand. Text controls are kept apart: the tree walk collects them in m_textCtrls, and
 * later steps compare the focused window with that list to leave a key to the text instead of the
 * view.
 */
#include "Src/Main/MainFrame.h"
#include "Src/View/View.h"
#include "app/controls/TextCtrl.h"
#include "app/core/App.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include <algorithm>

namespace {

wxAcceleratorTable MakeTable(const std::vector<wxAcceleratorEntry>& entries) {
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

// Buttons, check boxes and radio buttons take the arrow keys for focus moves.
bool IsUnableToHandleNavigationKeys(const wxWindow& window) {
    return dynamic_cast<const wxButton*>(&window) || dynamic_cast<const wxCheckBox*>(&window) ||
           dynamic_cast<const wxRadioButton*>(&window);
}

struct SArrowKey {
    KeyRouting::EKeyCommand command;
    void (CView::*arrow)(bool command, bool shift);
    bool ctrl;
    bool shift;
};

// No row sets both modifiers. The two flags are the arguments handed to the view's method, so
// kLeftArrowCtrl ends as OnKeyLeftArrow(true, false).
constexpr SArrowKey kArrowKeys[] = {
    {KeyRouting::kUpArrow, &CView::OnKeyUpArrow, false, false},
    {KeyRouting::kDownArrow, &CView::OnKeyDownArrow, false, false},
    {KeyRouting::kLeftArrow, &CView::OnKeyLeftArrow, false, false},
    {KeyRouting::kRightArrow, &CView::OnKeyRightArrow, false, false},
    {KeyRouting::kUpArrowCtrl, &CView::OnKeyUpArrow, true, false},
    {KeyRouting::kDownArrowCtrl, &CView::OnKeyDownArrow, true, false},
    {KeyRouting::kLeftArrowCtrl, &CView::OnKeyLeftArrow, true, false},
    {KeyRouting::kRightArrowCtrl, &CView::OnKeyRightArrow, true, false},
    {KeyRouting::kUpArrowShift, &CView::OnKeyUpArrow, false, true},
    {KeyRouting::kDownArrowShift, &CView::OnKeyDownArrow, false, true},
    {KeyRouting::kLeftArrowShift, &CView::OnKeyLeftArrow, false, true},
    {KeyRouting::kRightArrowShift, &CView::OnKeyRightArrow, false, true},
};

} // namespace

// Must run after the child windows are created, because the walk sees only those present. A second
// run would bind the key handlers again and list the text controls twice.
void CMainFrame::InitAccelerators() {
    SetAcceleratorTable(MakeTable(KeyRouting::FrameTable()));
    FixAcceleratorsRecursively(this, MakeTable(KeyRouting::ControlTable()));
    // The focus the view took while the frame was built never reached the toolkit's window, so
    // no window below the frame would hear a key, and only the menu's own shortcuts would act:
    // the view takes it again once the window shows.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            CallAfter([this] { StealFocus(); });
        event.Skip();
    });
}

void CMainFrame::FixAcceleratorsRecursively(wxWindow* window, const wxAcceleratorTable& table) {
    if (!window)
        return;
    // A text control ends its branch of the walk: it is recorded for the later focus tests and
    // gets neither the table nor the key handlers, and its children are not visited.
    if (dynamic_cast<CTextCtrl*>(window)) {
        m_textCtrls.push_back(window);
        return;
    }
    if (IsUnableToHandleNavigationKeys(*window))
        window->SetAcceleratorTable(table);
    window->Bind(wxEVT_KEY_DOWN, &CMainFrame::OnKeyDown, this);
    window->Bind(wxEVT_KEY_UP, &CMainFrame::OnKeyUp, this);
    for (wxWindow* child : window->GetChildren())
        FixAcceleratorsRecursively(child, table);
}

// The character goes to the focused window only if the walk listed it as a text control. True
// tells the calling menu handler that the text took the command, so the view must not act on it as
// well.
bool CMainFrame::ForwardKeyTextCtrl(int character) {
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || std::find(m_textCtrls.begin(), m_textCtrls.end(), focus) == m_textCtrls.end())
        return false;
    auto* text = dynamic_cast<CTextCtrl*>(focus);
    if (!text)
        return false;
    text->HackProcessChar(wxUniChar(character));
    return true;
}

void CMainFrame::OnKeyDown(wxKeyEvent& event) {
    KeyRouting::SKeyDown key{.keyCode = event.GetKeyCode(),
                             .command = event.CmdDown(),
                             .shift = event.ShiftDown(),
                             .inputEnabled = m_userInputEnabled,
                             .recordMode = m_recModeInput,
                             .fromTextCtrl = dynamic_cast<CTextCtrl*>(event.GetEventObject()) != nullptr};
    // The view is asked before the route is chosen, since its answer in viewTook is one of the
    // inputs of RouteKeyDown.
    if (m_userInputEnabled && m_view)
        key.viewTook = m_view->OnKeyAny(key.keyCode, true);
    const KeyRouting::SKeyRoute route = KeyRouting::RouteKeyDown(key);
    if (route.meta && m_view)
        m_view->OnKeyMeta(event.ShiftDown(), event.CmdDown(), event.AltDown());
    // A key that is not consumed is skipped so that the toolkit goes on with it. A consumed key
    // stops here, even when it carries no command.
    if (!route.consume) {
        event.Skip();
        return;
    }
    if (route.command != KeyRouting::kNone) {
        wxCommandEvent command(wxEVT_MENU, route.command);
        RunKeyCommand(route.command, command);
    }
}

void CMainFrame::OnKeyUp(wxKeyEvent& event) {
    if (!m_userInputEnabled)
        return;
    const int keyCode = event.GetKeyCode();
    if (m_view)
        m_view->OnKeyAny(keyCode, false);
    if (KeyRouting::IsModifierKey(keyCode)) {
        if (m_view)
            m_view->OnKeyMeta(event.ShiftDown(), event.CmdDown(), event.AltDown());
        // The release of Alt ends here without Skip, while other modifiers fall through to it.
        if (keyCode == WXK_ALT)
            return;
    }
    event.Skip();
}

void CMainFrame::OnKeyCommand(wxCommandEvent& event) {
    RunKeyCommand(static_cast<KeyRouting::EKeyCommand>(event.GetId()), event);
}

void CMainFrame::RunKeyCommand(KeyRouting::EKeyCommand command, wxCommandEvent& event) {
    // Escape is handled ahead of the input check, so it still works while user input is disabled.
    if (command == KeyRouting::kEscape) {
        OnKeyEscape();
        return;
    }
    if (!m_userInputEnabled)
        return;
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && std::find(m_textCtrls.begin(), m_textCtrls.end(), focus) != m_textCtrls.end()) {
        event.Skip();
        return;
    }
    m_view->OnKeyAny(0, true);
    m_view->OnKeyAny(0, false);
    // Delete, copy and paste go through the menu handlers, so the key and the menu item obey the
    // same conditions.
    switch (command) {
    case KeyRouting::kSpace:
        m_view->OnKeySpace(event);
        return;
    case KeyRouting::kDelete:
        OnMenuRemove(event);
        return;
    case KeyRouting::kCopyZone:
        OnMenuToolCopyZone(event);
        return;
    case KeyRouting::kPasteZone:
        OnMenuToolPasteZone(event);
        return;
    default:
        break;
    }
    const auto* arrow = std::find_if(std::begin(kArrowKeys), std::end(kArrowKeys),
                                     [command](const SArrowKey& key) { return key.command == command; });
    if (arrow != std::end(kArrowKeys))
        (m_view->*arrow->arrow)(arrow->ctrl, arrow->shift);
}

void CMainFrame::OnKeyEscape() {
    wxCommandEvent event(wxEVT_MENU);
    m_view->OnKeyEsc(event);
    CApp::S_Get()->StealFocus();
}
