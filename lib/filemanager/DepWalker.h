#pragma once

// Reads the dependency lists that the cached partitions hold: what one dependency
// record names and whether its file is there, which files use a given file, and which
// dependencies of a file exist. Only the cache is read; the instrument is not asked.
// Partition indexes in the records come from the instrument and are checked against
// the partition count before any partition is looked at.

#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/base/Partition.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace Quarn::FileManager::Util {

class CDepSpec {
public:
    // The record must outlive the object. The partition name is the key of the known
    // sound names; the entity name is what a file of the used partition is called.
    CDepSpec(ICommandEx& command, const SDepSpec& dep, const wxString& partitionName,
             const wxString& entityName);

    uint32_t GetPartition() const { return m_dep.partition; }
    bool IsInUse() const { return m_dep.status != 3; }
    wxString GetName() const;
    // True when the record says the file is present and the cache holds it; file (when
    // given) receives it. A record that is not present leaves file untouched.
    bool DoesExist(CFile** file = nullptr) const;
    // The used file may have dependencies of its own.
    bool HasSubDep() const;
    // The used file exists, and so does every dependency of its own that is in use.
    bool IsSubDepsOk() const;

private:
    // Null for a partition the instrument does not have.
    const CPartition* UsedPartition() const;
    wxString RecordName() const;

    ICommandEx& m_command;
    const SDepSpec& m_dep;
    wxString m_partitionName;
    wxString m_entityName;
};

class CDepWalker {
public:
    enum EResult : uint32_t {
        kOk = 0,
        kDepsUnknown = 1, // the file's dependency list has not been read yet
        kNotFound = 3,    // the file, or a partition a record names, is not in the cache
    };

    explicit CDepWalker(ICommandEx& command) : m_command(command) {}

    // Appends the addresses of the cached files that use the target, each once.
    EResult GetReferences(const SFileSpec& target, std::vector<SFileSpec>& users) const;
    // Sorts the file's records into existing (records not in use count as existing) and
    // missing ones, appending to both lists.
    EResult DoesDepsExist(const CFile& file, std::vector<SDepSpec>& existing,
                          std::vector<SDepSpec>& missing) const;

private:
    ICommandEx& m_command;
};

// The cached partition of that index, null when the instrument has no such partition.
const CPartition* GetCachedPartition(const ICommandEx& command, uint32_t partition);

} // namespace Quarn::FileManager::Util
