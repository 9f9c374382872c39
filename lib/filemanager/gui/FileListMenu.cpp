/*
 * Builds the popup menu from the selection and the m_config and m_props switches, and turns chosen
 * entries into events. The menu is built afresh each time it is shown, so its enabled states match
 * the selection at that moment. The handlers queue their events instead of doing the work
 * themselves, and those for delete and cancel check the selection once more through
 * SendDeleteEvent. Relink entries for deps carry the dep index in their menu id, which
 * OnPopupRelinkDep takes out again.
 */
#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/gui/FileListCtrl.h"
#include "lib/filemanager/gui/FileListEvents.h"
#include "lib/product/Product.h"

#include <wx/menu.h>

namespace Quarn::FileManager::View {

namespace {

// Gives null when no product is set, so callers must be ready for it: they fall back on an empty
// noun or add no entries.
const Product::SPartition* PartitionByName(const wxString& name) {
    const Product::CProductBase* model = Product::Get();
    return model ? model->GetPartitionByName(name) : nullptr;
}

} // namespace

// With two or more rows the label is generic, since their deps may differ. For one row the index
// is checked against the item's own deps, because it comes from the partition's description and
// not from the file.
wxString CFileListCtrl::S_GetDepName(unsigned index, const wxString& depPartition) const {
    if (GetSelectedItemCount() >= 2)
        return "(For entire selection)";
    const long first = GetFirstSelected();
    if (first == -1)
        return "No dep";
    const CItem& item = *GetSortedItem(first);
    if (index >= item.GetDeps().size())
        return "No dep";
    const Product::SPartition* used = PartitionByName(depPartition);
    const wxString noun = used ? used->GetEntityName() : wxString();
    return Util::CDepSpec(m_owner->GetCmd(), item.GetDeps()[index], depPartition, noun).GetName();
}

void CFileListCtrl::AppendRelinkMenus(wxMenu& menu) {
    const Product::SPartition* current = PartitionByName(m_owner->GetCurrentPartitionName());
    if (!current)
        return;
    const Product::CDepInfo& deps = current->GetDepInfo();
    for (const wxString& depPartition : deps.partitionNames) {
        // The parent menu takes ownership in AppendSubMenu, so this raw pointer is not deleted
        // here.
        auto* sub = new wxMenu;
        uint32_t index = 0;
        if (deps.hasSlotNames) {
            // Index 2 becomes menu id kMenuRelinkDep + 2, and OnPopupRelinkDep sends out 2 again.
            // A label without an index for this partition gets no entry.
            for (const wxString& label : deps.slotNames)
                if (deps.GetIndex(depPartition, label, index))
                    sub->Append(kMenuRelinkDep + static_cast<int>(index),
                                wxString::Format("%s:  %s", label, S_GetDepName(index, depPartition)));
        } else if (deps.GetIndex(depPartition, wxString(), index)) {
            sub->Append(kMenuRelinkDep + static_cast<int>(index), S_GetDepName(index, depPartition));
        }
        menu.AppendSubMenu(sub, wxString::Format("Relink %s", depPartition));
    }
}

std::unique_ptr<wxMenu> CFileListCtrl::BuildPopupMenu() {
    using Flag = Protocol::FileTransfer::CFile::EFlag;
    // allQueued starts as true and is read only together with anyFlag, which needs at least one
    // file. A queued file plus an unflagged one gives anyFlag true and allQueued false, so the
    // queue entry is shown but greyed out.
    bool hasFile = false, anyFlag = false, allQueued = true;
    unsigned missing = 0;
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) {
        const CItem& item = *GetSortedItem(row);
        // Counted before the HasFile test, so rows without a file can add to the total too; a
        // non-zero sum enables Restore.
        unsigned count = 0;
        m_owner->GetItemDepString(item, &count);
        missing += count;
        if (!HasFile(item))
            continue;
        hasFile = true;
        anyFlag = anyFlag || item.GetFlag() != Flag::kNoFlag;
        allQueued = allQueued && item.GetFlag() == Flag::kQueued;
    }

    auto menu = std::make_unique<wxMenu>();
    if (m_downloading) {
        if (anyFlag)
            menu->Append(kMenuDeleteFromQueue, "Delete From Download Queue")->Enable(allQueued);
        else if (m_props.m_deleteOk)
            menu->Append(kMenuDelete, "Delete")->Enable(hasFile && IsSelectionDeletable());
        return menu;
    }

    if (m_config.m_setFocus)
        menu->Append(kMenuSelectInInstrument, "Select In Instrument")->Enable(hasFile);
    menu->AppendSeparator();
    if (m_config.m_transfer)
        menu->Append(kMenuUpload, "Upload...")->Enable(hasFile);
    if (m_config.m_hasDeps)
        menu->Append(kMenuUploadToBundle, "Upload To Bundle...")->Enable(hasFile);
    // Needs a selection with no file in it: one file among empty rows greys the entry out, while
    // no selection at all leaves it enabled.
    if (m_config.m_transfer)
        menu->Append(kMenuDownload, "Download...")->Enable(!hasFile);
    menu->Append(kMenuRestore, "Restore")->Enable(missing != 0);

    const auto appendRename = [&] {
        if (m_props.m_renameOk)
            menu->Append(kMenuRename, "Rename...")->Enable(hasFile);
    };
    // m_references wins when m_hasDeps is set too: there is then one relink entry for the users
    // and no submenu per dep partition.
    if (m_config.m_references) {
        menu->AppendSeparator();
        menu->Append(kMenuSubstitute, "Substitute...")->Enable(hasFile && IsSelectionReplacable());
        const Product::SPartition* current = PartitionByName(m_owner->GetCurrentPartitionName());
        const wxString users = current ? current->GetEntityName_Reference_Plural() : wxString();
        const wxString noun = current ? current->GetEntityName() : wxString();
        menu->Append(kMenuRelink, "Relink " + users + " using this " + noun + "...")
            ->Enable(hasFile && IsSelectionRelinkable());
        appendRename();
    } else if (m_config.m_hasDeps && hasFile) {
        menu->AppendSeparator();
        AppendRelinkMenus(*menu);
        appendRename();
    } else if (m_props.m_renameOk) {
        menu->AppendSeparator();
        appendRename();
    }
    if (m_config.m_duplicate)
        menu->Append(kMenuDuplicate, "Duplicate")->Enable(hasFile);
    if (m_props.m_deleteOk) {
        menu->AppendSeparator();
        // hasFile is enough here: with no download running, IsSelectionDeletable asks for nothing
        // more than one file.
        menu->Append(kMenuDelete, "Delete")->Enable(hasFile);
    }
    return menu;
}

// Takes screen coordinates. The default position is passed on unchanged, because ScreenToClient
// would turn it into an ordinary point.
void CFileListCtrl::ShowPopupMenu(const wxPoint& point) {
    std::unique_ptr<wxMenu> menu = BuildPopupMenu();
    m_owner->Dialogs().PopupMenu(*this, *menu,
                                 point == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(point));
}

void CFileListCtrl::OnPopupUpload(wxCommandEvent&) {
    EmitEvent(EVT_FILELISTCTRL_UPLOAD_SELECTION, kQueued);
}

void CFileListCtrl::OnPopupBundleUpload(wxCommandEvent&) {
    EmitEvent(EVT_FILELISTCTRL_BUNDLE_UPLOAD_SELECTION, kQueued);
}

void CFileListCtrl::OnPopupReplace(wxCommandEvent&) {
    EmitEvent(EVT_FILELISTCTRL_REPLACE_SELECTION, kQueued);
}

void CFileListCtrl::OnPopupRelink(wxCommandEvent&) {
    EmitEvent(EVT_FILELISTCTRL_RELINK_SELECTION, kQueued);
}

void CFileListCtrl::OnPopupDownload(wxCommandEvent&) {
    EmitEvent(EVT_FILELISTCTRL_DOWNLOAD, kQueued);
}

// SendDeleteEvent checks again at the click, as download flags may have changed while the menu was
// open.
void CFileListCtrl::OnPopupDelete(wxCommandEvent&) {
    SendDeleteEvent(EVT_FILELISTCTRL_DELETE_SELECTION);
}

void CFileListCtrl::OnPopupRename(wxCommandEvent&) {
    EmitEvent(EVT_FILELISTCTRL_RENAME_SELECTION, kQueued);
}

void CFileListCtrl::OnPopupActivate(wxCommandEvent&) {
    if (m_config.m_setFocus)
        EmitEvent(EVT_FILELISTCTRL_ITEM_ACTIVATED, kQueued);
}

void CFileListCtrl::OnPopupDuplicate(wxCommandEvent&) {
    EmitEvent(EVT_FILELISTCTRL_DUPLICATE, kQueued);
}

void CFileListCtrl::OnPopupDownloadCancel(wxCommandEvent&) {
    SendDeleteEvent(EVT_FILELISTCTRL_DOWNLOAD_CANCEL);
}

void CFileListCtrl::OnPopupRepair(wxCommandEvent&) {
    EmitEvent(EVT_FILELISTCTRL_REPAIR_DEPENDENCIES, kQueued);
}

void CFileListCtrl::OnPopupRelinkDep(wxCommandEvent& event) {
    EmitEvent(EVT_FILELISTCTRL_RELINK_SELECTION_DEP, event.GetId() - kMenuRelinkDep, kQueued);
}

} // namespace Quarn::FileManager::View
