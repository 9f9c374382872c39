// The file manager's view of space and free locations in its cached partitions.

#include "lib/filemanager/FileManager.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/Rules.h"
#include "lib/filemanager/Space.h"
#include "lib/filemanager/Util.h"
#include "lib/filemanager/UtilDownload.h"
#include "lib/product/Product.h"
#include "lib/product/ProductBase.h"

#include <wx/defs.h>

namespace Quarn::FileManager {

uint32_t CFileManager::FileSize2BlockCnt(uint32_t partition, uint64_t size) const {
    return partition < kPartitionCnt ? Space::BlockCnt(m_partitions[partition]->GetProps(), size) : 0;
}

// Returns null when the partition is out of range, not valid or has no such file. The range test
// must stay first, since it guards the index behind it.
CFile* CFileManager::GetFile(const SFileSpec& spec) const {
    CFile* file = nullptr;
    if (spec.partition < m_partitionCnt && m_partitions[spec.partition]->IsValid())
        m_partitions[spec.partition]->GetFile(spec, &file);
    return file;
}

// UploadAsync and UploadStreamAsync store this count in their queue entries. A location without a
// cached record gives 0 rather than an error, so such a file is still queued.
uint32_t CFileManager::GetFileBlockCnt(const SFileSpec& spec) const {
    const CFile* file = GetFile(spec);
    return file ? FileSize2BlockCnt(spec.partition, file->GetMetaData().GetSize()) : 0;
}

// The match is case-exact: a name that differs from the cached one only in case gives null.
CFile* CFileManager::GetFileByName(uint32_t partition, const wxString& name) const {
    CFile* file = nullptr;
    if (partition < m_partitionCnt && m_partitions[partition]->IsValid())
        m_partitions[partition]->GetFile(name, &file, CPartition::kCaseExact);
    return file;
}

ICommand::EResult CFileManager::CheckDownloadFit_GetRequiredEraseBlockCnt(uint32_t partition,
                                                                          uint32_t required, uint32_t freed,
                                                                          uint32_t& eraseCnt,
                                                                          wxString& message) const {
    // Cleared before the partition check, so that a caller who gets kArgumentError reads 0 and not
    // a stale count. The message is left untouched in that case.
    eraseCnt = 0;
    if (partition >= m_partitionCnt)
        return kArgumentError;
    return Space::RequiredEraseBlockCnt(*m_partitions[partition], required, freed, eraseCnt, message);
}

bool CFileManager::GetFirstAvailableLocation(uint32_t partition, uint32_t& bank, uint32_t& location,
                                             uint32_t startBank, uint32_t startLocation,
                                             const Queue::CQueue* plannedDownloads,
                                             const Queue::CQueue* plannedDeletes, EBankMode mode) const {
    if (partition >= m_partitionCnt)
        return false;
    // Both queues go into the search along with the reserved four-location list, which is null
    // except for the Dazuzezo partition.
    const Space::SPlanned planned{plannedDownloads, plannedDeletes, DazuzezoReserved(partition)};
    return Space::FirstAvailableLocation(*m_partitions[partition], kFirstLocation, bank, location, startBank,
                                         startLocation, planned, mode);
}

bool CFileManager::Hack_GetFourConsecutiveLocations(uint32_t partition, uint32_t& bank, uint32_t& location,
                                                    uint32_t startBank, uint32_t startLocation,
                                                    const Queue::CQueue* plannedDownloads,
                                                    const Queue::CQueue* plannedDeletes, EBankMode) {
    if (partition >= m_partitionCnt)
        return false;
    // For the Dazuzezo partition, planned refers to the same list that the search also receives
    // directly as its last argument; for other partitions only the direct argument carries it.
    const Space::SPlanned planned{plannedDownloads, plannedDeletes, DazuzezoReserved(partition)};
    if (!Space::FourConsecutiveLocations(*m_partitions[partition], kFirstLocation, location, startBank,
                                         startLocation, planned, m_dazuzezoReserved))
        return false;
    // The search reports a location but no bank, as it is given only startBank; the unnamed mode
    // has no effect here. On failure bank keeps the caller's value.
    bank = startBank;
    return true;
}

bool CFileManager::IsDazuzezoFile(const CLocalFilePtr& file) const {
    int32_t mainType = -1;
    // The type is compared only after GetMainType has succeeded, so a file whose type can't be
    // read counts as not Dazuzezo.
    return Util::GetMainType(file, &mainType) && mainType == 4;
}

ICommand::EResult CFileManager::DoesFileFit(const CLocalFilePtr& file, const SFileSpec& target,
                                            EReplace replace, SFileFitDeficit& deficit) const {
    // Reset first, so that the early returns below leave no deficit from an earlier call.
    deficit = SFileFitDeficit();
    wxString message;
    // The metadata has to be read before the size and name are taken from it further down. A
    // failed read is reported ahead of a bad partition, and its message text is dropped: the
    // caller gets only the result code.
    if (const EResult read = Util::ReadDownloadMeta(file, message); read != kSuccess)
        return read;
    if (target.partition >= m_partitionCnt)
        return kArgumentError;
    const FileStream::CMetaData& meta = file->GetMetaData();
    return Space::DoesFileFit(*m_partitions[target.partition], meta.GetSize(), meta.GetName(), replace,
                              deficit);
}

// Runs the checks in order and stops at the first that fails. The user is asked about file names
// only after the extension, rule and type checks have passed, but a duplicate name can still
// refuse the download after the user has agreed.
ICommand::EResult CFileManager::PreDownload_IsOk(const CLocalFileCollection& files, const SFileSpec& target,
                                                 wxString& message) const {
    if (!PreDownload_IsExtsOk(target.partition, files, &message))
        return kTypeError;
    if (const EResult rules = m_rules->IsDownloadOk(target, files, message); rules != kSuccess)
        return rules;
    const Product::CProductBase* product = Product::Get();
    const Product::SPartition* description = product ? product->GetPartition(target.partition) : nullptr;
    // Mixed types need explicit permission from the partition's description. With no product or no
    // description, the files must share one type.
    if (!(description && description->allowsMixedTypes) && !Util::IsFileTypesSame(files)) {
        message = "The files you are trying to download are of different file types:\n " +
                  Util::GetFileTypeDesc(files) +
                  ".\n\nPlease make sure you download one file type at a time, and try again.";
        return kNotAllowed;
    }
    const Util::FConfirm confirm = [this](const wxString& title, const wxString& text) {
        const std::optional<int> answer = m_ask(text, title, wxOK | wxCANCEL | wxICON_WARNING);
        // No answer at all counts as a refusal, just like Cancel.
        return answer && *answer != wxCANCEL;
    };
    if (!Util::IsFileNamesOk(files, confirm)) {
        message = "Download was cancelled.";
        return kCancelled;
    }
    // Duplicate names matter only where the partition demands unique ones; the range test again
    // guards the index.
    if (target.partition >= m_partitionCnt || !m_partitions[target.partition]->IsNamesUnique())
        return kSuccess;
    // Sorting brings equal names next to each other, so one pass over neighbours finds them: B, A,
    // B becomes A, B, B and i = 2 matches. A copy is sorted because the caller's collection is
    // const. Starting at 1 lets an empty or single-file collection pass.
    CLocalFileCollection sorted = files;
    sorted.Sort(CLocalFileCollection::kSortByName);
    for (uint32_t i = 1; i < sorted.GetCnt(); ++i)
        if (sorted.Get(i)->GetName() == sorted.Get(i - 1)->GetName()) {
            message = "The files your are trying to download contains a duplicate name: \"" +
                      sorted.Get(i)->GetName() + "\"";
            return kArgumentError;
        }
    return kSuccess;
}

void CFileManager::RebuildDazuzezoDummyLocationVector() {
    // Emptied first, so that no old reservations survive when the Dazuzezo partition is outside
    // the present range.
    m_dazuzezoReserved.clear();
    if (m_dazuzezoPartition < m_partitionCnt)
        m_dazuzezoReserved =
            Space::FourLocationReserved(*m_partitions[m_dazuzezoPartition], m_dazuzezoPartition);
}

const std::vector<SFileSpec>* CFileManager::DazuzezoReserved(uint32_t partition) const {
    // Points at the member itself, not a copy: a later RebuildDazuzezoDummyLocationVector changes
    // what the holder of this pointer sees.
    return partition == m_dazuzezoPartition ? &m_dazuzezoReserved : nullptr;
}

} // namespace Quarn::FileManager
