// The repair of missing sounds: looking them up, making room, downloading, converting and
// transferring them.
#include "app/core/DialogService.h"
#include "lib/filemanager/repair/AutoDeleteDialog.h"
#include "lib/filemanager/repair/Restore.h"
#include "lib/product/Product.h"
#include "lib/soundlibrary/FileNameFromUrl.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include <map>

namespace Quarn::FileManager::Util {
namespace {

// A sound found for restoring.
struct SFile {
    wxString m_name;
    wxString m_url;

    // Only the name orders the set, so a name that comes up twice in a partition is kept, and
    // later requested, once.
    bool operator<(const SFile& other) const { return m_name < other.m_name; }
};

// Without a product the result is null, so callers test it and fall back to an empty text.
const Product::SPartition* DescribedPartition(uint32_t index) {
    const Product::CProductBase* model = Product::Get();
    return model ? model->GetPartition(index) : nullptr;
}

wxString EntityName(uint32_t partition) {
    const Product::SPartition* description = DescribedPartition(partition);
    return description ? description->GetEntityName() : wxString();
}

} // namespace

// Gets consent in two steps, the list dialog and then a yes/no question, and deletes after both.
// Returns 0 when the deletion went through, 2 when the dialog was not accepted or the deletion
// failed, 3 when the question was not answered with yes. kOwnerGone means the owner vanished while
// a dialog was open; callers must then return without touching a member.
int CRestore::ConfirmDeletion(uint32_t entityPartition) {
    const Product::SPartition* entity = DescribedPartition(entityPartition);
    const CDialogsOf dialogs = m_owner->Restore_Dialogs();
    CAutoDeleteDialog dialog(this, m_suggestedDeleteList, entity ? entity->GetEntityName() : wxString(),
                             entity ? entity->GetEntityName_Dependency_Plural() : wxString());
    const std::optional<int> accepted = dialogs.ShowModal(dialog);
    if (!accepted)
        return kOwnerGone;
    // An OK with no entries left ends like a cancel, so the question below has at least one file
    // to name.
    if (*accepted != wxID_OK || m_suggestedDeleteList.empty())
        return 2;
    wxString question = "Are you sure you want to delete ";
    if (m_suggestedDeleteList.size() == 1) {
        question += m_suggestedDeleteList[0].m_file->GetMetaData().GetName() + "?";
    } else {
        // Entity names get a plain "s" and are joined with a slash: three files from partitions
        // named Program and Sample ask for "these 3 Programs/Samples?".
        wxString kinds;
        for (const uint32_t partition : m_suggestedDeleteList.GetPartitions())
            kinds += (kinds.empty() ? "" : "/") + EntityName(partition) + "s";
        question += wxString::Format("these %zu ", m_suggestedDeleteList.size()) + kinds + "?";
    }
    const std::optional<int> answer = dialogs.MessageBox(question, "Delete", wxYES_NO | wxNO_DEFAULT);
    if (!answer)
        return kOwnerGone;
    if (*answer != wxYES) {
        m_owner->Restore_OnText("Delete cancelled");
        return 3;
    }
    // Downloads into a partition whose files could not be deleted would not fit.
    const int deleted = RequestDelete();
    if (deleted == kOwnerGone)
        return kOwnerGone;
    if (deleted != 0) {
        m_owner->Restore_OnText("Unable to delete the suggested files");
        return 2;
    }
    return 0;
}

// Works in strict order: look up every name, total the space per partition, report what was not
// found, have files deleted, then request the sounds. A result of 0 means the requests were made,
// not that the sounds have arrived; transfers and conversions finish later through the callbacks
// below. Other results are 2, or whatever ConfirmDeletion returned.
int CRestore::RestoreFiles(const std::set<SRepairFile>& files, const SpecSet& programs,
                           uint32_t entityPartition) {
    if (!m_command)
        return 2;
    std::map<uint32_t, std::set<SFile>> groups;
    wxString notFound;
    for (const SRepairFile& file : files) {
        const wxString url = Library().GetFileUrlFromName(file.m_name);
        if (url.empty())
            notFound += file.m_name + "\n";
        else
            groups[file.m_partition].insert({file.m_name, url});
    }
    // Suggestions of an earlier run would otherwise be offered again and mixed with the new ones.
    m_suggestedDeleteList.Clear();
    for (const auto& [partition, sounds] : groups) {
        std::set<wxString> names;
        for (const SFile& sound : sounds)
            names.insert(sound.m_name);
        const int64_t required = GetRequiredSizeFromLibrary(names, partition);
        const CPartition* cached = CachedPartition(partition);
        // With 30 MiB required and 20 MiB free, deletions are collected; with 40 MiB free, none
        // are. A partition that is not cached is not checked for space and its sounds are still
        // requested.
        if (cached && required > int64_t(GetFreeSpace(*cached)))
            CollectAutoDeleteFiles(programs, *cached, required);
    }
    // Only an empty answer, the owner being gone, ends the run here. Closing the box goes on with
    // the sounds that were found.
    if (!notFound.empty() &&
        !m_owner->Restore_Dialogs().MessageBox(
            "The following missing dependencies could not be found in the Sound Library \n\n" + notFound, "",
            wxOK | wxICON_INFORMATION))
        return kOwnerGone;
    if (!m_suggestedDeleteList.empty())
        if (const int result = ConfirmDeletion(entityPartition); result != 0)
            return result;
    // A second pass over the groups, since no sound may be requested before the space of all
    // partitions is settled. The first refused request ends it; requests already made stay in
    // progress.
    for (const auto& [partition, sounds] : groups) {
        const Product::SPartition* description = DescribedPartition(partition);
        for (const SFile& sound : sounds)
            if (!RequestRepair(sound.m_url, description ? description->GetName() : wxString()))
                return 2;
    }
    return 0;
}

// A sound already in the cache skips the download. Otherwise OnDownloadFinished carries on once
// the file is there, so true means only that the work is under way.
bool CRestore::RequestRepair(const wxString& url, const wxString& text) {
    if (Library().FileExistsInCache(url))
        return RequestTransferOrTranscode(url, SFileSpec());
    // The job is listed before the download is requested, so a result that comes quickly finds it.
    m_transferHelper->AddPendingTransferJob(
        {url, false, SFileSpec(), text, Library().GetFileSizeFromLibrary(url)});
    m_downloadRequested = true;
    m_transferHelper->RequestDownload(url, SoundLibrary::kPostDownloadHintTransfer);
    return true;
}

// Passes a cached file on, directly or by way of a conversion. True covers three cases: already on
// the keyboard, transfer requested, conversion started.
bool CRestore::RequestTransferOrTranscode(const wxString& url, SFileSpec target) {
    if (Library().FileExistsOnKeyboard(url))
        return true;
    const wxString path = Library().GetCacheDir() + SoundLibrary::fileNameFromUrl(url);
    CLocalFileCollection files;
    files.Add(path);
    // Silent mode asks no question, so a declined conversion cannot come back here and the default
    // branch stands for a failed start.
    switch (m_transcodeHelper->OnFilesDropped(files, CTranscodeHelper::kModeSilent)) {
    case ITranscodeHelper::kNothingToConvert:
        if (!Library().FileExistsInCache(url))
            return false;
        if (!Library().RequestTransferToKeyboard(url, target)) {
            ErrorBox(wxString::Format("Unable to restore %s", path), "Restore error");
            return false;
        }
        return true;
    // Nothing is transferred yet: TranscodeHelper_OnDone does that with the converted files.
    case ITranscodeHelper::kStarted:
        return true;
    default:
        return false;
    }
}

// The second half of RequestTransferOrTranscode for converted files: each one enters the cache if
// it is not there yet and is then sent to the keyboard. A refused transfer is reported and the
// loop goes on with the next file, unless the owner is gone.
void CRestore::TranscodeHelper_OnDone(ITranscodeHelper::EResult result, const CLocalFileCollection& files) {
    if (result != ITranscodeHelper::kDone) {
        m_owner->Restore_OnText("Transcode failed");
        return;
    }
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        const wxFileName name(files.Get(i)->GetFullPath());
        const wxString url = "file://" + name.GetFullName();
        if (!Library().FileExistsInCache(url))
            Library().AddFileToFileCache(name.GetFullPath());
        if (!Library().FileExistsOnKeyboard(url) && !Library().RequestTransferToKeyboard(url, SFileSpec()) &&
            !ErrorBox(wxString::Format("Unable to repair %s", name.GetName()), "Repair error"))
            return;
    }
}

// False means the owner went away while the box was open, whatever the message was about; the
// caller must then stop using this object.
bool CRestore::ErrorBox(const wxString& message, const wxString& caption) {
    return m_owner->Restore_Dialogs().MessageBox(message, caption, wxOK | wxICON_ERROR).has_value();
}

void CRestore::TranscodeHelper_OnText(const wxString& text) {
    m_owner->Restore_OnText(text);
}

void CRestore::TranscodeHelper_OnProgress(unsigned percent) {
    // Conversion progress is passed on only while no download is pending.
    if (m_transferHelper->GetDownloadPendingCount() == 0)
        m_owner->Restore_OnProgress(percent);
}

void CRestore::TransferHelper_OnDownloadResult(const wxString&,
                                               SoundLibrary::ISoundLibraryListener::DownloadResult result) {
    // The job thread: only the event is queued, the rest happens on the main thread.
    if (result != SoundLibrary::ISoundLibraryListener::kDownloadOk)
        return;
    // The event carries no URL: the handler asks the transfer helper for the finished jobs.
    // QueueEvent takes ownership of the event, so it is not deleted here.
    auto* event = new wxCommandEvent(EVT_RESTORE_DL_FINISHED, GetId());
    event->SetEventObject(this);
    QueueEvent(event);
}

void CRestore::OnDownloadFinished(wxCommandEvent&) {
    // The dialogs object is a local, so it can still tell after a transfer or its error box
    // whether the owner is there; if not, the loop ends at once.
    const CDialogsOf dialogs = m_owner->Restore_Dialogs();
    for (const CTransferHelper::PendingTransferJob& job : m_transferHelper->GetFinishedTransfers()) {
        // A job whose file did not reach the cache has nothing to send.
        if (!Library().FileExistsInCache(job.url))
            continue;
        if (job.substitute)
            Library().RequestSubstituteFileOnKeyboard(job.target, job.url);
        else if (!dialogs.Run([&] { RequestTransferOrTranscode(job.url, job.target); }))
            return;
    }
}

} // namespace Quarn::FileManager::Util
