#include "lib/widget/DlgMsg.h"

#include "lib/widget/MessageText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace Quarn {

wxIMPLEMENT_CLASS(CDlgMsg, wxDialog);

wxBEGIN_EVENT_TABLE(CDlgMsg, wxDialog) EVT_CLOSE(CDlgMsg::OnClose) EVT_BUTTON(22222, CDlgMsg::OnOk)
    EVT_BUTTON(22223, CDlgMsg::OnYes) EVT_BUTTON(22224, CDlgMsg::OnNo) EVT_BUTTON(22225, CDlgMsg::OnCancel)
        wxEND_EVENT_TABLE()

            namespace {

    constexpr long kButtonFlags = wxOK | wxYES | wxNO | wxCANCEL;

} // namespace

CDlgMsg::CDlgMsg(wxWindow* parent, const wxString& message, const wxString& caption, long style)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_style(style) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(messageRow, 0, 0, 0);
    if (IsIconShown(style)) {
        auto* icon = new wxStaticBitmap(this, wxID_ANY,
                                        wxArtProvider::GetBitmapBundle(GetArtFlag(style), wxART_MESSAGE_BOX));
        messageRow->Add(icon, 0, wxTOP | wxBOTTOM | wxLEFT, 2 * kBorderSize);
    }
    m_message = new Widget::CMessageText(this, message, kDefSize.GetWidth(), kMaxMessageHeight);
    // Centred across the row as well would be ignored by a horizontal row.
    messageRow->Add(m_message, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2 * kBorderSize);
    if (!(m_style & kButtonFlags)) {
        m_style |= wxOK;
    }
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->AddStretchSpacer(1);
    top->Add(buttonRow, 0, wxEXPAND, 0);
    CreateButtons(*buttonRow);
    SetSizerAndFit(top);
    // Not raised here: a raise shows the box at once and asks for its activation, which took the
    // focus from the program the user works in and raised the editor over it. The program's dialog
    // presenter brings it up as it is shown.
    Centre(wxBOTH);
}

void CDlgMsg::CreateButtons(wxSizer& row) {
    const char* const labels[4] = {"OK", "Yes", "No", "Cancel"};
    for (int button = kOk; button <= kCancel; ++button) {
        if (IsBtnShown(button)) {
            m_buttons[button] = new wxButton(this, kButtonIds[button], labels[button]);
        }
    }
    if (m_buttons[kOk]) {
        SetAffirmativeId(kButtonIds[kOk]);
        m_buttons[kOk]->SetFocus();
    }
    if (m_buttons[kYes]) {
        SetAffirmativeId(kButtonIds[kYes]);
        SetEscapeId(kButtonIds[kNo]);
        (m_style & wxNO_DEFAULT ? m_buttons[kNo] : m_buttons[kYes])->SetFocus();
    }
    if (m_buttons[kCancel]) {
        SetEscapeId(kButtonIds[kCancel]);
    }
    for (int button : {kCancel, kNo, kYes, kOk}) {
        if (m_buttons[button]) {
            row.Add(m_buttons[button], 0, wxALL, kBorderSize);
        }
    }
}

wxString CDlgMsg::GetShownMessage() const {
    return m_message->GetText().GetLabelText();
}

void CDlgMsg::SetButtonLabel(EButton button, const wxString& label) {
    if (wxButton* shown = m_buttons.at(button)) {
        shown->SetLabel(label);
    }
}

bool CDlgMsg::IsBtnShown(int button) const {
    switch (button) {
    case kOk:
        return m_style & wxOK;
    case kYes:
    case kNo:
        return m_style & (wxYES | wxNO);
    case kCancel:
        return m_style & wxCANCEL;
    default:
        return false;
    }
}

bool CDlgMsg::IsIconShown(long style) {
    return style & (wxICON_EXCLAMATION | wxICON_ERROR | wxICON_QUESTION | wxICON_INFORMATION);
}

wxArtID CDlgMsg::GetArtFlag(long style) {
    if (style & wxICON_EXCLAMATION) {
        return wxART_WARNING;
    }
    if (style & wxICON_ERROR) {
        return wxART_ERROR;
    }
    if (style & wxICON_INFORMATION) {
        return wxART_INFORMATION;
    }
    if (style & wxICON_QUESTION) {
        return wxART_QUESTION;
    }
    return wxART_MISSING_IMAGE;
}

int CDlgMsg::CloseResult(long style) {
    if (style & wxCANCEL) {
        return wxID_CANCEL;
    }
    return style & (wxYES | wxNO) ? wxID_NO : wxID_OK;
}

void CDlgMsg::OnClose(wxCloseEvent&) {
    if (IsModal()) {
        EndModal(CloseResult(m_style));
    } else {
        SetReturnCode(CloseResult(m_style));
        Hide();
    }
}

} // namespace Quarn
