// What the sound-library panel does when the user acts on its rows: the popup menu, the
// transfer of sounds into the instrument, the substitution of one instrument sound, caching for
// offline use, the choice of a file variant, and the downloads that come back finished.
#include "app/core/DialogService.h"
#include "lib/filemanager/gui/PartitionCtrl.h"
#include "lib/filemanager/gui/SoundLibraryFormat.h"
#include "lib/filemanager/gui/SoundLibraryPanel.h"
#include "lib/product/Product.h"
#include "lib/soundlibrary/FileNameFromUrl.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "lib/widget/TabBarButton.h"

#include <wx/menu.h>
#include <wx/wupdlock.h>

namespace Quarn::FileManager::View {

using Dufa::Protocol::FileTransfer::SFileSpec;

namespace {

// Acts on sounds by their index in m_sounds, which is read from the item data of the selected rows
// and resolved through SelectedFile to the variant chosen for the sound. A file already in the
// cache goes straight to the library as a transfer or substitution request. One that is not cached
// is first recorded as a pending job in m_transferHelper and then downloaded, and
// OnDownloadFinished completes the job once the file has arrived. A pending job carries its own
// target, since the selection may have changed by then.
constexpr int64_t kMegabyte = 1048576;

// Reads the item data rather than the row number, because sorting moves rows while m_sounds keeps
// its order: if the first selected row shows sound 7, the result starts with 7. The ids come in
// displayed order, and the vector is a snapshot that later selection changes do not touch.
std::vector<int32_t> getSelectedSoundIds(const wxListView& list) {
    std::vector<int32_t> ids;
    for (long row = list.GetFirstSelected(); row != -1; row = list.GetNextSelected(row))
        ids.push_back(static_cast<int32_t>(list.GetItemData(row)));
    return ids;
}

} // namespace

// The box runs its own event loop, in which the panel can be destroyed. An empty result from
// MessageBox reports that, and after a false return no member may be used.
bool CSoundLibraryPanel::ShowMessage(const wxString& message, const wxString& caption, long icon) {
    return m_loops.Dialogs(this).MessageBox(message, caption, wxOK | icon).has_value();
}

// Empty when there is no current product, so messages built from it then simply lack the name.
wxString CSoundLibraryPanel::ModelName() const {
    const Product::CProductBase* model = Product::Get();
    return model ? model->GetName() : wxString();
}

void CSoundLibraryPanel::SelectAllFiles(bool select) {
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        m_list->Select(row, select);
}

// Popup menu

std::unique_ptr<wxMenu> CSoundLibraryPanel::BuildPopupMenu() {
    const std::vector<int32_t> selected = getSelectedSoundIds(*m_list);
    // Both flags start true and are cleared only by a file that lacks the property, so an empty
    // selection leaves the cache and transfer entries disabled. With three files of which two are
    // cached, allCached ends false and caching stays on offer for the third.
    bool allCached = true, allOnInstrument = true;
    for (const int32_t index : selected)
        if (const SoundLibrary::FileData* file = SelectedFile(static_cast<size_t>(index))) {
            allCached = allCached && Library().FileExistsInCache(file->url);
            allOnInstrument = allOnInstrument && Library().FileExistsOnKeyboard(file->url);
        }
    const bool connected = m_view->IsInstrumentConnected();
    CPartitionCtrl* partition = m_view->GetPartitionCtrl();

    auto menu = std::make_unique<wxMenu>();
    menu->Append(kIdPopupCacheFile, "Cache file for offline use")->Enable(!allCached);
    menu->Append(kIdPopupTransfer, "Transfer to keyboard")->Enable(connected && !allOnInstrument);
    // Substitution pairs one library sound with one instrument sound, so both selections must hold
    // exactly one. The partition pointer is tested before use because it is null without an
    // instrument.
    menu->Append(kIdPopupSubstitute, "Substitute")
        ->Enable(connected && selected.size() == 1 && partition && partition->GetSelection().size() == 1);
    menu->AppendSeparator();
    menu->Append(kIdPopupCacheAll, "Cache all files for offline use");
    menu->Append(kIdPopupCancelDownloads, "Cancel all pending downloads");
    if (selected.size() == 1 && static_cast<size_t>(selected[0]) < m_sounds.size() &&
        m_sounds[selected[0]].files.size() >= 2) {
        auto* sizes = new wxMenu;
        const std::vector<SoundLibrary::FileData>& files = m_sounds[selected[0]].files;
        // The position in files is coded into the id, and OnPopupSetFileSize subtracts the base
        // again: the third variant gets 31002 and comes back as 2.
        for (size_t n = 0; n < files.size(); ++n)
            sizes->Append(kIdPopupSizeFirst + static_cast<int>(n),
                          wxString::Format("%s %s", files[n].sizeDescription, fileSizeString(files[n])));
        menu->AppendSeparator();
        // The menu takes ownership of the submenu, so the two are released together.
        menu->AppendSubMenu(sizes, "Select Size");
    }
    return menu;
}

void CSoundLibraryPanel::ShowPopupMenu(const wxPoint& position) {
    std::unique_ptr<wxMenu> menu = BuildPopupMenu();
    m_loops.Dialogs(this).PopupMenu(*m_list, *menu, position);
}

void CSoundLibraryPanel::OnContextMenuEvent(wxContextMenuEvent& event) {
    // A mouse click carries a position, and the menu opens at the pointer. The keyboard's menu key
    // gives the default position; the menu then opens at the first selected row, or not at all
    // without a selection.
    if (event.GetPosition() != wxDefaultPosition) {
        ShowPopupMenu();
        return;
    }
    const long row = m_list->GetFirstSelected();
    if (row == -1)
        return;
    wxRect rect;
    m_list->GetItemRect(row, rect);
    ShowPopupMenu(rect.GetTopLeft());
}

void CSoundLibraryPanel::OnPopupCacheFile(wxCommandEvent&) {
    DownloadSelectedToCache();
}

void CSoundLibraryPanel::OnPopupTransferFileToKeyboard(wxCommandEvent&) {
    TransferSelectedFilesToKeyboard();
}

void CSoundLibraryPanel::OnPopupSubstituteSound(wxCommandEvent&) {
    SubstituteSelectedFile();
}

void CSoundLibraryPanel::OnPopupCacheAll(wxCommandEvent&) {
    DownloadAllToCache();
}

void CSoundLibraryPanel::OnCancelPendingDownloads(wxCommandEvent&) {
    // The queue and the transfer jobs are kept apart, so both have to be emptied; a job left
    // behind would still be waiting for a download that was dropped.
    Library().CancelPendingJobs();
    m_transferHelper->RemoveAllPendingTransferJobs();
}

void CSoundLibraryPanel::OnItemActivated(wxListEvent&) {
    TransferSelectedFilesToKeyboard();
}

void CSoundLibraryPanel::TransferToKeyboardButtonClicked(wxCommandEvent&) {
    TransferSelectedFilesToKeyboard();
}

void CSoundLibraryPanel::SubstituteButtonClicked(wxCommandEvent&) {
    SubstituteSelectedFile();
}

void CSoundLibraryPanel::SaveToCacheButtonClicked(wxCommandEvent&) {
    DownloadToCache();
}

// Transfer and substitution

void CSoundLibraryPanel::TransferSelectedFilesToKeyboard() {
    const std::vector<int32_t> selected = getSelectedSoundIds(*m_list);
    if (selected.empty()) {
        ShowMessage("Select at least 1 file in the Sound Library that you want to transfer to the keyboard",
                    "", wxICON_INFORMATION);
        return;
    }
    CPartitionCtrl* partition = m_view->GetPartitionCtrl();
    if (!partition) {
        if (m_statusBar)
            m_statusBar->SetStatusText("No instrument is connected", 0);
        return;
    }
    if (partition->GetFileManagerState() == ICallback::kStateBusy) {
        ShowMessage(wxString::Format("Transfer file not available. %s is busy", ModelName()), "Info",
                    wxICON_INFORMATION);
        return;
    }
    const std::vector<SFileSpec> occupied = partition->GetSelection();
    std::vector<SFileSpec> targets;
    // Selected empty slots become the targets. When only occupied slots are selected, targets
    // stays empty here and is filled with default SFileSpec values below, so the occupied slots
    // are not passed on as places to write to. A mixed selection shows in the two selections
    // differing in size, for example 2 occupied out of 3 selected.
    if (occupied.empty()) {
        targets = partition->GetSelectionInclEmpty();
    } else if (occupied.size() != partition->GetSelectionInclEmpty().size()) {
        ShowMessage("Mixing empty and occupied slots on keyboard is not valid as targets for file transfer",
                    "", wxICON_INFORMATION);
        return;
    }
    // Guarantees a targets[k] for each selected sound: 4 sounds with 2 chosen slots get those 2
    // and then 2 default specs. Surplus slots are left unused.
    if (targets.size() < selected.size())
        targets.resize(selected.size());

    const wxString partitionName = m_view->GetCurrentPartitionName();
    // Starts from the transfers still waiting for their download, because the instrument's free
    // space does not reflect them yet.
    int64_t required = m_transferHelper->GetTotalPendingTransferSize(partitionName);
    for (const int32_t index : selected)
        if (const SoundLibrary::FileData* file = SelectedFile(static_cast<size_t>(index)))
            required += file->size;
    const auto free = static_cast<int64_t>(partition->GetFreeBytes());
    // The comparison is in bytes and an exact fit passes. Megabytes serve only the message, where
    // the division drops the remainder, so 5767168 bytes reads as 5.
    if (required > free) {
        ShowMessage(wxString::Format("Not enough available space in partition. %d MB free. %d MB required",
                                     static_cast<int>(free / kMegabyte),
                                     static_cast<int>(required / kMegabyte)),
                    "", wxICON_INFORMATION);
        return;
    }

    // Counts the files handed on, not the rows visited, so skipped files leave no gap in the
    // targets: of three sounds with the second already on the instrument, the first takes
    // targets[0] and the third targets[1].
    size_t k = 0;
    for (const int32_t index : selected) {
        const SoundLibrary::FileData* file = SelectedFile(static_cast<size_t>(index));
        if (!file || Library().FileExistsOnKeyboard(file->url))
            continue;
        if (Library().FileExistsInCache(file->url)) {
            // After a failed request the loop goes on with the next sound, unless the panel was
            // destroyed during the box; then it must leave before touching a member again. The
            // file is looked up anew in each pass, because the box's event loop can refill
            // m_sounds.
            if (!Library().RequestTransferToKeyboard(file->url, targets[k]) &&
                !ShowMessage("Transfer error", "Unable to transfer files to instrument", wxICON_ERROR))
                return;
        } else {
            // The job is recorded before the download is requested, so that a quick result from
            // the job thread already finds it. Its size lets the next space check count it.
            m_transferHelper->AddPendingTransferJob(
                {file->url, false, targets[k], partitionName, file->size});
            m_transferHelper->RequestDownload(file->url, SoundLibrary::kPostDownloadHintTransfer);
        }
        ++k;
    }
    if (k == 0)
        ShowMessage("All selected files already exist on instrument",
                    "All selected files already exist on instrument", wxICON_INFORMATION);
}

void CSoundLibraryPanel::SubstituteSelectedFile() {
    CPartitionCtrl* partition = m_view->GetPartitionCtrl();
    if (!partition)
        return;
    const std::vector<int32_t> selected = getSelectedSoundIds(*m_list);
    const std::vector<SFileSpec> onInstrument = partition->GetSelection();
    // A wrong number of selected rows and a variant that cannot be resolved both end as null, so
    // one test covers them.
    const SoundLibrary::FileData* file =
        selected.size() == 1 ? SelectedFile(static_cast<size_t>(selected[0])) : nullptr;
    if (!file || onInstrument.size() != 1) {
        ShowMessage(wxString::Format("Select 1 file in Sound Library and 1 file on %s to substitute sounds",
                                     ModelName()),
                    "Error", wxICON_INFORMATION);
        return;
    }
    const ICallback::EState state = partition->GetFileManagerState();
    if (state == ICallback::kStateBusy || state == ICallback::kStateBusyDownload) {
        ShowMessage(wxString::Format("Substitute not available. %s is busy", ModelName()), "Info",
                    wxICON_INFORMATION);
        return;
    }
    if (Library().FileExistsInCache(file->url)) {
        Library().RequestSubstituteFileOnKeyboard(onInstrument.front(), file->url);
        return;
    }
    // The flag true makes OnDownloadFinished substitute instead of transfer, and the target is the
    // instrument file to replace. The job names no partition and has size 0, so it reserves no
    // space.
    m_transferHelper->AddPendingTransferJob({file->url, true, onInstrument.front(), wxString(), 0});
    m_transferHelper->RequestDownload(file->url, SoundLibrary::kPostDownloadHintTransfer);
}

// Returns false without a message when the file is not cached, and with one when the library turns
// the request down; the result alone does not tell the two apart.
bool CSoundLibraryPanel::RequestTransfer(const wxString& url, const SFileSpec& target) {
    if (!Library().FileExistsInCache(url))
        return false;
    if (Library().RequestTransferToKeyboard(url, target))
        return true;
    ShowMessage(wxString::Format("Unable to restore %s",
                                 Library().GetCacheDir() + SoundLibrary::fileNameFromUrl(url)),
                "Restore error", wxICON_ERROR);
    return false;
}

// The event's content is ignored. The helper is asked for the finished jobs instead, so one call
// can serve several downloads.
void CSoundLibraryPanel::OnDownloadFinished(wxCommandEvent&) {
    for (const Util::CTransferHelper::PendingTransferJob& job : m_transferHelper->GetFinishedTransfers()) {
        // A download can end without leaving a file in the cache; such a job is passed over.
        if (!Library().FileExistsInCache(job.url))
            continue;
        if (job.substitute)
            Library().RequestSubstituteFileOnKeyboard(job.target, job.url);
        else
            RequestTransfer(job.url, job.target);
    }
    // Needed even when there was no job, since a download meant only for the cache changes the
    // status columns too.
    UpdateList();
}

// Caching

void CSoundLibraryPanel::DownloadToCache() {
    if (m_list->GetSelectedItemCount() == 0)
        DownloadAllToCache();
    else
        DownloadSelectedToCache();
}

void CSoundLibraryPanel::DownloadSelectedToCache() {
    // Counts requests, not selected rows, so the message appears when nothing had to be fetched.
    int count = 0;
    for (const int32_t index : getSelectedSoundIds(*m_list)) {
        const SoundLibrary::FileData* file = SelectedFile(static_cast<size_t>(index));
        if (!file || Library().FileExistsInCache(file->url))
            continue;
        // No pending job is recorded here, so OnDownloadFinished finds nothing to transfer for
        // this file.
        m_transferHelper->RequestDownload(file->url, SoundLibrary::kPostDownloadHintNone);
        ++count;
    }
    if (count == 0)
        ShowMessage("All files already cached locally", "All files already cached locally",
                    wxICON_INFORMATION);
}

// Works through m_sounds, so an active search limits it to the matching sounds. For each sound
// only the chosen variant is fetched, not all its files.
void CSoundLibraryPanel::DownloadAllToCache() {
    for (size_t index = 0; index < m_sounds.size(); ++index) {
        const SoundLibrary::FileData* file = SelectedFile(index);
        if (file && !Library().FileExistsInCache(file->url))
            m_transferHelper->RequestDownload(file->url, SoundLibrary::kPostDownloadHintNone);
    }
}

// File variants

void CSoundLibraryPanel::OnFileSizeChosen(wxCommandEvent& event) {
    const std::vector<int32_t> selected = getSelectedSoundIds(*m_list);
    if (selected.size() != 1 || static_cast<size_t>(selected[0]) >= m_sounds.size())
        return;
    // The button ids are consecutive, so 30015 gives variant 2. An id outside the five buttons
    // falls back to variant 0.
    const int variant = event.GetId() - kIdSizeButtonFirst;
    m_sounds[selected[0]].selectedFile =
        variant >= 0 && variant < static_cast<int>(kSizeButtonCnt) ? variant : 0;
    UpdateFileSizeSelection(selected[0]);
}

void CSoundLibraryPanel::OnPopupSetFileSize(wxCommandEvent& event) {
    const std::vector<int32_t> selected = getSelectedSoundIds(*m_list);
    if (selected.size() != 1 || static_cast<size_t>(selected[0]) >= m_sounds.size())
        return;
    // SelectedFile tests this value against the number of files whenever it is used.
    m_sounds[selected[0]].selectedFile = event.GetId() - kIdPopupSizeFirst;
    UpdateFileSizeSelection(selected[0]);
}

// Brings the row and the size buttons in line with selectedFile, which the caller must have set
// before.
void CSoundLibraryPanel::UpdateFileSizeSelection(int32_t soundIndex) {
    wxWindowUpdateLocker frozen(this);
    // After a sort the row number differs from the sound index, so the row is searched by its item
    // data; -1 starts at the top.
    const long row = m_list->FindItem(-1, static_cast<wxUIntPtr>(soundIndex));
    // Done before the early return, so that no button stays marked when the sound has no valid
    // variant.
    for (Widget::CTabBarButton* button : m_sizeButtons)
        button->SetActive(false);
    const SoundLibrary::FileData* file = SelectedFile(static_cast<size_t>(soundIndex));
    if (row == -1 || !file)
        return;
    m_list->SetItem(row, kColSizeDescription, file->sizeDescription);
    m_list->SetItem(row, kColSize, fileSizeString(*file));
    const auto variant = static_cast<size_t>(m_sounds[soundIndex].selectedFile);
    // A sound can have more variants than there are buttons; one beyond them is shown in the row,
    // but marks no button.
    if (variant < m_sizeButtons.size())
        m_sizeButtons[variant]->SetActive(true);
    // Each variant is tracked by its own url, so the cache, instrument and status columns have to
    // be read again.
    UpdateList();
}

} // namespace Quarn::FileManager::View
