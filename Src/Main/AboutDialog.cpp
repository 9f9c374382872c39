/*
 * Lays out the dialog from top to bottom as the intro text, a two-column grid of all groups, and
 * the OK button, then fits the window to them.
 */
#include "Src/Main/AboutDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CAboutDialog::CAboutDialog(wxWindow* parent, const wxString& title, const wxString& intro,
                           const std::vector<SGroup>& groups)
    : wxDialog(parent, wxID_ANY, title) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, intro), wxSizerFlags().Border(wxALL, 12));
    auto* columns = new wxFlexGridSizer(2, wxSize(24, 2));
    for (const SGroup& group : groups) {
        // Compares addresses, so only the first element itself goes without a gap above it.
        if (&group != &groups.front()) {
            // One spacer for each column; a single one would shift every later cell by one place.
            columns->AddSpacer(8);
            columns->AddSpacer(8);
        }
        columns->Add(new wxStaticText(this, wxID_ANY, group.heading));
        columns->Add(new wxStaticText(this, wxID_ANY, "Min OS"));
        for (const auto& [name, version] : group.rows) {
            columns->Add(new wxStaticText(this, wxID_ANY, name), wxSizerFlags().Border(wxLEFT, 8));
            columns->Add(new wxStaticText(this, wxID_ANY, version));
        }
    }
    sizer->Add(columns, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 12));
    sizer->Add(new wxButton(this, wxID_OK, "OK"), wxSizerFlags().Right().Border(wxALL, 12));
    SetSizerAndFit(sizer);
    // Makes Esc act as the OK button, as there is no cancel button.
    SetEscapeId(wxID_OK);
}
