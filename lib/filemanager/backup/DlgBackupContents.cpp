/*
 * Builds a modal question that ends with wxID_OK or wxID_CANCEL and leaves the restore itself to
 * whoever ran it. The constructor lays out the controls with the details part hidden, fills the
 * tree from the unpacked folder through Populate and then records the compact size. OnDetails
 * toggles the hidden part and returns to that recorded size when it closes. OnExpand opens or
 * closes the branches below the hidden root. The tree is complete before the dialog is first
 * shown, so showing the details reads nothing from disk.
 */
#include "lib/filemanager/backup/DlgBackupContents.h"

#include "lib/filemanager/gui/Colors.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/product/Product.h"
#include "lib/widget/art/ArtProvider.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace Quarn::FileManager::Feature {

namespace {

constexpr int kBorder = 10;
constexpr int kMessageWidth = 450;
constexpr int kDetailsHeight = 200;

// Without a product, or for a name the product does not support, the answer is the warning icon,
// so a foreign folder stands out in the tree instead of being left out.
int PartitionIcon(const wxString& name) {
    const Product::CProductBase* model = Product::Get();
    return model && model->IsPartitionSupported(name) ? Art::kFolder : Art::kWarning;
}

// The support test comes first because the result of GetPartitionByName is dereferenced at once.
int SoundIcon(const wxString& partition) {
    const Product::CProductBase* model = Product::Get();
    return model && model->IsPartitionSupported(partition) ? model->GetPartitionByName(partition)->GetIcon()
                                                           : Art::kWarning;
}

// The same icon serves the normal and the selected state, so an item does not change its picture
// when selected. The tree owns the wxTreeItemData and deletes it with the item.
wxTreeItemId AppendItem(wxGenericTreeCtrl& tree, const wxTreeItemId& parent, const wxString& text, int icon) {
    return tree.AppendItem(parent, text, icon, icon, new wxTreeItemData);
}

// DirName reads the whole string as a directory, so the last component counts as a folder even
// without a trailing separator: "/tmp/b/Piano" gives "Piano". The path must hold at least one
// directory, because Last() needs a non-empty array.
wxString LastName(const wxString& folder) {
    return wxFileName::DirName(folder).GetDirs().Last();
}

} // namespace

CTreeCtrlBackup::CTreeCtrlBackup(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
    : wxGenericTreeCtrl(parent, id, wxDefaultPosition, size, style) {
    // SetImageList leaves the list with the art provider; AssignImageList would make the tree
    // delete a list that others share.
    SetImageList(Art::CArtProvider::S_Get()->GetImageList16());
    SetBackgroundColour(View::CColors::S_Get().Get(View::CColors::kOddRow));
}

CDlgBackupContents::CDlgBackupContents(const FileSystem::CFile& archive, const FileSystem::CFolder& folder,
                                       const ICommandEx&)
    : wxDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY, "Restore", wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    SetMinSize(wxSize(450, 200));
    m_tree = new CTreeCtrlBackup(this, wxID_ANY, wxSize(450, 225),
                                 wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_TWIST_BUTTONS | wxTR_MULTIPLE |
                                     wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT);
    // Sizers skip hidden windows, so the tree has to be hidden before SetSizerAndFit for the
    // dialog to start in its compact form.
    m_tree->Hide();

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, *Art::CArtProvider::S_Get()->GetBitmap48(Art::kBackup)), 0,
             wxALL, kBorder);
    wxString name;
    FileSystem::CFile::SplitPath(archive.GetFullPath(), nullptr, &name, nullptr);
    auto* message =
        new wxStaticText(this, wxID_ANY,
                         wxString::Format("The contents of your instrument will be replaced by the "
                                          "contents of backup archive \"%s\".\n\nDo you wish to "
                                          "continue?",
                                          name),
                         wxDefaultPosition, wxSize(kMessageWidth, -1));
    message->Wrap(kMessageWidth);
    top->Add(message, 0, wxALL, kBorder);

    m_detailsButton = new wxButton(this, kIdDetails, "Show Details >>");
    m_cancelButton = new wxButton(this, kIdCancel, "Cancel");
    m_restoreButton = new wxButton(this, kIdRestore, "Restore");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_detailsButton, 0, wxALL, kBorder);
    buttons->AddStretchSpacer();
    buttons->Add(m_cancelButton, 0, wxALL, kBorder);
    buttons->Add(m_restoreButton, 0, wxALL, kBorder);

    m_contentsLabel = new wxStaticText(this, wxID_ANY, "Backup archive contents:");
    m_expandButton = new wxButton(this, kIdExpand, "Expand");
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(m_contentsLabel, 0, wxALIGN_BOTTOM | wxTOP | wxLEFT, kBorder);
    header->AddStretchSpacer();
    header->Add(m_expandButton, 0, wxTOP | wxRIGHT, kBorder);

    m_separator = new wxStaticLine(this, wxID_ANY);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(top, 0, wxALL, kBorder);
    main->Add(buttons, 0, wxEXPAND);
    main->Add(m_separator, 0, wxALL | wxEXPAND, kBorder);
    main->Add(header, 0, wxEXPAND);
    // The tree is the one row with a proportion of 1, so it takes the extra height when the dialog
    // is enlarged.
    main->Add(m_tree, 1, wxALL | wxEXPAND, kBorder);
    m_separator->Hide();
    m_contentsLabel->Hide();
    m_expandButton->Hide();

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(main, 1, wxALL | wxEXPAND, 5);
    SetSizerAndFit(outer);

    // The buttons carry ids of their own instead of wxID_OK and wxID_CANCEL, so wxDialog's
    // built-in handling does not close the dialog for them; each one needs its binding here.
    Bind(wxEVT_BUTTON, &CDlgBackupContents::OnOk, this, kIdRestore);
    Bind(wxEVT_BUTTON, &CDlgBackupContents::OnCancel, this, kIdCancel);
    Bind(wxEVT_BUTTON, &CDlgBackupContents::OnDetails, this, kIdDetails);
    Bind(wxEVT_BUTTON, &CDlgBackupContents::OnExpand, this, kIdExpand);

    Populate(folder);
    Centre(wxBOTH);
    // Taken after the fit and while the details are hidden, since OnDetails uses this as the size
    // to go back to.
    GetSize(&m_compactWidth, &m_compactHeight);
    Raise();
}

// Drops the last directory of the folder and compares the rest with the root. With root "/tmp/b",
// "/tmp/b/Piano" passes, while "/tmp/b/Piano/Bank A" leaves "/tmp/b/Piano" and fails.
bool CDlgBackupContents::IsFirstLevelDir(const wxString& root, const wxString& folder) {
    wxFileName parent = wxFileName::DirName(folder);
    parent.RemoveLastDir();
    return parent.SameAs(wxFileName::DirName(root));
}

// Maps folder levels to tree levels: partition, bank, sound. A wx tree takes a single root and the
// constructor has already filled this one, so another call needs an emptied tree first. Files
// lying directly in the top folder or in a partition folder are collected but get no item.
void CDlgBackupContents::Populate(const FileSystem::CFolder& folder) {
    const wxTreeItemId root = m_tree->AddRoot("Backup Root", Art::kFolder, Art::kFolder, new wxTreeItemData);
    wxArrayString partitions, topFiles;
    FileSystem::Fix_GetAllDirsAndFiles(folder.GetFullPath(), partitions, topFiles);
    for (const wxString& partitionFolder : partitions) {
        // Keeps a deeper folder in the list from being shown as a partition of its own; the bank
        // loop below filters in the same way.
        if (!IsFirstLevelDir(folder.GetFullPath(), partitionFolder))
            continue;
        const wxString partitionName = LastName(partitionFolder);
        const int partitionIcon = PartitionIcon(partitionName);
        const int soundIcon = SoundIcon(partitionName);
        const wxTreeItemId partitionItem = AppendItem(*m_tree, root, partitionName, partitionIcon);
        wxArrayString banks, partitionFiles;
        FileSystem::Fix_GetAllDirsAndFiles(partitionFolder, banks, partitionFiles);
        for (const wxString& bankFolder : banks) {
            if (!IsFirstLevelDir(partitionFolder, bankFolder))
                continue;
            const wxString bankName = LastName(bankFolder);
            // A bank folder named like its partition, ignoring case, adds no level of its own.
            // "Piano/Piano/Grand.x" is shown as Piano > Grand, while "Piano/Bank A/Grand.x"
            // becomes Piano > Bank A > Grand.
            const bool ownBank =
                bankName.length() != partitionName.length() || bankName.CmpNoCase(partitionName) != 0;
            const wxTreeItemId parent =
                ownBank ? AppendItem(*m_tree, partitionItem, bankName, partitionIcon) : partitionItem;
            wxArrayString below, sounds;
            FileSystem::Fix_GetAllDirsAndFiles(bankFolder, below, sounds);
            for (const wxString& sound : sounds)
                AppendItem(*m_tree, parent, wxFileName(sound).GetName(), soundIcon);
        }
    }
}

void CDlgBackupContents::OnOk(wxCommandEvent&) {
    EndModal(wxID_OK);
}

void CDlgBackupContents::OnCancel(wxCommandEvent&) {
    EndModal(wxID_CANCEL);
}

// Shows or hides the separator, label, Expand button and tree together. They must switch as a
// group, because the sizer works out the new height from whatever is visible.
void CDlgBackupContents::OnDetails(wxCommandEvent&) {
    m_details = !m_details;
    m_detailsButton->SetLabel(m_details ? "Hide Details <<" : "Show Details >>");
    m_separator->Show(m_details);
    m_expandButton->Show(m_details);
    m_contentsLabel->Show(m_details);
    m_tree->Show(m_details);
    const wxSize size =
        m_details ? wxSize(GetSize().GetWidth(), GetSize().GetHeight() + kDetailsHeight) : GetCompactSize();
    // The minimum has to change before the size, or the larger minimum of the open state would
    // stop the dialog from shrinking.
    SetMinSize(size);
    SetSize(size);
    Layout();
    // Fits the window to the controls now visible and makes that its minimum, so the size set
    // above is only a starting point.
    GetSizer()->SetSizeHints(this);
    Refresh();
}

// m_expanded remembers the last press of this button, not what the user opened or closed by hand
// in the tree. The label names the next action, so it is chosen from the state before the press.
void CDlgBackupContents::OnExpand(wxCommandEvent&) {
    const bool wasExpanded = m_expanded;
    m_expanded = !m_expanded;
    m_expandButton->SetLabel(wasExpanded ? "Expand" : "Collapse");
    // The hidden root itself can be neither expanded nor collapsed.
    wxTreeItemIdValue cookie;
    // The cookie carries the position of the walk, so the same variable must go from GetFirstChild
    // to each GetNextChild.
    for (wxTreeItemId item = m_tree->GetFirstChild(m_tree->GetRootItem(), cookie); item.IsOk();
         item = m_tree->GetNextChild(m_tree->GetRootItem(), cookie)) {
        if (wasExpanded)
            m_tree->CollapseAllChildren(item);
        else
            m_tree->ExpandAllChildren(item);
    }
}

} // namespace Quarn::FileManager::Feature
