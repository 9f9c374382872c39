#pragma once

#include "lib/widget/Button.h"

namespace Quarn::Widget {

// One tab of a tab bar: a button whose active state changes its colours and its help text.
class CTabBarButton : public CButton {
public:
    CTabBarButton(wxWindow* parent, int id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

    void SetActive(bool active);
    bool IsActive() const { return m_active; }
    void SetTabType(const wxString& type);
    // The colours of the active or inactive look, on the light or dark appearance.
    void SetColors();
    // Label, tab type and the word "button", and "(active)" when active: the window
    // label and help text, while the painted label stays the plain one.
    void UpdateHelpText();

protected:
    void OnSysColourChanged() override { SetColors(); }

private:
    bool m_active = false;
    wxString m_tabType;
};

} // namespace Quarn::Widget
