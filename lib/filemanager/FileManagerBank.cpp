// Bank transfers: a bank (or every bank) of a partition replaced by a set of local files,
// and every file of a bank copied to a folder on the computer.

#include "lib/filemanager/FileManager.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/UtilCompare.h"
#include "lib/filemanager/UtilDownload.h"
#include "lib/filemanager/base/Texts.h"
#include "lib/protocol/filetransfer/FileTransferTypes.h"

#include <algorithm>
#include <array>

namespace Quarn::FileManager {

namespace {

using Protocol::FileTransfer::CBankProps;

using Dufa::Protocol::FileTransfer::kNone;

// Capped at kMaxBanks because the result bounds indexes into per-bank arrays of that size, such as
// perBank in DownloadBankAsync.
uint32_t BankCnt(const CPartition& partition) {
    return std::min<uint32_t>(partition.GetProps().bankCount, CPartProps::kMaxBanks);
}

// kAllBanks matches every file, so callers need no separate path for a whole partition.
bool IsInBank(const CFile& file, uint32_t bank) {
    return bank == kAllBanks || file.GetSpec().bank == bank;
}

} // namespace

// Refuses with a detailed error and changes nothing else. The state is tested first, so a busy
// manager answers kNotReady even when the arguments are wrong too.
ICommand::EResult CFileManager::BankDownloadAsync_CheckArgs(const CLocalFileCollection& files,
                                                            uint32_t partition, uint32_t bank) {
    ClearDetailedError();
    if (m_state != kOpIdle) {
        SetDetailedError(kErrorBusy);
        return kNotReady;
    }
    if (files.GetCnt() == 0) {
        SetDetailedError("Internal Error: No files to download.");
        return kArgumentError;
    }
    // The range test comes before the array access; an index out of range becomes a null pointer
    // and is refused together with an unknown bank.
    const CPartition* cache = partition < m_partitionCnt ? m_partitions[partition].get() : nullptr;
    if (!cache || (bank != kAllBanks && bank >= BankCnt(*cache))) {
        SetDetailedError("Internal Error: Download location unspecified.");
        return kArgumentError;
    }
    const int count = static_cast<int>(files.GetCnt());
    // For all banks only the partition's total can be tested here. Which bank each file wants is
    // known once its metadata is read, so DownloadBankAsync tests the single banks later.
    if (bank == kAllBanks) {
        const uint32_t entries = Space::EntryCnt(cache->GetProps());
        if (entries < files.GetCnt()) {
            SetDetailedError(wxString::Format("You tried to download %d files, but the %s partition can only "
                                              "contain a maximum of %d files.\n\nPlease try again with fewer "
                                              "files.",
                                              count, cache->GetName(), static_cast<int>(entries)));
            return kFileSystemTooSmall;
        }
        return kSuccess;
    }
    const CBankProps& props = cache->GetProps().banks[bank];
    // A full bank is allowed: with 128 entries, 128 files pass and 129 are refused. The files now
    // in the bank do not count, since the download deletes them.
    if (props.GetEntryCnt() < files.GetCnt()) {
        SetDetailedError(
            wxString::Format("You tried to download %d files, but bank \"%s\" can only contain a "
                             "maximum of %d files.\n\nPlease try again with fewer files.",
                             count, props.GetBankName_UI(), static_cast<int>(props.GetEntryCnt())));
        return kBankTooSmall;
    }
    return kSuccess;
}

// Matters only where names must be unique in the partition and one bank is replaced: a file of the
// same name in another bank would survive the transfer. With kAllBanks every old file is deleted
// anyway, so all files pass unfiltered.
ICommand::EResult CFileManager::DownloadBankAsync_FilterFiles(const CPartition& partition,
                                                              const CLocalFileCollection& files,
                                                              uint32_t bank, CLocalFileCollection& filtered,
                                                              std::vector<SFileSpec>& deletes) {
    if (bank == kAllBanks || !partition.IsNamesUnique()) {
        filtered = files;
        return kSuccess;
    }
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        const CLocalFilePtr& file = files.Get(i);
        Util::SCmpFileResult compared;
        if (Util::CmpFile(partition, file, compared) == 2) {
            SetDetailedError(compared.text);
            return kLocalFileError;
        }
        // A copy in the target bank needs no entry in deletes, because the caller deletes that
        // whole bank.
        if (!(compared.flags & Util::SCmpFileResult::kExists) || compared.address.bank == bank) {
            filtered.Add(file);
            continue;
        }
        // The instrument holds the file in another bank: the user decides whether it moves.
        Util::SDownloadActionResult decision;
        // Any result but kSuccess ends the whole bank download; nothing has been queued yet.
        const EResult decided =
            Util::GetDownloadAction(partition, file, "Bank Download", kReplaceAsk, decision, m_ask);
        if (decided != kSuccess)
            return decided;
        // Without the download bit the file is left out, its copy in the other bank stays, and the
        // loop goes on to the next file.
        if (decision.action & Util::SDownloadActionResult::kDownload) {
            deletes.push_back(compared.address);
            filtered.Add(file);
        }
    }
    return kSuccess;
}

// Checks, filters, places and only then queues. kSuccess means that the queue was started, not
// that the files have arrived; the client's replies drive the rest.
ICommand::EResult CFileManager::DownloadBankAsync(const CLocalFileCollection& files, uint32_t partition,
                                                  uint32_t bank) {
    EResult result = BankDownloadAsync_CheckArgs(files, partition, bank);
    if (result != kSuccess)
        return result;
    const CPartition& cache = *m_partitions[partition];
    CLocalFileCollection filtered;
    std::vector<SFileSpec> deletes;
    result = DownloadBankAsync_FilterFiles(cache, files, bank, filtered, deletes);
    if (result != kSuccess)
        return result;
    uint32_t freed = 0;
    // No address is listed twice: the entries already in deletes lie in other banks, and with
    // kAllBanks the filter adds none.
    for (const CFile& file : cache)
        if (IsInBank(file, bank)) {
            freed += GetFileBlockCnt(file.GetSpec());
            deletes.push_back(file.GetSpec());
        }
    std::array<CLocalFileCollection, CPartProps::kMaxBanks> perBank;
    uint32_t required = 0;
    wxString message;
    for (uint32_t i = 0; i < filtered.GetCnt(); ++i) {
        const CLocalFilePtr& file = filtered.Get(i);
        // The metadata has to be read before the bank and size below are used.
        if ((result = Util::ReadDownloadMeta(file, message)) != kSuccess) {
            SetDetailedError(message);
            return result;
        }
        // With a single bank the file's own preferred bank is ignored; only kAllBanks sorts files
        // by it.
        const uint32_t target =
            bank == kAllBanks ? Util::PreferredLocation(file->GetMetaData().GetBank()) : bank;
        // A file that names no bank of the partition has nowhere to go.
        if (target >= BankCnt(cache)) {
            SetDetailedError("Internal Error: Download location unspecified.");
            return kArgumentError;
        }
        perBank[target].Add(file);
        required += FileSize2BlockCnt(partition, file->GetMetaData().GetSize());
    }
    uint32_t eraseCnt = 0;
    if ((result = CheckDownloadFit_GetRequiredEraseBlockCnt(partition, required, freed, eraseCnt, message)) !=
        kSuccess) {
        SetDetailedError(message);
        return result;
    }
    // Every bank's files are placed before anything is queued, so that a refusal leaves
    // the instrument's files alone.
    Queue::CQueue planned;
    // Deletes go in before the erase, and both before the downloads, since the erase reclaims the
    // blocks of deleted files and the downloads need that space. The block counts are looked up
    // now, while the cache still holds the files.
    for (const SFileSpec& spec : deletes)
        planned.Enqueue(std::make_unique<Queue::CDelete>(spec, GetFileBlockCnt(spec)));
    if (eraseCnt != 0)
        planned.Enqueue(std::make_unique<Queue::CErase>(partition, eraseCnt));
    const uint32_t first = bank == kAllBanks ? 0 : bank;
    const uint32_t last = bank == kAllBanks ? BankCnt(cache) : bank + 1;
    for (uint32_t b = first; b < last; ++b) {
        const CBankProps& props = cache.GetProps().banks[b];
        const int count = static_cast<int>(perBank[b].GetCnt());
        // Decisive for kAllBanks, where the total can fit and one bank still overflow: if the
        // partition takes 20 files and each bank 10, 15 files for one bank pass the first check
        // and stop here. For a single bank the count was tested before filtering, which only
        // removes files.
        if (perBank[b].GetCnt() > props.GetEntryCnt()) {
            SetDetailedError(wxString::Format(
                bank == kAllBanks
                    ? "The set of files you are trying to download have destination conflicts.\n%d files "
                      "want "
                      "to go in bank \"%s\", but that bank can only contain %d files.\n\nPlease try again "
                      "with "
                      "different set of files."
                    : "You tried to download %d files, but bank \"%s\" can only contain a maximum of %d "
                      "files.\n\nPlease try again with fewer files.",
                count, props.GetBankName_UI(), static_cast<int>(props.GetEntryCnt())));
            return kBankTooSmall;
        }
        if (perBank[b].GetCnt() != 0 &&
            (result = EnqueueBankDownloads(partition, b, perBank[b], planned, message)) != kSuccess) {
            SetDetailedError(message);
            return result;
        }
    }
    // From here on there is no refusal. Until now the plan lived in a local queue, so an early
    // return left the manager's queue and cache as they were.
    Queue_Delete();
    Queue_Create();
    // Must run before the loop below, which empties planned.
    PartitionCache_Update_PreExec(planned);
    // The queue runs as Begin, deletes, optional erase, downloads, state read, End, the state read
    // coming last inside the bracket so that it reflects the finished transfer.
    m_queue->Enqueue(std::make_unique<Queue::CBegin>(partition));
    while (!planned.IsEmpty())
        m_queue->Enqueue(planned.Dequeue());
    m_queue->Enqueue(std::make_unique<Queue::CPartState>(partition));
    m_queue->Enqueue(std::make_unique<Queue::CEnd>(partition));
    m_queue->SetDownloading(true);
    Queue_Process();
    return kSuccess;
}

// Appends one download per file to the plan and sends nothing. The caller has made sure that the
// files do not outnumber the bank's entries.
ICommand::EResult CFileManager::EnqueueBankDownloads(uint32_t partition, uint32_t bank,
                                                     const CLocalFileCollection& files, Queue::CQueue& queue,
                                                     wxString& message) {
    std::vector<uint32_t> preferred;
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        if (const EResult read = Util::ReadDownloadMeta(files.Get(i), message); read != kSuccess)
            return read;
        // Kept parallel to files, one element per file, so that an index into preferred also names
        // the file.
        preferred.push_back(Util::PreferredLocation(files.Get(i)->GetMetaData().GetEntry()));
    }
    const uint32_t entryCnt = m_partitions[partition]->GetProps().banks[bank].GetEntryCnt();
    // Placement treats the bank as empty, which holds because its old files are deleted earlier in
    // the same queue. A file preferring entry 0 and one without a preference get 0 and 1. The file
    // is fetched by the returned index, not by loop position.
    for (const auto& [index, entry] : Space::PlaceBankEntries(entryCnt, preferred)) {
        const CLocalFilePtr& file = files.Get(static_cast<uint32_t>(index));
        queue.Enqueue(std::make_unique<Queue::CDownload>(
            SFileSpec(partition, bank, entry), FileSize2BlockCnt(partition, file->GetMetaData().GetSize()),
            file));
    }
    return kSuccess;
}

// Collects addresses from the cached partition view, without asking the instrument, and hands them
// to UploadAsync, whose result is returned.
ICommand::EResult CFileManager::UploadBankAsync(uint32_t partition, uint32_t bank, const wxString& folder,
                                                EFolderMode mode) {
    if (m_state != kOpIdle)
        return kNotReady;
    if (bank == kNone || partition >= m_partitionCnt || folder.empty())
        return kArgumentError;
    FileSpecs locations;
    for (const CFile& file : *m_partitions[partition])
        if (IsInBank(file, bank))
            locations.push_back(file.GetSpec());
    // Reached for an empty bank and also for a bank number the partition does not have, since that
    // matches no file.
    if (locations.empty())
        return kArgumentError;
    return UploadAsync(locations, mode, FileSystem::CFolder(folder));
}

} // namespace Quarn::FileManager
