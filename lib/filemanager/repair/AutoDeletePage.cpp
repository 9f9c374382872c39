/*
 * Builds a panel that explains a shortage of memory on the instrument and offers two radio
 * options, in a bundle or a dialog layout picked by the mode. The constructor only lays out
 * controls with placeholder text; Populate later reads the suggestion list of the restore object
 * and sets texts, icons and visibility from it. A click on an option runs Populate again and then
 * tells the owner. The page deletes nothing itself: it reports whether the suggestions suffice,
 * and the owner can ask which option is set.
 */
#include "lib/filemanager/repair/AutoDeletePage.h"

#include "lib/filemanager/repair/AutoDeleteReport.h"
#include "lib/filemanager/repair/Restore.h"
#include "lib/product/Product.h"
#include "lib/widget/art/ArtProvider.h"

#include <wx/statbox.h>
#include <wx/wupdlock.h>

namespace Quarn::FileManager::Util {
namespace {

// Width shared by the header icon and the status icon's column, so that in dialog mode the texts
// of both rows start at the same x position.
constexpr int kIconColumn = 85;

wxBitmap Icon16(Art::EIcon icon) {
    const wxBitmap* bitmap = Art::CArtProvider::S_Get()->GetBitmap16(icon);
    return bitmap ? *bitmap : wxNullBitmap;
}

Widget::CStaticText* Text(wxWindow* parent, const wxString& placeholder, bool bold = false) {
    auto* text = new Widget::CStaticText(parent, wxID_ANY, placeholder);
    if (bold)
        text->SetBold(true);
    return text;
}

} // namespace

CAutoDeletePage::CAutoDeletePage(EAutoDeletePageMode mode, IAutoDelete* callback, wxWindow* parent,
                                 CRestore* restore, Widget::CCoord border, wxSize size,
                                 const wxString& entityName, const wxString& dependencyPlural)
    : wxPanel(parent), m_callback(callback), m_restore(restore), m_mode(mode),
      m_entityName(CapitalizeEntities(entityName)), m_dependencyPlural(CapitalizeEntities(dependencyPlural)),
      m_border(border), m_size(size) {
    // Create_Header must run before Create_Status, which in bundle mode adds its texts to the
    // m_headerColumn made there.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    Create_Header(sizer);
    Create_Status(sizer);
    Create_Mode(sizer);
    SetSizer(sizer);
    SetSize(m_size);
    SetMinSize(m_size);
    // The radio buttons are children of the static box, but command events travel up the parent
    // chain, so one binding on the page catches both.
    Bind(wxEVT_RADIOBUTTON, &CAutoDeletePage::OnSelectionChanged, this);
}

void CAutoDeletePage::Create_Header(wxBoxSizer* sizer) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxBitmap* header =
        Art::CArtProvider::S_Get()->GetBitmap48(IsBundle() ? Art::kBundle : Art::kRestore);
    m_headerIcon = new wxStaticBitmap(this, wxID_ANY, header ? *header : wxNullBitmap, wxDefaultPosition,
                                      wxSize(kIconColumn, -1));
    row->Add(m_headerIcon, 0, wxTOP, m_border);
    m_headerColumn = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxBoxSizer(wxHORIZONTAL);
    if (IsBundle()) {
        title->Add(Text(this, m_entityName + " Bundle Download", true));
        title->AddStretchSpacer();
        title->Add(Text(this, "Page 2 of 2", true));
    } else {
        title->Add(Text(this, "Additional free memory required on your Vesk Keyboard", true));
    }
    m_headerColumn->Add(title, 0, wxEXPAND | wxTOP | wxBOTTOM, m_border);
    row->Add(m_headerColumn, 1, wxEXPAND);
    // The row that holds the status texts gets the spare height: this one in bundle mode, the row
    // of Create_Status in dialog mode.
    sizer->Add(row, IsBundle() ? 1 : 0, wxEXPAND | wxLEFT | wxRIGHT, m_border);
}

// Bundle mode returns early and leaves m_statusIcon null, so code that sets an icon must pick
// m_optionIcon there, as Populate does.
void CAutoDeletePage::Create_Status(wxBoxSizer* sizer) {
    m_introText = Text(this, "\n\n");
    m_sizesText = Text(this, "\n\n\n", true);
    if (IsBundle()) {
        m_headerColumn->Add(m_introText, 0, wxEXPAND | wxBOTTOM, m_border);
        m_headerColumn->Add(m_sizesText, 0, wxEXPAND | wxBOTTOM, m_border);
        return;
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* iconColumn = new wxBoxSizer(wxVERTICAL);
    iconColumn->SetMinSize(wxSize(kIconColumn, -1));
    m_statusIcon = new wxStaticBitmap(this, wxID_ANY, Icon16(Art::kTip));
    iconColumn->Add(m_statusIcon, 0, wxALIGN_RIGHT | wxRIGHT, m_border);
    row->Add(iconColumn, 0);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(m_introText, 0, wxEXPAND | wxBOTTOM, m_border);
    texts->Add(m_sizesText, 0, wxEXPAND | wxBOTTOM, m_border);
    row->Add(texts, 1, wxEXPAND);
    sizer->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT, m_border);
}

void CAutoDeletePage::Create_Mode(wxBoxSizer* sizer) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Options");
    wxWindow* frame = box->GetStaticBox();
    // m_entityName is singular and gets its "s" from the format, "Program/Song" giving
    // "Program/Songs"; m_dependencyPlural is used as it comes.
    const wxString first = IsBundle()
                               ? wxString::Format("Download %ss only and restore manually", m_entityName)
                               : wxString::Format("Manually remove %s", m_dependencyPlural);
    const wxString second =
        IsBundle()
            ? wxString::Format("Automatically remove %s and download complete Bundle", m_dependencyPlural)
            : wxString::Format("Automatically remove the suggested %s", m_dependencyPlural);
    // wxRB_GROUP starts a group that the second button joins, so setting one clears the other and
    // the mode queries can look at m_firstOption alone.
    m_firstOption = new wxRadioButton(frame, wxID_ANY, first, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_secondOption = new wxRadioButton(frame, wxID_ANY, second);
    m_firstOption->SetValue(true);
    box->Add(m_firstOption, 0, wxALL, m_border / 2);
    box->Add(m_secondOption, 0, wxALL, m_border / 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_optionIcon = new wxStaticBitmap(frame, wxID_ANY, Icon16(Art::kTip));
    m_optionText = new Widget::CStaticText(frame, wxID_ANY, "\n\n");
    row->Add(m_optionIcon, 0, wxRIGHT, m_border);
    row->Add(m_optionText, 1, wxEXPAND);
    box->Add(row, 0, wxEXPAND | wxALL, m_border / 2);
    sizer->Add(box, 0, wxEXPAND | wxALL, m_border);
}

// Builds one line per partition, with a line break only between lines. A need of 36700160 bytes in
// a partition named "SAMPLE" gives "Sample: 35.0 MB", as 1 MB counts 1048576 bytes.
wxString CAutoDeletePage::SizesText() const {
    const CSuggestedFileList& list = m_restore->GetSuggestedDeleteList();
    wxString text;
    for (const uint32_t partition : list.GetPartitions()) {
        const Product::SPartition* description = Product::Get()->GetPartition(partition);
        wxString name = description ? description->GetName() : wxString();
        name = name.Left(1).Upper() + name.Mid(1).Lower();
        const auto required = list.GetRequiredSize().find(partition);
        text += (text.empty() ? "" : "\n") +
                wxString::Format("%s: %.1f MB", name, double(required->second) / 1048576.0);
    }
    return text;
}

void CAutoDeletePage::Populate() {
    const CSuggestedFileList& list = m_restore->GetSuggestedDeleteList();
    if (list.empty())
        return;
    // Holds back repainting until the function returns, so that the label and visibility changes
    // appear in one step.
    wxWindowUpdateLocker frozen(this);
    // A page 600 wide with a border of 10 wraps the status texts at 440 and the option text at
    // 480.
    const int statusWidth = GetSize().GetWidth() - 160;
    const int optionWidth = GetSize().GetWidth() - 2 * m_border - 100;
    const bool covered = list.GetState() == 0;
    const bool first = m_firstOption->GetValue();
    // The first bundle option leaves the dependencies out of the download, so a need the
    // suggestions cannot cover is a warning only with the second option; in dialog mode it is one
    // with either.
    const bool ok = covered || (IsBundle() && first);

    const wxString intro =
        IsBundle()
            ? wxString(
                  "Additional free space is needed on your Vesk Keyboard in order to download the Bundle "
                  "contents")
            : wxString::Format(
                  "Additional free space is needed on your Vesk Keyboard in order to restore the "
                  "selected %ss:",
                  m_entityName);
    wxString option;
    if (IsBundle())
        option =
            first
                ? wxString::Format(
                      "Download only the %ss included in the Bundle and manually Restore the %ss",
                      m_entityName, m_entityName)
                : wxString::Format("Delete content suggested in the Auto Delete List and download the %s and "
                                   "%ss contained in the Bundle",
                                   m_dependencyPlural, m_entityName);
    else
        option =
            first ? wxString::Format(
                        "Manually remove %s until enough free memory is available. Then restart the "
                        "Restore process",
                        m_dependencyPlural)
                  : wxString::Format("Automatically remove the the content suggested in the Auto Delete List "
                                     "and download the required %s",
                                     m_dependencyPlural);
    // Stays empty when covered. It is shown only when ok is false, which implies that covered is
    // false, so the empty text never reaches the page.
    wxString capacity;
    if (!covered)
        capacity =
            IsBundle()
                ? wxString::Format("The total size of the %s included in the Bundle exceeds the capacity "
                                   "of your Vesk Keyboard",
                                   m_dependencyPlural)
                : wxString::Format("The total size of the %s required for restoring the selected %ss "
                                   "exceeds the capacity of your Vesk Keyboard\n\nTo resolve this, press "
                                   "Cancel and use the Relink function to manually select smaller "
                                   "options for the missing %s from the Vesk Sound Library",
                                   m_dependencyPlural, m_entityName, m_dependencyPlural);
    const wxBitmap icon = Icon16(ok ? Art::kTip : Art::kWarning);
    (IsBundle() ? m_optionIcon : m_statusIcon)->SetBitmap(icon);

    // Skipped in dialog mode without coverage: there the capacity text takes the place of the
    // intro, and the sizes and options are hidden and disabled. A later call with coverage fills
    // and shows them again.
    if (IsBundle() || ok) {
        m_introText->SetLabelText(intro);
        m_introText->Wrap(statusWidth);
        m_sizesText->SetLabelText(SizesText());
        m_sizesText->Wrap(statusWidth);
        m_optionText->SetLabel(ok ? option : capacity);
        m_optionText->Wrap(optionWidth);
    }
    if (!IsBundle()) {
        if (!ok) {
            m_introText->SetLabelText(capacity);
            m_introText->Wrap(statusWidth);
        }
        m_sizesText->Show(ok);
        m_optionText->Show(ok);
        m_optionIcon->Show(ok);
        m_firstOption->Enable(ok);
        m_secondOption->Enable(ok);
    }
    Layout();
    Refresh();
    Fit();
    // Reports covered rather than ok, so the answer does not depend on the chosen option.
    m_callback->AutoDelete_AllowNext(covered);
}

// Reads the same radio button as IsResolveManually; the mode decides which of the two can be true.
// Both are false while the second option, automatic removal, is set.
bool CAutoDeletePage::IsDownloadOnlyPrograms() const {
    return IsBundle() && m_firstOption->GetValue();
}

bool CAutoDeletePage::IsResolveManually() const {
    return !IsBundle() && m_firstOption->GetValue();
}

// Refreshes first, so the owner has had AutoDelete_AllowNext before AutoDelete_OnChange. With an
// empty list only the second call comes. The event is not skipped, so it goes no further up the
// parent chain.
void CAutoDeletePage::OnSelectionChanged(wxCommandEvent&) {
    Populate();
    m_callback->AutoDelete_OnChange();
}

} // namespace Quarn::FileManager::Util
