/*
 * Keeps the entries as two parallel lists, texts and owned client data, joined by index. A click
 * builds a fresh menu whose item ids encode the index, ShowMenu pops it up, and OnMenu turns the
 * chosen id back into an index, stores it and queues the choice event. The selection is not
 * checked when set, so the code that uses it tests the range itself.
 */
#include "app/controls/Combo.h"

#include "app/controls/Painter.h"
#include "app/core/DialogService.h"

#include <wx/menu.h>

wxIMPLEMENT_DYNAMIC_CLASS(CCombo, CWidgetBase);

wxBEGIN_EVENT_TABLE(CCombo, CWidgetBase) EVT_MENU(wxID_ANY, CCombo::OnMenu) wxEND_EVENT_TABLE()

    void CCombo::Clear() {
    m_strings.Clear();
    m_data.clear();
    m_selection = 0;
}

void CCombo::Append(const wxString& text, wxClientData* data) {
    m_strings.Add(text);
    m_data.emplace_back(data);
}

// Client data stays with its index, not with its text: going from three entries to five keeps the
// first three and adds two nulls, while going to two deletes the third. The selection is left as
// it is.
void CCombo::SetStrings(const wxArrayString& strings) {
    m_strings = strings;
    m_data.resize(strings.size());
    Refresh();
}

// Sends no event. An index outside the entries is kept; Draw then shows a blank and BuildMenu
// checks no item.
void CCombo::SetSelection(int index) {
    m_selection = index;
    Refresh();
}

wxClientData* CCombo::GetClientObject(int index) const {
    if (index < 0 || index >= static_cast<int>(m_data.size())) {
        return nullptr;
    }
    return m_data[index].get();
}

std::unique_ptr<wxMenu> CCombo::BuildMenu() const {
    auto menu = std::make_unique<wxMenu>();
    for (size_t i = 0; i < m_strings.size(); ++i) {
        const int id = kMenuIdFirst + static_cast<int>(i);
        if (static_cast<int>(i) == m_selection) {
            menu->AppendCheckItem(id, m_strings[i])->Check(true);
        } else {
            menu->Append(id, m_strings[i]);
        }
    }
    return menu;
}

// The menu is destroyed when this returns, so an override of ShowMenu must not hold on to it.
bool CCombo::OnClick() {
    const std::unique_ptr<wxMenu> menu = BuildMenu();
    ShowMenu(*menu, wxPoint(0, GetSize().y + static_cast<int>(4 * GetScaleFactor())));
    return true;
}

void CCombo::ShowMenu(wxMenu& menu, const wxPoint& at) {
    Quarn::AppLoops().Dialogs(this).PopupMenu(*this, menu, at);
}

void CCombo::OnMenu(wxCommandEvent& event) {
    const int index = event.GetId() - kMenuIdFirst;
    // The event table catches every menu id, so ids that belong to no entry are passed on to other
    // handlers.
    if (index < 0 || index >= static_cast<int>(m_strings.size())) {
        event.Skip();
        return;
    }
    m_selection = index;
    Refresh();
    // Queued, so the owner's handler runs after this one has returned and already finds the new
    // selection. The queue takes ownership of the event. Choosing the current entry again sends
    // one too.
    auto* choice = new wxCommandEvent(wxEVT_CHOICE, GetId());
    choice->SetInt(index);
    GetEventHandler()->QueueEvent(choice);
}

void CCombo::Draw(IPainter& painter, int width, int height, const SColor& colors) {
    PaintBody(painter, colors.m_body, colors.m_edge, 1, 1, width - 2, height - 2, GetButtonRadius());
    wxString label = " ";
    if (m_selection >= 0 && m_selection < static_cast<int>(m_strings.size())) {
        label = m_strings[m_selection];
    }
    painter.SetFont(GetWidgetFont());
    painter.SetTextForeground(colors.m_text);
    // Cuts characters off the end of the local copy until the text stops left of the arrow: at
    // width 100 it may be 71 pixels wide, ending at 81, and the arrow starts at 82.
    for (int cuts = 0; cuts < 1000 && !label.empty() && painter.GetTextExtent(label).x + 10 > width - 19;
         ++cuts) {
        label.RemoveLast();
    }
    painter.DrawText(label, 10, (height - painter.GetTextExtent(label).y) / 2 - 1);
    painter.SetPen(wxPen(colors.m_text, 1, wxPENSTYLE_SOLID));
    painter.SetBrush(wxBrush(colors.m_text, wxBRUSHSTYLE_SOLID));
    painter.DrawPolygon({{width - 18, height / 2 - 2},
                         {width - 10, height / 2 - 2},
                         {width - 14, height / 2 + 4},
                         {width - 18, height / 2 - 2}},
                        0, 0, wxODDEVEN_RULE);
}
