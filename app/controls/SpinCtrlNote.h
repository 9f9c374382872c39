#pragma once

#include "app/controls/PnlCustomBase.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

// Sent, queued on the control, when the user changes the note; the integer holds the
// direction (CSpinCtrlNote::EChangeDirection).
wxDECLARE_EVENT(EVT_SPINCTRLNOTE_CHANGED, wxCommandEvent);

// Chooses a key of the keyboard by its note name: a field showing the name and an
// up/down spin button moving by a semitone. A complete name typed into the field
// selects its note at once; anything else that is complete is put back.
class CSpinCtrlNote : public CPnlCustomBase {
public:
    enum EChangeDirection {
        kNoteUp = 0,
        kNoteDown = 1,
    };
    enum EChild {
        kIdText = 30600,
        kIdSpin = 30601,
    };

    CSpinCtrlNote() = default;
    CSpinCtrlNote(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0) {
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style) override {
        return Create(parent, id, pos, size, style);
    }

    int GetNoteNumber() const { return m_note; }
    wxString GetNoteName() const;
    // Set the note without an event; false when it lies outside the keyboard.
    bool SetNoteNumber(int note);
    bool SetNoteName(const wxString& name);
    // Set the note and post the event when it changed.
    bool PrivateSetNoteNumber(int note);
    bool PrivateSetNoteName(const wxString& name);
    bool Enable(bool enable = true) override;
    bool Disable() { return Enable(false); }
    // Shows the current note's name without a change notification.
    void Synchronize();

    // How many characters a name needs before it is complete: three with a sharp or a
    // lower-case flat, else two.
    static size_t ExpectedNameLength(const wxString& text);

    wxTextCtrl* GetTextCtrl() const { return m_text; }
    wxSpinButton* GetSpinButton() const { return m_spin; }

private:
    void OnTextCtrlEnterPressed(wxCommandEvent& event);
    void OnTextCtrlChanged(wxCommandEvent& event);
    void OnSpinUp(wxSpinEvent& event);
    void OnSpinDown(wxSpinEvent& event);
    void SendEvent(EChangeDirection direction);

    wxSpinButton* m_spin = nullptr;
    wxTextCtrl* m_text = nullptr;
    int m_note = 36;
    int m_suppressCount = 0;
    bool m_silent = false;

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrlNote);
    wxDECLARE_EVENT_TABLE();
};
