#include "app/controls/SpinCtrlNote.h"

#include "app/controls/FieldHelpers.h"
#include "app/controls/NativeSpinButton.h"
#include "app/project/EditorLimits.h"
#include "app/project/NoteNames.h"

#include <wx/sizer.h>

wxDEFINE_EVENT(EVT_SPINCTRLNOTE_CHANGED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrlNote, CPnlCustomBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CSpinCtrlNote, CPnlCustomBase)
    EVT_TEXT_ENTER(CSpinCtrlNote::kIdText, CSpinCtrlNote::OnTextCtrlEnterPressed)
    EVT_TEXT(CSpinCtrlNote::kIdText, CSpinCtrlNote::OnTextCtrlChanged)
    EVT_SPIN_UP(CSpinCtrlNote::kIdSpin, CSpinCtrlNote::OnSpinUp)
    EVT_SPIN_DOWN(CSpinCtrlNote::kIdSpin, CSpinCtrlNote::OnSpinDown)
wxEND_EVENT_TABLE()
    // clang-format on

    bool CSpinCtrlNote::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    m_suppressCount = 1;
    wxPanel::Create(parent, id, pos, size, style);
    m_note = 36;
    m_silent = false;
    m_text = new wxTextCtrl(this, kIdText, "C#3", wxDefaultPosition, wxSize(-1, -1), wxTE_PROCESS_ENTER);
    FitToText(m_text, "C#3", int(12 * AppScaleFactor()));
    m_spin =
        CreateNativeSpinButton(this, kIdSpin, wxSize(16, m_text->GetSize().y + 2), wxSP_VERTICAL | wxSP_WRAP);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_text);
    sizer->AddSpacer(2);
    sizer->Add(m_spin);
    SetSizer(sizer);

    m_suppressCount = 0;
    Synchronize();
    return true;
}

wxString CSpinCtrlNote::GetNoteName() const {
    return Utilities::GetNoteName(m_note);
}

bool CSpinCtrlNote::SetNoteNumber(int note) {
    m_silent = true;
    const bool result = PrivateSetNoteNumber(note);
    m_silent = false;
    return result;
}

bool CSpinCtrlNote::SetNoteName(const wxString& name) {
    return SetNoteNumber(Utilities::GetNoteNo(name));
}

bool CSpinCtrlNote::PrivateSetNoteName(const wxString& name) {
    return PrivateSetNoteNumber(Utilities::GetNoteNo(name));
}

bool CSpinCtrlNote::PrivateSetNoteNumber(int note) {
    if (note < Project::Limits::KbdLoNote() || note > Project::Limits::KbdHiNote()) {
        Synchronize();
        return false;
    }
    if (note == m_note) {
        Synchronize();
        return true;
    }
    const int old = m_note;
    m_note = note;
    Synchronize();
    if (!m_silent) {
        SendEvent(old > note ? kNoteDown : kNoteUp);
    }
    return true;
}

bool CSpinCtrlNote::Enable(bool enable) {
    if (!m_spin || !m_text) {
        return false;
    }
    if (!m_spin->Enable(enable)) {
        return false;
    }
    return m_text->Enable(enable);
}

void CSpinCtrlNote::Synchronize() {
    m_text->ChangeValue(GetNoteName());
}

size_t CSpinCtrlNote::ExpectedNameLength(const wxString& text) {
    return text.Contains("#") || text.Contains("b") ? 3 : 2;
}

void CSpinCtrlNote::OnTextCtrlChanged(wxCommandEvent&) {
    if (m_suppressCount > 0) {
        --m_suppressCount;
        return;
    }
    const wxString text = m_text->GetValue();
    if (text.length() == ExpectedNameLength(text)) {
        PrivateSetNoteNumber(Utilities::GetNoteNo(text));
    }
    if (m_suppressCount > 0) {
        --m_suppressCount;
    }
}

void CSpinCtrlNote::OnTextCtrlEnterPressed(wxCommandEvent&) {
    StealFocusToMainView();
}

void CSpinCtrlNote::OnSpinUp(wxSpinEvent&) {
    PrivateSetNoteNumber(m_note + 1);
}

void CSpinCtrlNote::OnSpinDown(wxSpinEvent&) {
    PrivateSetNoteNumber(m_note - 1);
}

void CSpinCtrlNote::SendEvent(EChangeDirection direction) {
    wxCommandEvent event(EVT_SPINCTRLNOTE_CHANGED, GetId());
    event.SetEventObject(this);
    event.SetInt(direction);
    GetEventHandler()->AddPendingEvent(event);
}
