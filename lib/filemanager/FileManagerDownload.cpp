// Planning a download: the order of the files, the file each replaces, the location each
// takes, the space and the erase it needs; all settled before anything is queued.

#include "lib/filemanager/FileManager.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/UtilDownload.h"
#include "lib/filemanager/base/Texts.h"
#include "lib/protocol/filetransfer/FileTransferTypes.h"

namespace Quarn::FileManager {

namespace {

using Dufa::Protocol::FileTransfer::kNone;

} // namespace

ICommand::EResult CFileManager::DownloadAsyncStrict(const SDownloadSpec& spec,
                                                    const CLocalFileCollection& files, EReplace replace) {
    ClearDetailedError();
    if (m_state != kOpIdle && !m_queue) {
        SetDetailedError(kErrorBusy);
        return kNotReady;
    }
    const EQueueMode mode = Queue_GetMode();
    if (files.GetCnt() == 0) {
        SetDetailedError("Internal Error: No files to download");
        return kArgumentError;
    }
    const uint32_t partition = spec.spec.partition;
    if (partition == kNone || spec.spec.bank == kAllBanks || partition >= m_partitionCnt) {
        SetDetailedError("Internal Error: Destination undefined");
        return kArgumentError;
    }
    const uint32_t entries = Space::EntryCnt(m_partitions[partition]->GetProps());
    if (entries < files.GetCnt()) {
        SetDetailedError(
            wxString::Format("You tried to download %d files, but the %s partition can only contain "
                             "a maximum of %d files.\n\nPlease try again with fewer files.",
                             int(files.GetCnt()), GetPartitionName(partition), int(entries)));
        return kFileSystemTooSmall;
    }
    RebuildDazuzezoDummyLocationVector();
    Queue::CQueue planned;
    planned.SetDownloading(true);
    const EResult result = Queue_SetupDownload(spec, files, replace, planned);
    if (result == kSuccess) {
        PartitionCache_Update_PreExec(planned);
        Queue_Start(planned, mode);
    }
    return result;
}

ICommand::EResult CFileManager::SortFileNamesUndefinedPreferredLocationsLast(
    const CLocalFileCollection& files, CLocalFileCollection& sorted, wxString& message) const {
    std::array<std::vector<CLocalFilePtr>, 3> ranks;
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        const CLocalFilePtr& file = files.Get(i);
        if (const EResult result = Util::ReadDownloadMeta(file, message); result != kSuccess)
            return result;
        const FileStream::CMetaData& meta = file->GetMetaData();
        ranks[(Util::PreferredLocation(meta.GetEntry()) != kNone ? 1 : 0) +
              (Util::PreferredLocation(meta.GetBank()) != kNone ? 1 : 0)]
            .push_back(file);
    }
    for (auto rank = ranks.rbegin(); rank != ranks.rend(); ++rank)
        for (const CLocalFilePtr& file : *rank)
            sorted.Add(file);
    return kSuccess;
}

ICommand::EResult CFileManager::Queue_SetupDownload(const SDownloadSpec& spec,
                                                    const CLocalFileCollection& files, EReplace replace,
                                                    Queue::CQueue& output) {
    const uint32_t partition = spec.spec.partition;
    const CPartition& cache = *m_partitions[partition];
    Queue::CQueue deletes, downloads;
    CLocalFileCollection sorted;
    wxString message;
    EResult result = SortFileNamesUndefinedPreferredLocationsLast(files, sorted, message);
    if (result != kSuccess) {
        SetDetailedError(message);
        return result;
    }
    uint32_t required = 0, freed = 0;
    for (uint32_t i = 0; i < sorted.GetCnt(); ++i) {
        const CLocalFilePtr& file = sorted.Get(i);
        const CFile* existing = cache.IsNamesUnique()
                                    ? GetFileByName(partition, file->GetMetaData().GetName())
                                    : GetFile(spec.spec);
        SDownloadSpec target = spec;
        bool replacing = false;
        if (existing && replace == kReplaceAlways) {
            target.spec = existing->GetSpec();
            const uint32_t blocks = GetFileBlockCnt(target.spec);
            deletes.Enqueue(std::make_unique<Queue::CDelete>(target.spec, blocks));
            freed += blocks;
            replacing = true;
        } else if (existing && cache.IsNamesUnique()) {
            SetDetailedError("File \"" + file->GetFullName() + "\" does already exist.");
            return kFileExists;
        }
        std::unique_ptr<Queue::CDownload> entry;
        result = CreateDownloadEntry(target, file, entry, replacing, message, downloads, deletes);
        if (result != kSuccess) {
            SetDetailedError(message);
            return result;
        }
        required += entry->GetBlockCnt();
        downloads.Enqueue(std::move(entry));
    }
    uint32_t eraseCnt = 0;
    result = CheckDownloadFit_GetRequiredEraseBlockCnt(partition, required, freed, eraseCnt, message);
    if (result != kSuccess) {
        SetDetailedError(message);
        return result;
    }
    while (!deletes.IsEmpty())
        output.Enqueue(deletes.Dequeue());
    if (eraseCnt != 0)
        output.Enqueue(std::make_unique<Queue::CErase>(partition, eraseCnt));
    while (!downloads.IsEmpty())
        output.Enqueue(downloads.Dequeue());
    return kSuccess;
}

ICommand::EResult CFileManager::CreateDownloadEntry(const SDownloadSpec& spec, const CLocalFilePtr& file,
                                                    std::unique_ptr<Queue::CDownload>& entry, bool replacing,
                                                    wxString& message, const Queue::CQueue& plannedDownloads,
                                                    const Queue::CQueue& plannedDeletes) {
    if (const EResult result = Util::ReadDownloadMeta(file, message); result != kSuccess)
        return result;
    const uint32_t partition = spec.spec.partition;
    const FileStream::CMetaData& meta = file->GetMetaData();
    const uint32_t blocks = FileSize2BlockCnt(partition, meta.GetSize());
    const uint32_t preferredBank = Util::PreferredLocation(meta.GetBank());
    const uint32_t preferredEntry = Util::PreferredLocation(meta.GetEntry());
    SFileSpec target(partition, spec.spec.bank, spec.spec.location);
    if (spec.spec.bank != kNone && spec.spec.location == kNone)
        target.location = preferredEntry;
    else if (spec.spec.bank == kNone)
        target = preferredBank != kNone ? SFileSpec(partition, preferredBank, preferredEntry)
                                        : SFileSpec(partition, kNone, spec.spec.location);
    if (!replacing) {
        const EResult placed = PlaceDownload(spec, file, target, message, plannedDownloads, plannedDeletes);
        if (placed != kSuccess)
            return placed;
    }
    entry = std::make_unique<Queue::CDownload>(target, blocks, file);
    return kSuccess;
}

ICommand::EResult CFileManager::PlaceDownload(const SDownloadSpec& spec, const CLocalFilePtr& file,
                                              SFileSpec& target, wxString& message,
                                              const Queue::CQueue& plannedDownloads,
                                              const Queue::CQueue& plannedDeletes) {
    const uint32_t partition = spec.spec.partition;
    const CPartition& cache = *m_partitions[partition];
    const wxString entity = Util::GetEntityName(partition);
    uint32_t bank = 0, location = 0;
    if (partition == m_dazuzezoPartition && IsDazuzezoFile(file)) {
        // A four-location file needs a bank to search; without one it takes the first.
        if (!Hack_GetFourConsecutiveLocations(partition, bank, location,
                                              target.bank == kNone ? 0 : target.bank, target.location,
                                              &plannedDownloads, &plannedDeletes, kBankModeWrap)) {
            message = "Unable to find enough free locations in partition list.\n\nPlease delete some " +
                      entity + "s, and try again.";
            return kPartitionListFull;
        }
    } else if (!GetFirstAvailableLocation(partition, bank, location, target.bank, target.location,
                                          &plannedDownloads, &plannedDeletes, kBankModeWrap)) {
        if (cache.HasDedicatedBanks() && spec.spec.bank == kNone)
            message = "The bank is full.\n\nPlease delete some " + entity + "s, and try again.";
        else if (cache.HasDedicatedBanks() && spec.spec.bank < CPartProps::kMaxBanks)
            message = wxString::Format("The bank \"%s\" is full.\n\nPlease delete some %ss, and try again.",
                                       cache.GetProps().banks[spec.spec.bank].GetBankName_UI(), entity);
        else
            message = wxString::Format("The %s partition is full.\n\nPlease delete some %ss, and try again.",
                                       cache.GetName(), entity);
        return cache.HasDedicatedBanks() ? kBankTooSmall : kPartitionListFull;
    }
    if (spec.spec.bank != kNone && bank != spec.spec.bank && spec.stayInBank == 0) {
        const wxString bankName = spec.spec.bank < CPartProps::kMaxBanks
                                      ? cache.GetProps().banks[spec.spec.bank].GetBankName_UI()
                                      : "";
        message = "The bank \"" + bankName + "\" is full.\n\nPlease delete some " + entity +
                  "s, or choose another bank for download.";
        return kBankTooSmall;
    }
    target = SFileSpec(partition, bank, location);
    return kSuccess;
}

} // namespace Quarn::FileManager
