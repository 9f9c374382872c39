/*
 * Renames the selected files, and sets their categories where configured, through one dialog per
 * file. RenameSelection collects the answers and sends them as a single asynchronous command, so
 * cancelling any dialog leaves the partition unchanged. Between dialogs the accepted names are
 * written to a private copy of the partition, against which the next names can be checked.
 */
#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/gui/DlgRename.h"
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/filemanager/gui/PartitionUsage.h"
#include "lib/product/Product.h"

#include <algorithm>

namespace Quarn::FileManager::View {

namespace {

// The names given during one rename, on a private copy of the cached partition, so that a
// later dialog of the same rename sees them as taken.
class CLookup : public IDlgRename {
public:
    explicit CLookup(const CPartition& partition) : m_partitionCopy(partition) {}

    void DlgRename_SetName(const SFileSpec& spec, const wxString& name) override {
        Protocol::FileTransfer::CFile* file = nullptr;
        if (m_partitionCopy.GetFile(spec, &file) == 0)
            file->GetMetaData().SetName(name);
    }
    // The comparison ignores case, and a file never blocks its own name: with "Piano" at location
    // 3, "piano" is taken for location 5 but not for location 3.
    bool DlgRename_IsNameTaken(const SFileSpec& spec, const wxString& name) const override {
        Protocol::FileTransfer::CFile* file = nullptr;
        return m_partitionCopy.GetFile(name, &file, CPartition::kCaseIgnore) == 0 &&
               !(file->GetSpec() == spec);
    }

private:
    CPartition m_partitionCopy;
};

} // namespace

// Fills two parallel lists, so each id must be added together with its name. The product's
// categories come first, followed by those found only on files, each once.
void CLibrarianCtrl::RenameSelection_PopulateCategories(std::vector<uint32_t>& ids,
                                                        wxArrayString& names) const {
    const Product::SPartition* description = Product::Get()->GetPartition(m_partition);
    if (!description)
        return;
    for (const SCat& category : description->GetCategories()) {
        ids.push_back(category.number);
        names.Add(category.name);
    }
    for (auto it = m_files.Begin(); it != m_files.End(); ++it) {
        const uint32_t category = it->second->GetMetaData().GetCategory();
        if (std::find(ids.begin(), ids.end(), category) == ids.end()) {
            ids.push_back(category);
            names.Add(description->Category_GetName(category));
        }
    }
}

// Returns false both for a file no longer cached and for a dialog not confirmed; entry is written
// only after OK. Its category keeps its initial value unless categories may be set.
bool CLibrarianCtrl::RenameSelection_GetPropEntry(const SConfigDlg& config, const SFileSpec& spec,
                                                  SSetPropEntry& entry) {
    const Protocol::FileTransfer::CFile* file = m_files.Find(spec);
    if (!file)
        return false;
    CDlgRename dialog(config, spec, file->GetMetaData().GetName(), file->GetMetaData().GetCategory());
    if (Dialogs().ShowModal(dialog) != wxID_OK)
        return false;
    entry.m_spec = spec;
    entry.m_name = dialog.GetFileName();
    if (m_config.m_setCategory)
        entry.m_category = dialog.GetCategory();
    return true;
}

void CLibrarianCtrl::RenameSelection() {
    const CPartition* cached = m_cmdEx ? m_cmdEx->GetPartitionConst(m_partition) : nullptr;
    if (!cached || !m_cmd)
        return;
    CLookup lookup(*cached);
    std::vector<SFileSpec> selection;
    GetSelectedEntries(selection);

    SConfigDlg config(lookup, SConfigDlg::kFlagRename, kMaxNameChars);
    std::vector<uint32_t> ids;
    wxArrayString names;
    if (m_config.m_setCategory) {
        RenameSelection_PopulateCategories(ids, names);
        // The config stores pointers to these local lists, which must stay alive until the last
        // dialog has closed.
        config.m_categoryIds = &ids;
        config.m_categoryNames = &names;
        config.m_flags |= SConfigDlg::kFlagCategory;
    }
    if (!m_config.m_duplicateNames)
        config.m_flags |= SConfigDlg::kFlagCheckName;

    std::vector<SFileSpec> specs;
    wxArrayString newNames;
    std::vector<uint32_t> categories;
    for (const SFileSpec& spec : selection) {
        SSetPropEntry entry;
        if (!RenameSelection_GetPropEntry(config, spec, entry)) {
            SetStatusLabel("Rename cancelled.");
            return;
        }
        // Recorded before the next dialog opens, so two files of one selection cannot unknowingly
        // be given the same name when names are checked.
        lookup.DlgRename_SetName(entry.m_spec, entry.m_name);
        specs.push_back(entry.m_spec);
        newNames.Add(entry.m_name);
        categories.push_back(entry.m_category);
    }
    // Bit 1 stands for the name and bit 2 for the category, giving 3 or 1. The category list is
    // filled either way and stays parallel to specs.
    const uint32_t mask = 1 | (m_config.m_setCategory ? 2 : 0);
    const ICommand::EResult result = m_cmd->SetFilePropsAsync(mask, specs, newNames, categories);
    if (result != ICommand::kSuccess)
        SetStatusLabel(wxString::Format("SetCategory failed: %s", m_cmd->GetCommandErrorString(result)));
}

} // namespace Quarn::FileManager::View
