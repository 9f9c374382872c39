#pragma once

#include "app/kbd/KeyboardPanelBase.h"
#include "app/kbd/KeyboardPnl.h"

#include <wx/window.h>

// A plain window that shows the keyboard as the keyboard panel will: it sizes
// the drawing to its width and paints the engine's current visual state.
class CKeyboardWindow : public wxWindow, public Kbd::IKeyboardPnl {
public:
    CKeyboardWindow(wxWindow* parent, Kbd::CEngine& engine);
    ~CKeyboardWindow() override;

    // Takes the size record for the width and grows to the height it needs.
    void FitToWidth(int width);
    Kbd::CKeyboardPanelBase& GetBase() { return m_base; }
    int GetPaintCount() const { return m_paints; }

    void Kbd_Refresh() override { Refresh(false); }
    void Kbd_Freeze() override { Freeze(); }
    void Kbd_Thaw() override { Thaw(); }
    void Kbd_DnD_Update() override {}

private:
    void OnPaint(wxPaintEvent& event);

    Kbd::CEngine& m_engine;
    Kbd::CKeyboardPanelBase m_base;
    int m_paints = 0;
};
