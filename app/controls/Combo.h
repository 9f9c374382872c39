#pragma once

#include "app/controls/PaintedWidget.h"

#include <wx/arrstr.h>
#include <wx/clntdata.h>

#include <memory>
#include <vector>

class wxMenu;

// A drop-down choice: the selected text with a down arrow; a click shows a pop-up menu
// of all entries (ids kMenuIdFirst + index) and a choice queues wxEVT_CHOICE with the index.
class CCombo : public TPaintedWidget<CWidgetBase> {
public:
    // Just above the toolkit's stock ids (wxID_LOWEST to wxID_HIGHEST): GTK gives a menu item with
    // a stock id the stock item's shortcut, so that from 5000 (wxID_OPEN) on the entries read
    // "... Ctrl+O", "... Ctrl+W". Menu ids end below 0x7FFF: a list has room for 26767 entries.
    static constexpr int kMenuIdFirst = wxID_HIGHEST + 1;

    CCombo() = default;

    // Removes all entries and their client data; the selection becomes 0.
    void Clear();
    // The combo owns the client data, which may be null.
    void Append(const wxString& text, wxClientData* data = nullptr);
    // Replaces the texts; entries beyond the old ones have no client data.
    void SetStrings(const wxArrayString& strings);
    const wxArrayString& GetStrings() const { return m_strings; }
    void SetSelection(int index);
    int GetSelection() const { return m_selection; }
    // Null for an entry without client data and for an index outside the entries.
    wxClientData* GetClientObject(int index) const;
    // The pop-up menu a click shows: one item per entry, the selected one checked.
    std::unique_ptr<wxMenu> BuildMenu() const;

    void Draw(IPainter& painter, int width, int height, const SColor& colors) override;

protected:
    bool OnClick() override;
    // Shows the menu below the widget; its choice arrives as a menu event.
    virtual void ShowMenu(wxMenu& menu, const wxPoint& at);
    void OnMenu(wxCommandEvent& event);

private:
    wxArrayString m_strings;
    std::vector<std::unique_ptr<wxClientData>> m_data;
    int m_selection = 0;

    wxDECLARE_DYNAMIC_CLASS(CCombo);
    wxDECLARE_EVENT_TABLE();
};
