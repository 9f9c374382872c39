/*
 * Works out which files to delete from a partition to make room. BuildDeletableFiles must come
 * first: it records each candidate with its size, its users and whether the library has it.
 * Populate then scores and sorts the candidates, takes them from the back of the vector, and lets
 * OptimizeSuggestedDeletes drop picks that turned out to be unneeded. Users are shared records, so
 * flagging one through a picked file changes the score of the other files it uses. The list of
 * suggestions is common to all partitions, while graph, counts and sizes are kept per partition
 * index.
 */
#include "lib/filemanager/repair/SuggestedFileList.h"

#include "lib/filemanager/DepWalker.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace Quarn::FileManager::Util {
namespace {

// Above this remaining need Populate takes several candidates per sort; below it, it sorts anew
// for each pick.
constexpr int64_t kBatchNeed = 0xA00000; // 10 MiB
// How many neighbouring keys SortDependencies tries for a candidate whose key is taken.
constexpr uint32_t kKeyProbes = 1000;

uint32_t PartitionIndex(const CPartition& partition) {
    return static_cast<uint32_t>(partition.GetInfo().index);
}

// 0 and 1 both give 0; 1023 gives 9 and 1024 gives 10.
uint32_t FloorLog2(uint64_t value) {
    return value == 0 ? 0 : static_cast<uint32_t>(std::bit_width(value) - 1);
}

} // namespace

// Name, partition, bank and location decide, the same four as in operator<, so sorting and
// equality agree.
bool SReference::operator==(const SReference& other) const {
    return m_name == other.m_name && m_spec.partition == other.m_spec.partition &&
           m_spec.bank == other.m_spec.bank && m_spec.location == other.m_spec.location;
}

bool SReference::operator<(const SReference& other) const {
    if (const int order = m_name.compare(other.m_name); order != 0)
        return order < 0;
    return std::tie(m_spec.partition, m_spec.bank, m_spec.location) <
           std::tie(other.m_spec.partition, other.m_spec.bank, other.m_spec.location);
}

// With 4096-byte blocks and an overhead of 24, a file of 8192 bytes makes 8216 and takes 3 blocks,
// 12288 bytes. Rounding by quotient and remainder avoids adding blockSize - 1, which could pass 32
// bits. A block size of 0 gives 0 instead of a division by zero.
uint32_t GetRoundedSize(const CPartProps& props, uint32_t size) {
    if (props.blockSize == 0)
        return 0;
    const uint32_t bytes = size + props.fileOverhead;
    return props.blockSize * (bytes / props.blockSize + (bytes % props.blockSize != 0 ? 1 : 0));
}

uint32_t GetFreeSpace(const CPartition& partition) {
    return (partition.GetFreeBlocks() + partition.GetDeletedBlocks()) * partition.GetProps().blockSize;
}

CSuggestedFileList::CSuggestedFileList(SoundLibrary::CSoundLibrary* library) : m_library(library) {}

CSuggestedFileList::~CSuggestedFileList() {
    CleanupInternalStructures();
}

void CSuggestedFileList::Clear() {
    m_list.clear();
    m_requiredSize.clear();
    m_suggestedSize.clear();
    m_requestedSize.clear();
    // Runs after the maps are emptied and puts the size entries of known partitions back as 0,
    // which GetPartitions leaves out.
    CleanupInternalStructures();
}

std::set<uint32_t> CSuggestedFileList::GetPartitions() const {
    std::set<uint32_t> partitions;
    for (const auto& [partition, size] : m_requiredSize)
        if (size != 0)
            partitions.insert(partition);
    return partitions;
}

int CSuggestedFileList::GetState() const {
    for (const auto& [partition, suggested] : m_suggestedSize) {
        const auto required = m_requiredSize.find(partition);
        // A partition with no required entry counts as needing 0.
        if ((required == m_requiredSize.end() ? 0 : required->second) > suggested)
            return 1;
    }
    return 0;
}

// The added entries are not in m_picked. A later Populate of the same partition removes them from
// the list along with its own and starts the suggested size at 0.
void CSuggestedFileList::Combine(const CSuggestedFileList& other) {
    m_list.insert(m_list.end(), other.m_list.begin(), other.m_list.end());
    for (const auto& [partition, size] : other.m_requiredSize)
        m_requiredSize[partition] += size;
    for (const auto& [partition, size] : other.m_suggestedSize)
        m_suggestedSize[partition] += size;
    for (const auto& [partition, size] : other.m_requestedSize)
        m_requestedSize[partition] += size;
}

void CSuggestedFileList::BuildDeletableFiles(ICommandEx* command, const CPartition& partition,
                                             std::set<wxString> keep) {
    CreateInternalStructures(command, partition, keep);
}

bool CSuggestedFileList::IsInLibrary(const wxString& name) const {
    const SoundLibrary::CSoundLibrary& library =
        m_library ? *m_library : SoundLibrary::CSoundLibrary::S_Get();
    return !library.GetFileUrlFromNameLibrary(name).empty();
}

// Starts from an emptied partition, so building twice does not double counts or users. The file
// pointers stored here belong to the partition and must not outlive its contents.
void CSuggestedFileList::CreateInternalStructures(ICommandEx* command, const CPartition& partition,
                                                  const std::set<wxString>& keep) {
    const uint32_t p = PartitionIndex(partition);
    CleanupInternalStructures(p);
    std::vector<DepPtr>& candidates = m_candidates[p];
    std::vector<RefPtr>& references = m_references[p];
    std::map<uint32_t, uint32_t>& bankCounts = m_bankCounts[p];
    const CDepWalker walker(*command);
    for (const CFile& file : partition) {
        const FileStream::CMetaData& meta = file.GetMetaData();
        // Protected files are skipped before the bank is counted, so m_bankCounts holds the number
        // of candidates per bank, not of all files.
        if (keep.count(meta.GetName()) != 0)
            continue;
        DepPtr candidate = FindInternalDep(candidates, SDependency{&file, {}});
        if (!candidate) {
            candidate = std::make_shared<SInternalDependency>();
            candidate->m_file = &file;
            candidates.push_back(candidate);
        }
        ++bankCounts[meta.GetBank()];
        std::vector<SFileSpec> users;
        walker.GetReferences(file.GetSpec(), users);
        for (const SFileSpec& spec : users) {
            const CPartition* usersPartition = GetCachedPartition(*command, spec.partition);
            CFile* user = nullptr;
            // A user that cannot be found in a cached partition is left out and does not weigh
            // against the deletion.
            if (!usersPartition || usersPartition->GetFile(spec, &user) != 0 || !user)
                continue;
            const SReference reference{user->GetMetaData().GetName(), spec};
            candidate->m_references.push_back(reference);
            // One record per user for the whole partition: if two samples are used by the same
            // program, both point to it, and flagging it through one is seen by the other.
            RefPtr shared = FindInternalRef(references, reference);
            if (!shared) {
                shared = std::make_shared<SInternalReference>(SInternalReference{reference.m_name, spec});
                references.push_back(shared);
            }
            candidate->m_users.push_back(shared);
        }
        candidate->m_size = GetRoundedSize(partition.GetProps(), meta.GetSize());
        // Larger files get a smaller rank and so go first: 1 MiB is 2 to the 20th and ranks 11, 64
        // KiB ranks 15. Sizes come from 32-bit values, so the rank stays within 0 to 31 and fits
        // its five key bits.
        candidate->m_sizeRank = candidate->m_size <= 1 ? 31 : 31 - FloorLog2(uint64_t(candidate->m_size));
        candidate->m_notInLibrary = !IsInLibrary(meta.GetName());
    }
}

void CSuggestedFileList::CleanupInternalStructures() {
    // The indices are copied first, so the per-partition cleanup does not work on maps that are
    // being iterated.
    std::vector<uint32_t> partitions;
    for (const auto& [partition, candidates] : m_candidates)
        partitions.push_back(partition);
    for (const uint32_t partition : partitions)
        CleanupInternalStructures(partition);
}

void CSuggestedFileList::CleanupInternalStructures(uint32_t partition) {
    m_references[partition].clear();
    m_candidates[partition].clear();
    m_picked[partition].clear();
    m_bankCounts[partition].clear();
    m_suggestedSize[partition] = 0;
    m_requiredSize[partition] = 0;
}

// Undoes an earlier Populate without rebuilding the graph: every pick becomes a candidate again
// and its bank count goes back up. This includes picks that OptimizeSuggestedDeletes took off the
// list, since they stay in m_picked.
void CSuggestedFileList::ResetInternalStructures(uint32_t partition) {
    std::vector<DepPtr>& picked = m_picked[partition];
    for (const DepPtr& candidate : picked) {
        m_candidates[partition].push_back(candidate);
        ++m_bankCounts[partition][candidate->m_file->GetMetaData().GetBank()];
    }
    picked.clear();
    std::erase_if(m_list,
                  [&](const SDependency& entry) { return entry.m_file->GetPartition() == partition; });
}

// Packs the criteria into one number, the weightiest in the highest bits; the lowest key is
// deleted first. From the top: last candidate of its bank (bit 50), not in the library (49), users
// still unaffected beyond those already flagged (33 to 48), larger than the remaining need (32),
// size rank (24 to 28), position of the first unaffected user (0 to 23).
void CSuggestedFileList::ScoreDependency(SInternalDependency& dependency, uint32_t partition,
                                         int64_t remaining) {
    uint64_t unaffected = 0;
    uint64_t flagged = 0;
    uint32_t smallest = 0xFFFFFF;
    for (const RefPtr& user : dependency.m_users) {
        if (user->m_ignored)
            continue;
        // This user already loses a file to an earlier pick, so it speaks for the deletion rather
        // than against it.
        if (user->m_flagged) {
            ++flagged;
            continue;
        }
        ++unaffected;
        // Bank, location and partition form a 24-bit position, capped so that it cannot run into
        // the size rank.
        const uint32_t position = std::min<uint32_t>(
            (user->m_spec.bank << 16) | (user->m_spec.location << 8) | user->m_spec.partition, 0xFFFFFF);
        smallest = std::min(smallest, position);
    }
    const uint32_t bankCount = m_bankCounts[partition][dependency.m_file->GetMetaData().GetBank()];
    // Inverted, so files whose first user sits further back go sooner. A user at bank 2, location
    // 5, partition 1 is 0x020501 and gives 0xFDFAFE; a file with no unaffected user gives 0.
    uint64_t key = unaffected == 0 ? 0 : 0xFFFFFF - smallest;
    key |= (dependency.m_sizeRank & 0x1F) << 24;
    key |= uint64_t(dependency.m_size > remaining ? 1 : 0) << 32;
    // With 5 unaffected and 2 flagged users this adds 3; with 2 and 5 it adds 0 instead of
    // wrapping around.
    key |= (unaffected > flagged ? std::min<uint64_t>(unaffected - flagged, 0xFFFF) : 0) << 33;
    key |= uint64_t(dependency.m_notInLibrary ? 1 : 0) << 49;
    key |= uint64_t(bankCount == 1 ? 1 : 0) << 50;
    dependency.m_key = key;
}

// Scores depend on the remaining need, the flags and the bank counts, which change with each pick,
// so the order has to be worked out again.
void CSuggestedFileList::SortDependencies(uint32_t partition, int64_t remaining) {
    std::vector<DepPtr>& candidates = m_candidates[partition];
    std::map<uint64_t, DepPtr> byKey;
    for (const DepPtr& candidate : candidates) {
        ScoreDependency(*candidate, partition, remaining);
        uint32_t probe = 0;
        // Equal keys move up to the next free number, as a map would otherwise lose a candidate.
        // m_key itself keeps the plain score.
        while (probe < kKeyProbes && byKey.count(candidate->m_key + probe) != 0)
            ++probe;
        if (probe == kKeyProbes)
            return; // every probe was taken: the previous order stays
        byKey.emplace(candidate->m_key + probe, candidate);
    }
    // Refilled in descending order: the lowest key ends up at the back, where Populate pops it
    // cheaply.
    candidates.clear();
    for (auto it = byKey.rbegin(); it != byKey.rend(); ++it)
        candidates.push_back(it->second);
}

bool CSuggestedFileList::Populate(const CPartition& partition, std::set<const CFile*> ignore,
                                  int64_t bytesNeeded) {
    const uint32_t p = PartitionIndex(partition);
    ResetInternalStructures(p);
    m_references[p];
    m_bankCounts[p];
    m_requestedSize[p] = bytesNeeded;
    int64_t& required = m_requiredSize[p];
    int64_t& suggested = m_suggestedSize[p];
    required = bytesNeeded - int64_t(GetFreeSpace(partition));
    // Ignored users are matched by partition and name and set anew on each call, so an earlier
    // ignore set leaves no trace.
    for (const RefPtr& user : m_references[p])
        user->m_ignored = std::any_of(ignore.begin(), ignore.end(), [&](const CFile* file) {
            return file->GetPartition() == user->m_spec.partition &&
                   file->GetMetaData().GetName() == user->m_name;
        });
    suggested = 0;
    std::vector<DepPtr>& candidates = m_candidates[p];
    bool covered = false;
    while (!candidates.empty() && !covered) {
        const int64_t remaining = required - suggested;
        SortDependencies(p, remaining);
        // With more than 10 MiB to go and 200 candidates, 7 are taken per sort; this saves sorting
        // at the price of slightly stale scores within the batch.
        const uint32_t batch =
            remaining > kBatchNeed ? std::max<uint32_t>(FloorLog2(candidates.size()), 1) : 1;
        for (uint32_t i = 0; i < batch && !candidates.empty() && !covered; ++i) {
            DepPtr candidate = candidates.back();
            candidates.pop_back();
            // Has to happen before the next sort, so that other files of the same users become
            // cheaper to delete.
            for (const RefPtr& user : candidate->m_users)
                user->m_flagged = true;
            uint32_t& bankCount = m_bankCounts[p][candidate->m_file->GetMetaData().GetBank()];
            if (bankCount != 0)
                --bankCount;
            m_list.push_back(SDependency{candidate->m_file, candidate->m_references});
            m_picked[p].push_back(candidate);
            suggested += GetRoundedSize(partition.GetProps(), candidate->m_file->GetMetaData().GetSize());
            covered = suggested >= required;
        }
    }
    OptimizeSuggestedDeletes(partition);
    return required > suggested;
}

// Early picks can become needless once a large one is added. With 9 blocks required and picks of
// 2, 3 and 8, the total is 13: dropping 8 leaves too little, dropping 3 leaves 10, and 2 must then
// stay.
void CSuggestedFileList::OptimizeSuggestedDeletes(const CPartition& partition) {
    const uint32_t p = PartitionIndex(partition);
    int64_t& suggested = m_suggestedSize[p];
    const int64_t required = m_requiredSize[p];
    if (suggested < required)
        return;
    for (size_t i = m_list.size(); i-- > 0;) {
        if (m_list[i].m_file->GetPartition() != p)
            continue;
        const int64_t reduced =
            suggested - GetRoundedSize(partition.GetProps(), m_list[i].m_file->GetMetaData().GetSize());
        if (reduced > required) {
            suggested = reduced;
            // The last entry fills the gap. Walking backwards, it has already been looked at, so
            // none is skipped, but the order of the list changes.
            m_list[i] = m_list.back();
            m_list.pop_back();
        }
    }
}

uint64_t CSuggestedFileList::GetKey(uint32_t partition, const CFile* file) const {
    // Picked files have left the candidates, so both are searched; 0 is also the answer for an
    // unknown file.
    for (const auto* lists : {&m_candidates, &m_picked}) {
        const auto found = lists->find(partition);
        if (found == lists->end())
            continue;
        if (const DepPtr candidate = FindInternalDep(found->second, SDependency{file, {}}))
            return candidate->m_key;
    }
    return 0;
}

CSuggestedFileList::RefPtr CSuggestedFileList::FindInternalRef(const std::vector<RefPtr>& references,
                                                               const SReference& reference) {
    for (const RefPtr& candidate : references)
        if (candidate->m_name == reference.m_name &&
            SReference{candidate->m_name, candidate->m_spec} == reference)
            return candidate;
    return {};
}

CSuggestedFileList::DepPtr CSuggestedFileList::FindInternalDep(const std::vector<DepPtr>& dependencies,
                                                               const SDependency& dependency) {
    for (const DepPtr& candidate : dependencies)
        if (candidate->m_file == dependency.m_file)
            return candidate;
    return {};
}

} // namespace Quarn::FileManager::Util
