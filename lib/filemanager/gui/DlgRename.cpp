/*
 * Builds the rename dialog and keeps its OK button in step with the text. The constructor lays out
 * the name field, the category choice and a warning line, then calls ValidateName; later text
 * changes call it again. GetFileName and GetCategory read the controls, and fall back to an empty
 * name and the stored category when the default constructor has made no controls.
 */
#include "lib/filemanager/gui/DlgRename.h"

#include "lib/filemanager/UtilNames.h"
#include "lib/widget/Geometry.h"
#include "lib/widget/art/ArtProvider.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace Quarn::FileManager::View {

wxIMPLEMENT_DYNAMIC_CLASS(CDlgRename, wxDialog);

namespace {

// The toolkit's dynamic creation uses the default constructor, which is given no config or spec;
// these objects keep both pointers valid.
CDummy s_dummyLookup;
const SConfigDlg s_dummyConfig(s_dummyLookup, 0, 0);
const SFileSpec s_dummySpec;

int D(int pixels) {
    return Widget::CCoord(pixels);
}

} // namespace

CDlgRename::CDlgRename() : m_config(&s_dummyConfig), m_spec(&s_dummySpec) {}

// The cut to maxLen comes first, the search for a bracket second: "Grand (Lite)" with a limit of 8
// becomes "Grand (L" and then "Grand". A name that starts with a bracket gives an empty proposal.
wxString CDlgRename::ProposeName(const wxString& name, uint32_t maxLen) {
    wxString proposal = name.Left(maxLen);
    if (proposal.Find('(') != wxNOT_FOUND) {
        proposal = proposal.BeforeFirst('(');
        proposal.Trim(true);
    }
    return proposal;
}

CDlgRename::CDlgRename(const SConfigDlg& config, const SFileSpec& spec, const wxString& name,
                       uint32_t category)
    : wxDialog(wxTheApp->GetTopWindow(), wxID_ANY, "Rename"), m_config(&config), m_spec(&spec),
      m_category(category) {
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->AddSpacer(D(20) * 3 / 2);

    auto* grid = new wxFlexGridSizer(2, D(5), D(10));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "File Name"), 0, wxALIGN_CENTER_VERTICAL);
    m_text = new wxTextCtrl(this, wxID_ANY, ProposeName(name, config.m_maxLen), wxDefaultPosition,
                            wxDefaultSize, wxTE_PROCESS_ENTER);
    // The widened size is also set as the minimum, so that the sizer lays the field out no
    // narrower.
    const wxSize wide = m_text->GetSize() + wxSize(50, 0);
    m_text->SetSize(wide);
    m_text->SetMinSize(wide);
    m_text->SetMaxLength(config.m_maxLen);
    wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
    validator.SetCharIncludes(s_kValidCharsFileName);
    m_text->SetValidator(validator);
    grid->Add(m_text, 1, wxEXPAND);

    auto* categoryLabel = new wxStaticText(this, wxID_ANY, "Category");
    m_categoryChoice = new wxChoice(this, wxID_ANY);
    const bool categories =
        (config.m_flags & SConfigDlg::kFlagCategory) && config.m_categoryIds && config.m_categoryNames;
    if (categories) {
        const std::vector<uint32_t>& ids = *config.m_categoryIds;
        int selected = wxNOT_FOUND;
        for (size_t i = 0; i < ids.size(); ++i) {
            // A missing name still adds a row, because GetCategory uses the row as an index into
            // the identifiers.
            m_categoryChoice->Append(i < config.m_categoryNames->size() ? (*config.m_categoryNames)[i]
                                                                        : wxString());
            if (ids[i] == category)
                selected = static_cast<int>(i);
        }
        m_categoryChoice->SetSelection(selected);
    } else {
        // The sizer leaves out hidden controls, yet m_categoryChoice stays set; as it has no
        // selection, GetCategory answers the stored category.
        categoryLabel->Hide();
        m_categoryChoice->Hide();
    }
    grid->Add(categoryLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_categoryChoice, 1, wxEXPAND);
    main->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, D(20));

    auto* warning = new wxBoxSizer(wxHORIZONTAL);
    const wxBitmap* icon = Art::CArtProvider::S_Get()->GetBitmap16(Art::kWarning);
    m_warningIcon = new wxStaticBitmap(this, wxID_ANY, icon ? *icon : wxNullBitmap);
    m_warningText =
        new wxStaticText(this, wxID_ANY, "The name is already in use, please choose another name.");
    m_warningIcon->Hide();
    m_warningText->Hide();
    warning->Add(m_warningIcon, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, D(5));
    warning->Add(m_warningText, 0, wxALIGN_CENTER_VERTICAL);
    main->Add(warning, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, D(20));

    main->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, D(20));
    SetSizerAndFit(main);
    Centre(wxBOTH);
    m_text->SetFocus();
    m_text->SetInsertionPointEnd();
    m_text->SelectAll();
    // The handler is connected after the first text is in place, so the first check is made by the
    // direct call.
    Bind(wxEVT_TEXT, &CDlgRename::OnTextChanged, this);
    ValidateName();
}

wxString CDlgRename::GetFileName() const {
    return m_text ? m_text->GetValue() : wxString();
}

uint32_t CDlgRename::GetCategory() const {
    const int chosen = m_categoryChoice ? m_categoryChoice->GetSelection() : wxNOT_FOUND;
    const std::vector<uint32_t>* ids = m_config->m_categoryIds;
    if (chosen == wxNOT_FOUND || !ids || static_cast<size_t>(chosen) >= ids->size())
        return m_category;
    return (*ids)[static_cast<size_t>(chosen)];
}

void CDlgRename::OnTextChanged(wxCommandEvent& event) {
    ValidateName();
    event.Skip();
}

void CDlgRename::ValidateName() {
    if (!m_text)
        return;
    const wxString text = m_text->GetValue();
    bool ok = !text.empty();
    bool taken = false;
    // Without kFlagCheckName only an empty name is refused, and the warning stays hidden.
    if (m_config->m_flags & SConfigDlg::kFlagCheckName) {
        taken = m_config->m_lookup->DlgRename_IsNameTaken(*m_spec, text);
        ok = ok && !taken;
    }
    m_warningIcon->Show(taken);
    m_warningText->Show(taken);
    if (wxWindow* button = FindWindow(wxID_OK))
        button->Enable(ok);
    // Showing or hiding the warning changes the height needed, so the sizes are worked out again.
    Layout();
    Fit();
}

} // namespace Quarn::FileManager::View
