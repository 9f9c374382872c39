#pragma once

// The file manager's cached view of one partition of the connected instrument: what
// the instrument reported of it, its files in address order, a map from file name to
// file while names are unique, and the flags that tell whether the cache is valid,
// changed and in step with the instrument. Queued commands apply their effect at once
// (PreExec_), replies afterwards (PostExec_).

#include "lib/filemanager/base/PartitionFlags.h"
#include "lib/protocol/filetransfer/FilePtrList.h"
#include "lib/protocol/filetransfer/PartProps.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

namespace Quarn::FileManager {

using Dufa::Protocol::FileTransfer::SDepSpec;
using Dufa::Protocol::FileTransfer::SFileSpec;
using Protocol::FileTransfer::CFile;
using Protocol::FileTransfer::CFilePtrList;
using Protocol::FileTransfer::CPartInfo;
using Protocol::FileTransfer::CPartProps;

// One category a partition offers its files.
struct SCat {
    uint32_t number;
    wxString name;
};

// Lets an instrument model adjust the information of a partition as it arrives.
class IPostInfoHook {
public:
    virtual void OnPartInfo(CPartInfo& info) = 0;
    virtual ~IPostInfoHook() = default;
};

class CPartition {
public:
    enum ECase : uint32_t { kCaseExact = 0, kCaseIgnore = 1 };
    // Where the blocks of a deleted file go.
    enum EBlockMode : uint32_t { kBlocksToFree = 0, kBlocksToDeleted = 1, kBlocksNowhere = 2 };

    CPartition() = default;
    // Copies flags and information and gives the copy records of its own.
    CPartition(const CPartition& other);
    CPartition& operator=(const CPartition&) = delete;
    ~CPartition();

    // Information
    void SetInfo(const CPartInfo& info);
    void SetInfoPostHook(IPostInfoHook* hook) { m_hook = hook; }
    const CPartInfo& GetInfo() const { return m_info; }
    CPartProps& GetProps() { return m_info.props; }
    const CPartProps& GetProps() const { return m_info.props; }
    // The counts of the partition's state, as the instrument reported them and the
    // queued commands changed them.
    uint32_t GetFileCntState() const { return m_info.fileCount; }
    uint32_t GetFreeBlocks() const { return m_info.freeBlocks; }
    uint32_t GetUsedBlocks() const { return m_info.otherBlocks1; }
    uint32_t GetDeletedBlocks() const { return m_info.deletedBlocks; }
    const wxString& GetName() const { return m_info.props.name; }
    bool IsNamesUnique() const { return !IsNamesNotUnique(m_info.props); }

    // File list
    void SetFileList(const CFilePtrList& files);
    void FreeFileList();
    // Keeps a copy of the record.
    void AddFile(const CFile& file);
    // 0 when a file was removed, 2 when none has that address.
    int RemoveFile(const SFileSpec& spec);
    // 0 and the file, or 1 and null.
    int GetFile(const SFileSpec& spec, CFile** file) const;
    int GetFile(const wxString& name, CFile** file, ECase compare) const;
    const CFilePtrList& GetFileListConst() const { return m_files; }
    uint32_t GetFileCnt() const { return m_files.GetCnt(); }
    CFilePtrList::Map::const_iterator Begin() const { return m_files.Begin(); }
    CFilePtrList::Map::const_iterator End() const { return m_files.End(); }
    CFilePtrList::Map::const_reverse_iterator RBegin() const { return m_files.RBegin(); }
    CFilePtrList::Map::const_reverse_iterator REnd() const { return m_files.REnd(); }

    // The records themselves in address order, for range loops.
    class CRecordIterator {
    public:
        explicit CRecordIterator(CFilePtrList::Map::const_iterator it) : m_it(it) {}
        CFile& operator*() const { return *m_it->second; }
        CFile* operator->() const { return m_it->second; }
        CRecordIterator& operator++() {
            ++m_it;
            return *this;
        }
        bool operator!=(const CRecordIterator& other) const { return m_it != other.m_it; }

    private:
        CFilePtrList::Map::const_iterator m_it;
    };
    CRecordIterator begin() const { return CRecordIterator(m_files.Begin()); }
    CRecordIterator end() const { return CRecordIterator(m_files.End()); }

    // Flags
    bool IsValid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }
    bool IsDirty() const { return m_dirty; }
    void SetDirty(bool dirty) { m_dirty = dirty; }
    bool IsInSync() const { return m_inSync; }
    void SetInSync(bool inSync) { m_inSync = inSync; }
    bool IsRegistered() const { return m_registered; }
    void SetRegistered(bool registered) { m_registered = registered; }
    bool IsInvalidateEnabled() const { return m_invalidateEnabled; }
    void SetInvalidateEnabled(bool enabled) { m_invalidateEnabled = enabled; }
    bool HasDedicatedBanks() const { return m_dedicatedBanks; }
    void SetDedicatedBanks(bool dedicated) { m_dedicatedBanks = dedicated; }
    int32_t GetBeginCnt() const { return m_beginCnt; }
    void SetBeginCnt(int32_t count) { m_beginCnt = count; }
    bool IsFullListingForced() const { return m_fullListingForced; }
    void ForceFullListing();
    void ResetFullListing() { m_fullListingForced = false; }
    void EnableOrganizeUniqueNamesHack() { m_organizeUniqueNames = true; }

    // A queued command's effect, applied before the instrument has done it.
    int PreExec_Download(const CFile& placeholder, uint32_t blocks);
    int PreExec_DeleteQueued(const SFileSpec& spec, uint32_t blocks);
    int PreExec_Delete(const SFileSpec& spec, uint32_t blocks, EBlockMode mode);
    void PreExec_Delete(const SFileSpec& spec, uint32_t blocks);
    int PreExec_Erase(uint32_t blocks);
    int PreExec_Move(const SFileSpec& from, const SFileSpec& to);
    int PreExec_Swap(const SFileSpec& first, const SFileSpec& second);
    int PreExec_SetName(const SFileSpec& spec, const wxString& name);
    int PreExec_SetCategory(const SFileSpec& spec, uint32_t category);

    // What the instrument reported afterwards.
    int PostExec_Erase(uint32_t blocks);
    int PostExec_SetFileInfo(const CFile& file, bool exists);
    int PostExec_SetDeps(const SFileSpec& spec, CFile::EDepState state, const std::vector<SDepSpec>& deps);

private:
    void MarkChanged();
    // Takes the record out of the list under its old address and files it under the new one.
    void Rekey(CFile* file, const SFileSpec& to);
    void ForgetName(const CFile* file);

    bool m_valid = false;
    bool m_dirty = false;
    bool m_inSync = false;
    bool m_registered = false;
    bool m_fullListingForced = false;
    bool m_dedicatedBanks = false;
    bool m_invalidateEnabled = false;
    CPartInfo m_info;
    CFilePtrList m_files;
    std::map<wxString, CFile*> m_names;
    int32_t m_beginCnt = 0;
    bool m_organizeUniqueNames = false;
    IPostInfoHook* m_hook = nullptr;
};

} // namespace Quarn::FileManager
