// What a restore asks of one partition: the archive's files found and checked (names,
// sizes), the instrument files that go, and the swaps and moves that bring the files the
// archive shares with the instrument to their stored places.
#include "lib/filemanager/backup/Backup.h"

#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/product/Product.h"

#include <wx/filename.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace Quarn::FileManager::Feature {

namespace {

bool SamePlace(const SFileSpec& a, uint32_t bank, uint32_t location) {
    return a.bank == bank && a.location == location;
}

bool Holds(const CBackup::FileSpecs& list, const SFileSpec& spec) {
    return std::find(list.begin(), list.end(), spec) != list.end();
}

// The name each archive file has on the instrument: its file name without extension.
std::vector<wxString> NamesOf(const CLocalFileCollection& files) {
    // Entry i belongs to file i of the collection; Restore_BuildMoveAndSwapLists relies on this to
    // pair names with addresses. Only the last extension goes: "A.b.c" becomes "A.b".
    std::vector<wxString> names;
    names.reserve(files.GetCnt());
    for (uint32_t i = 0; i < files.GetCnt(); ++i)
        names.push_back(wxFileName(files.Get(i)->GetFullPath()).GetName());
    return names;
}

} // namespace

bool HasDuplicates(const CLocalFileCollection& files, wxArrayString& names) {
    // For the names B, A, A, B the one added is B, because the second pass follows the collection
    // and not the sorted map.
    const std::vector<wxString> all = NamesOf(files);
    std::map<wxString, int> counts;
    for (const wxString& name : all)
        ++counts[name];
    // The first name, in collection order, that another file also has.
    for (const wxString& name : all)
        if (counts[name] > 1) {
            names.Add(name);
            return true;
        }
    return false;
}

CBackup::EResult CBackup::Restore_BuildFileLists(uint32_t partition, EMode mode, FileSpecs* deleteList,
                                                 FileSpecs* moveSources, FileSpecs* moveTargets,
                                                 FileSpecs* swapSources, FileSpecs* swapTargets,
                                                 CLocalFileCollection* downloads) {
    const wxString folder = PartitionFolder(partition);
    // A partition without a folder in the archive is left as it is: its lists stay empty, so
    // nothing of it is deleted, even in whole-partition mode.
    if (!FileSystem::Fix_DoesDirExist(folder))
        return kSuccess;
    wxArrayString folders, paths;
    FileSystem::Fix_GetAllDirsAndFiles(folder, folders, paths);
    CLocalFileCollection files;
    for (const wxString& path : paths)
        files.Add(CLocalFile::S_GetPtr(path));

    const wxString name = GetPartitionName(partition);
    wxArrayString duplicates;
    // Duplicates matter only by file, where archive and instrument files are matched by name. In
    // whole-partition mode nothing is matched by name, so equal names may stand in different
    // banks.
    if (mode == SConfig::kModeByFile && HasDuplicates(files, duplicates)) {
        wxString message = "This Backup Archive appears corrupt and cannot be used for Restore.\n\nReason: "
                           "Archive contains duplicates of the " +
                           name + " file:\n\n";
        for (const wxString& duplicate : duplicates)
            message += duplicate + "\n";
        MessageBox(message, "Backup Archive Not Valid", wxOK | wxICON_ERROR);
        return kUnknownError;
    }
    std::vector<SFileSpecEx> preferred;
    if (Restore_BuildPreferredLocationListEx(partition, files, preferred) != kSuccess)
        return kUnknownError;
    if (!IsRestoreFileListSizeOk(partition, preferred)) {
        SetStatus("Restore failed: Backup archive is too big");
        const Product::CProductBase* model = Product::Get();
        const wxString text =
            model && model->GetName() == "Vesk Korvo"
                ? "The contents of the backup archive exceeds the size of the connected instruments %s "
                  "partition.\nAre you trying to restore a Vesk Korvo Classic using a Vesk Korvo EX backup "
                  "archive?\n\nPlease find the correct archive, and try again."
                : "The contents of the backup archive exceeds the size of the connected instruments %s "
                  "partition.";
        MessageBox(wxString::Format(text, name), "Backup", wxOK | wxICON_ERROR);
        return kArchiveTooBig;
    }
    FileSpecs addresses;
    for (const SFileSpecEx& file : preferred)
        addresses.push_back(file.spec);
    // Must come first: the move and swap lists below treat the deleted places as free and leave
    // out files that will be deleted.
    Restore_BuildDeleteList(partition, mode, files, *deleteList);
    Restore_BuildMoveAndSwapLists(partition, mode, files, addresses, *deleteList, moveSources, moveTargets,
                                  swapSources, swapTargets);
    *downloads = files;
    return kSuccess;
}

CBackup::EResult CBackup::Restore_BuildPreferredLocationListEx(uint32_t partition,
                                                               const CLocalFileCollection& files,
                                                               std::vector<SFileSpecEx>& out) {
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        SFileSpecEx preferred;
        if (LocalFileGetPreferredLocation(files.Get(i), partition, &preferred) != kSuccess)
            return kLocalFileError;
        out.push_back(preferred);
    }
    return kSuccess;
}

CBackup::EResult CBackup::Restore_BuildPreferredLocationList(uint32_t partition,
                                                             const CLocalFileCollection& files,
                                                             FileSpecs& out) {
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        SFileSpec preferred;
        if (LocalFileGetPreferredLocation(files.Get(i), partition, &preferred) != kSuccess)
            return kLocalFileError;
        out.push_back(preferred);
    }
    return kSuccess;
}

bool CBackup::IsRestoreFileListSizeOk(uint32_t partition, const std::vector<SFileSpecEx>& files) const {
    const CPartition* cached = m_command.GetPartitionConst(partition);
    if (files.empty() || !cached)
        return true;
    const uint64_t blockSize = cached->GetProps().blockSize;
    const uint64_t overhead = cached->GetProps().fileOverhead;
    // A partition that reports no block size has no block count to check against.
    if (blockSize == 0)
        return true;
    // Each file takes whole blocks, its overhead included. With blocks of 512 bytes and an
    // overhead of 24, a file of 1000 bytes needs (1000 + 24 + 511) / 512 = 2 blocks and one of
    // 1001 bytes needs 3. The 64-bit operands keep large sums from wrapping at 32 bits.
    uint64_t needed = 0;
    for (const SFileSpecEx& file : files)
        needed += (file.size + overhead + blockSize - 1) / blockSize;
    // Used blocks count as available because the files in them are either deleted by the restore
    // or share their name with a file already counted as needed.
    const uint64_t capacity =
        uint64_t{cached->GetFreeBlocks()} + cached->GetUsedBlocks() + cached->GetDeletedBlocks();
    return needed <= capacity;
}

void CBackup::Restore_BuildDeleteList(uint32_t partition, EMode mode, const CLocalFileCollection& files,
                                      FileSpecs& out) const {
    const CPartition* cached = m_command.GetPartitionConst(partition);
    if (!cached)
        return;
    // Stays empty in whole-partition mode, so every cached file is listed. By file, names compare
    // exactly: with "Piano" in the archive, an instrument file "piano" is deleted.
    std::set<wxString> kept;
    if (mode == SConfig::kModeByFile)
        for (const wxString& name : NamesOf(files))
            kept.insert(name);
    for (const CFile& file : *cached)
        if (!kept.contains(file.GetMetaData().GetName()))
            out.push_back(file.GetSpec());
}

// Goes through the archive's files in order and places each one with the swaps and moves recorded
// so far in mind, so the order of the lists matters as much as their content. Files missing on the
// instrument are left to the download.
void CBackup::Restore_BuildMoveAndSwapLists(uint32_t partition, EMode mode, const CLocalFileCollection& files,
                                            const FileSpecs& preferred, const FileSpecs& deleteList,
                                            FileSpecs* moveSources, FileSpecs* moveTargets,
                                            FileSpecs* swapSources, FileSpecs* swapTargets) const {
    const CPartition* cached = m_command.GetPartitionConst(partition);
    if (mode == SConfig::kModeWholePartition || !cached)
        return;
    const std::vector<wxString> names = NamesOf(files);
    for (uint32_t i = 0; i < names.size() && i < preferred.size(); ++i) {
        CFile* found = nullptr;
        if (cached->GetFile(names[i], &found, CPartition::kCaseExact) != 0 || !found)
            continue;
        const SFileSpec& current = found->GetSpec();
        const auto inDeletes = [&](const SFileSpec& spec) {
            return std::any_of(deleteList.begin(), deleteList.end(), [&](const SFileSpec& deleted) {
                return SamePlace(deleted, spec.bank, spec.location);
            });
        };
        if (inDeletes(current))
            continue;
        const SFileSpec& target = preferred[i];
        if (SamePlace(current, target.bank, target.location))
            continue;
        // Where the earlier swaps will have put the file.
        SFileSpec place = current;
        // A swap sends the file at its target to its source, so the file is followed through the
        // swaps in order. Take X, Y, Z at 1, 2, 3 with stored places 2, 3, 1: X records swap 1-2,
        // which brings Y to 1; Y records 1-3, which brings Z to 1. For Z, place becomes 1, its
        // target, and nothing more is recorded.
        for (size_t k = 0; k < swapTargets->size(); ++k)
            if ((*swapTargets)[k] == place)
                place = SFileSpec(partition, (*swapSources)[k].bank, (*swapSources)[k].location);
        // A place freed by a delete or by an earlier move can simply be moved into. If A has left
        // 1 for a free 5, B moves from 2 to 1 without a swap.
        const bool vacated = Holds(deleteList, target) || Holds(*moveSources, target);
        bool paired = false;
        bool needsSwap = false;
        // The target may be the source of an earlier swap. If that swap's target is where this
        // file lies now, the swap already brings it home: with X at 1 and Y at 2 changing places,
        // X records 1-2 and Y is paired. Otherwise a swap is assumed, which the check of place
        // below can still drop.
        const auto source = std::find(swapSources->begin(), swapSources->end(), target);
        if (!vacated && source != swapSources->end()) {
            const SFileSpec& pairTarget = (*swapTargets)[static_cast<size_t>(source - swapSources->begin())];
            const FileStream::CMetaData& meta = found->GetMetaData();
            paired = SamePlace(pairTarget, meta.GetBank(), meta.GetEntry());
            needsSwap = !paired;
        } else if (!vacated) {
            // A cached file at the target would be in the way of a move, so the two are swapped;
            // an empty target gets a plain move.
            for (const CFile& other : *cached)
                if (SamePlace(target, other.GetMetaData().GetBank(), other.GetMetaData().GetEntry())) {
                    needsSwap = true;
                    break;
                }
        }
        if (paired || place == target)
            continue;
        // The pair is recorded from place and not from current, since the swaps listed earlier
        // have been carried out by the time this request runs.
        if (needsSwap) {
            swapSources->push_back(place);
            swapTargets->push_back(target);
        } else {
            moveSources->push_back(place);
            moveTargets->push_back(target);
        }
    }
}

} // namespace Quarn::FileManager::Feature
