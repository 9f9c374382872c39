#pragma once

#include "lib/widget/Geometry.h"

#include <wx/artprov.h>
#include <wx/dialog.h>

#include <array>

class wxButton;

namespace Quarn::Widget {
class CMessageText;
}

namespace Quarn {

inline constexpr Widget::CCoord kBorderSize(10);
inline const Widget::CSize kDefSize(350, -1);
inline constexpr Widget::CCoord kMaxMessageHeight(400);

// The in-house modal message box: a message, an optional standard icon and any of the
// buttons OK, Yes, No and Cancel chosen by the toolkit's message-box style flags. Its
// modal result is the toolkit's id of the button pressed. The box is as tall as its message,
// wrapped at kDefSize's width, up to kMaxMessageHeight; a taller message scrolls.
class CDlgMsg : public wxDialog {
public:
    enum EButton { kOk = 0, kYes, kNo, kCancel };
    static constexpr int kButtonIds[4] = {22222, 22223, 22224, 22225};

    CDlgMsg(wxWindow* parent, const wxString& message, const wxString& caption, long style);

    // Relabels a shown button; a button that was not created is left alone.
    void SetButtonLabel(EButton button, const wxString& label);
    wxButton* GetBtn(EButton button) const { return m_buttons.at(button); }
    bool IsBtnShown(int button) const;
    long GetStyle() const { return m_style; }
    // The message as the box shows it, broken into its lines.
    wxString GetShownMessage() const;

    static bool IsIconShown(long style);
    static wxArtID GetArtFlag(long style);
    // What the dialog answers when its window is closed without a button.
    static int CloseResult(long style);

private:
    void OnClose(wxCloseEvent&);
    void OnOk(wxCommandEvent&) { EndModal(wxID_OK); }
    void OnYes(wxCommandEvent&) { EndModal(wxID_YES); }
    void OnNo(wxCommandEvent&) { EndModal(wxID_NO); }
    void OnCancel(wxCommandEvent&) { EndModal(wxID_CANCEL); }
    void CreateButtons(wxSizer& row);

    Widget::CMessageText* m_message = nullptr;
    std::array<wxButton*, 4> m_buttons{};
    long m_style;

    wxDECLARE_CLASS(CDlgMsg);
    wxDECLARE_EVENT_TABLE();
};

} // namespace Quarn
