#pragma once

// The instrument files proposed for deletion when what is to be downloaded does not fit,
// worked out one partition at a time from the partition's use graph: every file the
// caller does not protect is a candidate, every file whose dependency list names it is
// one of its users. Candidates are scored with a deletion key and picked lowest key first
// until the freed bytes cover the need. The list points into the file manager's cached
// partitions: it is built again after the instrument's file list has changed. Main thread.

#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/base/Partition.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Quarn::SoundLibrary {
class CSoundLibrary;
}

namespace Quarn::FileManager::Util {

// One user of a suggested file.
struct SReference {
    wxString m_name;
    SFileSpec m_spec;

    bool operator==(const SReference& other) const;
    bool operator<(const SReference& other) const;
};

// One suggested deletion.
struct SDependency {
    const CFile* m_file = nullptr;
    std::vector<SReference> m_references;

    bool operator==(const SDependency& other) const { return m_file == other.m_file; }
};

// Bytes a file of that size takes in the partition: whole blocks with the per-file
// overhead, in the instrument's 32-bit arithmetic.
uint32_t GetRoundedSize(const CPartProps& props, uint32_t size);
// Free and deleted blocks, in bytes.
uint32_t GetFreeSpace(const CPartition& partition);

class CSuggestedFileList {
public:
    using List = std::vector<SDependency>;
    using SizeMap = std::map<uint32_t, int64_t>;

    // The library answers whether it could supply a candidate again; null asks the
    // service singleton.
    explicit CSuggestedFileList(SoundLibrary::CSoundLibrary* library = nullptr);
    ~CSuggestedFileList();
    // The copy shares the internal records.
    CSuggestedFileList(const CSuggestedFileList&) = default;
    CSuggestedFileList& operator=(const CSuggestedFileList&) = default;

    void Clear();

    size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }
    List::iterator begin() { return m_list.begin(); }
    List::iterator end() { return m_list.end(); }
    List::const_iterator begin() const { return m_list.begin(); }
    List::const_iterator end() const { return m_list.end(); }
    List::reverse_iterator rbegin() { return m_list.rbegin(); }
    List::reverse_iterator rend() { return m_list.rend(); }
    SDependency& operator[](size_t index) { return m_list[index]; }
    const SDependency& operator[](size_t index) const { return m_list[index]; }
    SDependency& front() { return m_list.front(); }
    SDependency& back() { return m_list.back(); }
    List::iterator erase(List::iterator at) { return m_list.erase(at); }
    List::iterator erase(List::iterator first, List::iterator last) { return m_list.erase(first, last); }
    void resize(size_t count) { m_list.resize(count); }
    void push_back(const SDependency& dependency) { m_list.push_back(dependency); }

    SizeMap& GetRequiredSize() { return m_requiredSize; }
    SizeMap& GetSuggestedSize() { return m_suggestedSize; }
    const SizeMap& GetRequiredSize() const { return m_requiredSize; }
    const SizeMap& GetSuggestedSize() const { return m_suggestedSize; }
    // The partitions whose required size is not 0.
    std::set<uint32_t> GetPartitions() const;
    size_t GetPartitionCount() const { return GetPartitions().size(); }
    // 1 when the suggestions of some partition do not cover what it must free, else 0.
    int GetState() const;
    // Appends the other's entries and adds its sizes; the use graphs stay apart.
    void Combine(const CSuggestedFileList& other);

    // Builds the partition's use graph; files named in keep are never candidates.
    void BuildDeletableFiles(ICommandEx* command, const CPartition& partition, std::set<wxString> keep);
    // Picks deletions in the partition until bytesNeeded minus its free space is covered,
    // the users among ignore not counting; true when the picks do not cover it.
    bool Populate(const CPartition& partition, std::set<const CFile*> ignore, int64_t bytesNeeded);

    // The deletion key a candidate of the partition last got; for the tests of the order.
    uint64_t GetKey(uint32_t partition, const CFile* file) const;

private:
    struct SInternalReference {
        wxString m_name;
        SFileSpec m_spec;
        bool m_flagged = false;
        bool m_ignored = false;
    };
    struct SInternalDependency {
        const CFile* m_file = nullptr;
        std::vector<SReference> m_references;
        bool m_notInLibrary = false;
        uint64_t m_sizeRank = 31;
        int64_t m_size = 0;
        uint64_t m_key = 0;
        std::vector<std::shared_ptr<SInternalReference>> m_users;
    };
    using RefPtr = std::shared_ptr<SInternalReference>;
    using DepPtr = std::shared_ptr<SInternalDependency>;

    void CreateInternalStructures(ICommandEx* command, const CPartition& partition,
                                  const std::set<wxString>& keep);
    void CleanupInternalStructures();
    void CleanupInternalStructures(uint32_t partition);
    void ResetInternalStructures(uint32_t partition);
    void ScoreDependency(SInternalDependency& dependency, uint32_t partition, int64_t remaining);
    void SortDependencies(uint32_t partition, int64_t remaining);
    void OptimizeSuggestedDeletes(const CPartition& partition);
    static RefPtr FindInternalRef(const std::vector<RefPtr>& references, const SReference& reference);
    static DepPtr FindInternalDep(const std::vector<DepPtr>& dependencies, const SDependency& dependency);
    bool IsInLibrary(const wxString& name) const;

    List m_list;
    SizeMap m_requiredSize;
    SizeMap m_suggestedSize;
    SizeMap m_requestedSize;
    std::map<uint32_t, std::vector<RefPtr>> m_references;
    std::map<uint32_t, std::vector<DepPtr>> m_candidates;
    std::map<uint32_t, std::vector<DepPtr>> m_picked;
    std::map<uint32_t, std::map<uint32_t, uint32_t>> m_bankCounts;
    SoundLibrary::CSoundLibrary* m_library;
};

} // namespace Quarn::FileManager::Util
