/*
 * Answers questions about dependency records from the cached partitions. CDepSpec wraps one record
 * and resolves it to a file by name or by address. CDepWalker builds such wrappers on the fly, to
 * search the partitions for users of a file or to sort a file's own records. Partition indexes
 * found in records go through GetCachedPartition, which bounds them.
 */
#include "lib/filemanager/DepWalker.h"

#include "lib/filemanager/InstrumentList.h"

#include <algorithm>
#include <cstring>

namespace Quarn::FileManager::Util {

namespace {

wxString PartitionName(const ICommandEx& command, uint32_t partition) {
    const CPartition* cached = GetCachedPartition(command, partition);
    return cached ? cached->GetName() : wxString();
}

} // namespace

const CPartition* GetCachedPartition(const ICommandEx& command, uint32_t partition) {
    if (partition >= std::min(command.GetPartitionCnt(), kPartitionCnt))
        return nullptr;
    return command.GetPartitionConst(partition);
}

CDepSpec::CDepSpec(ICommandEx& command, const SDepSpec& dep, const wxString& partitionName,
                   const wxString& entityName)
    : m_command(command), m_dep(dep), m_partitionName(partitionName), m_entityName(entityName) {}

const CPartition* CDepSpec::UsedPartition() const {
    return GetCachedPartition(m_command, m_dep.partition);
}

wxString CDepSpec::RecordName() const {
    // The name may fill the array to its last byte with no terminating zero, so the length is
    // bounded by the array size.
    const size_t length = strnlen(m_dep.name, sizeof(m_dep.name));
    return wxString(m_dep.name, wxConvLibc, length);
}

wxString CDepSpec::GetName() const {
    if (m_dep.kind != SDepSpec::kByName && m_dep.kind != SDepSpec::kByAddress)
        return wxString::Format("ERROR: Unknown dep type: %d", int(m_dep.kind));
    // Status 3 marks an unused record, 0 one whose file is present and 1 one whose file is not;
    // other values give an error text instead of a name.
    if (m_dep.status == 3)
        return "(No " + m_entityName + ")";
    if (m_dep.status != 0 && m_dep.status != 1)
        return wxString::Format("ERROR: Status %d", int(m_dep.status));

    if (m_dep.kind == SDepSpec::kByAddress) {
        CFile* file = nullptr;
        if (m_dep.status == 0 && DoesExist(&file))
            return file->GetMetaData().GetName();
        // Shown counting from one: bank 0, location 4 gives (1:5 is empty). A record marked
        // present also ends here when the cache has no file at that address.
        return wxString::Format("(%d:%d is empty)", int(m_dep.bank + 1), int(m_dep.location + 1));
    }
    if (m_dep.status == 0)
        return RecordName();
    // The file is absent, so its name is looked up by sound id in the map for the partition name;
    // with no map or no name found the text is (Unknown).
    CInstrumentList& names = CInstrumentList::S_Get();
    CInstrumentList::EMap map = CInstrumentList::kMapPiano;
    const wxString name =
        names.GetMap(m_partitionName, &map) ? names.GetName(map, m_dep.soundId) : wxString();
    return name.empty() ? wxString("(Unknown)") : name;
}

bool CDepSpec::DoesExist(CFile** file) const {
    if (m_dep.status != 0)
        return false;
    CFile* found = nullptr;
    const CPartition* partition = UsedPartition();
    if (partition && m_dep.kind == SDepSpec::kByAddress)
        partition->GetFile(SFileSpec(m_dep.partition, m_dep.bank, m_dep.location), &found);
    else if (partition && m_dep.kind == SDepSpec::kByName)
        partition->GetFile(RecordName(), &found, CPartition::kCaseExact);
    if (file)
        *file = found;
    return found != nullptr;
}

bool CDepSpec::HasSubDep() const {
    const CPartition* partition = UsedPartition();
    return IsInUse() && partition && partition->GetProps().depsSupported;
}

bool CDepSpec::IsSubDepsOk() const {
    CFile* used = nullptr;
    if (!DoesExist(&used))
        return false;
    // Looks one level down; the dependencies of those files are not followed. An empty list
    // passes.
    return std::all_of(used->GetDeps().begin(), used->GetDeps().end(), [this](const SDepSpec& dep) {
        const CDepSpec sub(m_command, dep, PartitionName(m_command, dep.partition), wxString());
        return !sub.IsInUse() || sub.DoesExist();
    });
}

CDepWalker::EResult CDepWalker::GetReferences(const SFileSpec& target, std::vector<SFileSpec>& users) const {
    const CPartition* targetPartition = GetCachedPartition(m_command, target.partition);
    CFile* targetFile = nullptr;
    if (!targetPartition || targetPartition->GetFile(target, &targetFile) != 0)
        return kNotFound;
    const wxString targetName = targetFile->GetMetaData().GetName();
    const uint32_t count = std::min(m_command.GetPartitionCnt(), kPartitionCnt);
    for (uint32_t index = 0; index < count; ++index) {
        const CPartition& partition = *m_command.GetPartitionConst(index);
        if (!partition.GetProps().depsSupported)
            continue;
        for (const CFile& file : partition) {
            // Files whose lists are not valid are passed over, so kOk does not prove that they
            // leave the target unused.
            if (file.GetDepState() != CFile::kDepsValid)
                continue;
            const bool uses =
                std::any_of(file.GetDeps().begin(), file.GetDeps().end(), [&](const SDepSpec& dep) {
                    const CDepSpec spec(m_command, dep, partition.GetName(), wxString());
                    // Comparison is by resolved name within the target's partition, so an address
                    // record counts through the name of the file now cached at that address.
                    return spec.IsInUse() && dep.partition == target.partition &&
                           spec.GetName() == targetName;
                });
            if (uses)
                users.push_back(file.GetSpec());
        }
    }
    return kOk;
}

CDepWalker::EResult CDepWalker::DoesDepsExist(const CFile& file, std::vector<SDepSpec>& existing,
                                              std::vector<SDepSpec>& missing) const {
    if (file.GetDepState() == CFile::kDepsUnread)
        return kDepsUnknown;
    for (const SDepSpec& dep : file.GetDeps()) {
        const CDepSpec spec(m_command, dep, PartitionName(m_command, dep.partition), wxString());
        // Checked before the partition index, so an unused record is accepted whatever partition
        // it names.
        if (!spec.IsInUse()) {
            existing.push_back(dep);
            continue;
        }
        // Stops at the first bad index; records sorted before it stay in the two lists.
        if (!GetCachedPartition(m_command, dep.partition))
            return kNotFound;
        (spec.DoesExist() ? existing : missing).push_back(dep);
    }
    return kOk;
}

} // namespace Quarn::FileManager::Util
