// The file manager's view of space and free locations in its cached partitions.

#include "lib/filemanager/FileManager.h"
#include "lib/filemanager/Space.h"

namespace Quarn::FileManager {

uint32_t CFileManager::FileSize2BlockCnt(uint32_t partition, uint64_t size) const {
    return partition < kPartitionCnt ? Space::BlockCnt(m_partitions[partition]->GetProps(), size) : 0;
}

CFile* CFileManager::GetFile(const SFileSpec& spec) const {
    CFile* file = nullptr;
    if (spec.partition < m_partitionCnt && m_partitions[spec.partition]->IsValid())
        m_partitions[spec.partition]->GetFile(spec, &file);
    return file;
}

uint32_t CFileManager::GetFileBlockCnt(const SFileSpec& spec) const {
    const CFile* file = GetFile(spec);
    return file ? FileSize2BlockCnt(spec.partition, file->GetMetaData().GetSize()) : 0;
}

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
    const Space::SPlanned planned{plannedDownloads, plannedDeletes, DazuzezoReserved(partition)};
    return Space::FirstAvailableLocation(*m_partitions[partition], kFirstLocation, bank, location, startBank,
                                         startLocation, planned, mode);
}

void CFileManager::RebuildDazuzezoDummyLocationVector() {
    m_dazuzezoReserved.clear();
    if (m_dazuzezoPartition < m_partitionCnt)
        m_dazuzezoReserved =
            Space::FourLocationReserved(*m_partitions[m_dazuzezoPartition], m_dazuzezoPartition);
}

const std::vector<SFileSpec>* CFileManager::DazuzezoReserved(uint32_t partition) const {
    return partition == m_dazuzezoPartition ? &m_dazuzezoReserved : nullptr;
}

} // namespace Quarn::FileManager
