#include "lib/filemanager/base/Partition.h"

namespace Quarn::FileManager {

CPartition::CPartition(const CPartition& other)
    : m_valid(other.m_valid), m_dirty(other.m_dirty), m_inSync(other.m_inSync),
      m_registered(other.m_registered), m_fullListingForced(other.m_fullListingForced),
      m_dedicatedBanks(other.m_dedicatedBanks), m_invalidateEnabled(other.m_invalidateEnabled),
      m_info(other.m_info), m_beginCnt(other.m_beginCnt), m_organizeUniqueNames(other.m_organizeUniqueNames),
      m_hook(other.m_hook) {
    for (const CFile& file : other)
        AddFile(file);
}

CPartition::~CPartition() {
    FreeFileList();
}

void CPartition::SetInfo(const CPartInfo& info) {
    m_info = info;
    if (m_hook)
        m_hook->OnPartInfo(m_info);
}

void CPartition::SetFileList(const CFilePtrList& files) {
    FreeFileList();
    for (auto it = files.Begin(); it != files.End(); ++it)
        AddFile(*it->second);
}

void CPartition::FreeFileList() {
    m_names.clear();
    m_files.Free();
}

void CPartition::AddFile(const CFile& file) {
    CFile* copy = new CFile(file);
    // A record at an address already listed replaces the one there.
    RemoveFile(copy->GetSpec());
    if (IsNamesUnique()) {
        const wxString name = copy->GetMetaData().GetName();
        const auto [it, added] = m_names.emplace(name, copy);
        if (!added && m_organizeUniqueNames) {
            RemoveFile(it->second->GetSpec());
            m_names[name] = copy;
        }
    }
    m_files.Add(copy);
}

int CPartition::RemoveFile(const SFileSpec& spec) {
    CFile* file = m_files.Find(spec);
    if (!file)
        return 2;
    m_files.Erase(spec);
    if (IsNamesUnique())
        ForgetName(file);
    delete file;
    return 0;
}

// The name keeps its entry while another listed file bears it: with organizing off,
// two files of one name can be listed, and the one left must still be found by name.
void CPartition::ForgetName(const CFile* file) {
    const auto entry = m_names.find(file->GetMetaData().GetName());
    if (entry == m_names.end() || entry->second != file)
        return;
    for (CFile& other : *this)
        if (&other != file && other.GetMetaData().GetName() == entry->first) {
            entry->second = &other;
            return;
        }
    m_names.erase(entry);
}

int CPartition::GetFile(const SFileSpec& spec, CFile** file) const {
    *file = m_files.Find(spec);
    return *file ? 0 : 1;
}

int CPartition::GetFile(const wxString& name, CFile** file, ECase compare) const {
    *file = nullptr;
    if (compare == kCaseExact && IsNamesUnique()) {
        const auto found = m_names.find(name);
        if (found != m_names.end())
            *file = found->second;
        return *file ? 0 : 1;
    }
    for (CFile& candidate : *this) {
        const wxString other = candidate.GetMetaData().GetName();
        if (other.length() != name.length())
            continue;
        if (compare == kCaseExact ? other == name : other.CmpNoCase(name) == 0) {
            *file = &candidate;
            return 0;
        }
    }
    return 1;
}

void CPartition::ForceFullListing() {
    m_fullListingForced = true;
    m_inSync = false;
}

void CPartition::MarkChanged() {
    m_dirty = true;
    m_inSync = false;
}

int CPartition::PreExec_Download(const CFile& placeholder, uint32_t blocks) {
    AddFile(placeholder);
    ++m_info.fileCount;
    m_info.freeBlocks -= blocks;
    m_info.otherBlocks1 += blocks;
    MarkChanged();
    return 0;
}

int CPartition::PreExec_DeleteQueued(const SFileSpec& spec, uint32_t blocks) {
    MarkChanged();
    if (RemoveFile(spec) == 2)
        return 2;
    m_info.otherBlocks1 -= blocks;
    --m_info.fileCount;
    m_info.freeBlocks += blocks;
    return 0;
}

int CPartition::PreExec_Delete(const SFileSpec& spec, uint32_t blocks, EBlockMode mode) {
    MarkChanged();
    if (RemoveFile(spec) == 2)
        return 2;
    --m_info.fileCount;
    m_info.otherBlocks1 -= blocks;
    if (mode == kBlocksToFree)
        m_info.freeBlocks += blocks;
    else if (mode == kBlocksToDeleted)
        m_info.deletedBlocks += blocks;
    return 0;
}

void CPartition::PreExec_Delete(const SFileSpec& spec, uint32_t blocks) {
    PreExec_Delete(spec, blocks, m_info.props.eraseSupported ? kBlocksToDeleted : kBlocksToFree);
}

int CPartition::PreExec_Erase(uint32_t blocks) {
    m_info.deletedBlocks -= blocks;
    m_info.freeBlocks += blocks;
    MarkChanged();
    return 0;
}

void CPartition::Rekey(CFile* file, const SFileSpec& to) {
    m_files.Erase(file->GetSpec());
    file->SetSpec(to);
    m_files.Add(file);
}

int CPartition::PreExec_Move(const SFileSpec& from, const SFileSpec& to) {
    CFile* file = m_files.Find(from);
    if (!file)
        return 1;
    // A record the move lands on would be lost from the list without being freed.
    if (!(from == to))
        RemoveFile(to);
    Rekey(file, to);
    MarkChanged();
    return 0;
}

int CPartition::PreExec_Swap(const SFileSpec& first, const SFileSpec& second) {
    CFile* a = m_files.Find(first);
    CFile* b = m_files.Find(second);
    if (!a || !b)
        return 1;
    m_files.Erase(first);
    m_files.Erase(second);
    a->SetSpec(second);
    b->SetSpec(first);
    m_files.Add(a);
    m_files.Add(b);
    MarkChanged();
    return 0;
}

int CPartition::PreExec_SetName(const SFileSpec& spec, const wxString& name) {
    CFile* file = m_files.Find(spec);
    if (!file)
        return 1;
    if (file->GetMetaData().GetName() == name)
        return 0;
    if (IsNamesUnique())
        ForgetName(file);
    file->GetMetaData().SetName(name);
    if (IsNamesUnique())
        m_names.emplace(name, file);
    m_dirty = true;
    return 0;
}

int CPartition::PreExec_SetCategory(const SFileSpec& spec, uint32_t category) {
    CFile* file = m_files.Find(spec);
    if (!file)
        return 1;
    file->GetMetaData().SetCategory(category);
    m_dirty = true;
    return 0;
}

int CPartition::PostExec_Erase(uint32_t blocks) {
    m_info.deletedBlocks -= blocks;
    m_info.freeBlocks += blocks;
    m_dirty = true;
    return 0;
}

int CPartition::PostExec_SetFileInfo(const CFile& file, bool exists) {
    m_dirty = true;
    const CFile record(file); // the caller may have passed the cached record itself
    RemoveFile(record.GetSpec());
    if (exists)
        AddFile(record);
    return 0;
}

int CPartition::PostExec_SetDeps(const SFileSpec& spec, CFile::EDepState state,
                                 const std::vector<SDepSpec>& deps) {
    CFile* file = m_files.Find(spec);
    if (!file)
        return 1;
    file->SetDepState(state);
    file->SetDeps(deps);
    m_dirty = true;
    return 0;
}

} // namespace Quarn::FileManager
