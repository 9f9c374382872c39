/*
 * Finds the sounds that files depend on but that are missing, and starts their restoration. The
 * row check gathers them twice, as one set of all missing sounds and as sets keyed by the file
 * that needs them, and the later restore steps read those collections. A restore request serves
 * dropped files first, then the selected rows, and takes everything gathered when there is
 * neither. Dropped files are looked up by name in a shared storage, and their dependencies are
 * walked again at that moment.
 */
#include "app/core/DialogService.h"
#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/gui/DroppedFilesStorage.h"
#include "lib/filemanager/gui/LibrarianCtrl.h"

#include <algorithm>
#include <cstring>

namespace Quarn::FileManager::View {

namespace {

Util::CRestore::SRepairFile RepairFileOf(ICommandEx& cmd, const SDepSpec& dep) {
    const SPartitionNames names = NamesOf(cmd, dep.partition);
    return {Util::CDepSpec(cmd, dep, names.name, names.entity).GetName(), dep.partition};
}

} // namespace

wxString DepSpecToString(const SDepSpec& dep) {
    switch (dep.kind) {
    case SDepSpec::kByAddress:
        return wxString::Format("Partiton: %d, Bank: %d, Entry: %d", static_cast<int>(dep.partition),
                                static_cast<int>(dep.bank), static_cast<int>(dep.location));
    case SDepSpec::kByName:
        // The name may fill its whole array without a terminator, so strnlen bounds the read.
        return wxString::Format("Name: %s, Partition: %d",
                                wxString::FromUTF8(dep.name, strnlen(dep.name, sizeof dep.name)),
                                static_cast<int>(dep.partition));
    default:
        return "UNKNOWN";
    }
}

// The two flags are only ever raised here, so one pair can collect the outcome over many rows; the
// caller has to clear them beforehand.
void CLibrarianCtrl::CheckRowDependencies(const Protocol::FileTransfer::CFile& file,
                                          const std::vector<wxString>& dropped, bool& pending,
                                          bool& repairNeeded) {
    if (!m_cmdEx)
        return;
    const wxString name = file.GetMetaData().GetName();
    const bool isDropped = std::find(dropped.begin(), dropped.end(), name) != dropped.end();
    std::vector<SDepSpec> found, missing;
    switch (Util::CDepWalker(*m_cmdEx).DoesDepsExist(file, found, missing)) {
    // Nothing is decided yet: a dropped name stays in the storage so that a later check can still
    // settle it.
    case Util::CDepWalker::kDepsUnknown:
        pending = true;
        return;
    case Util::CDepWalker::kNotFound:
        if (isDropped)
            CDroppedFilesStorage::S_Get().Remove(name);
        return;
    case Util::CDepWalker::kOk:
        break;
    default:
        return;
    }
    if (isDropped) {
        // A dropped file with nothing missing is finished and leaves the storage; any other stays
        // there for RepairDropped to find.
        if (missing.empty())
            CDroppedFilesStorage::S_Get().Remove(name);
        else
            repairNeeded = true;
    }
    for (const SDepSpec& dep : missing) {
        const Util::CRestore::SRepairFile sound = RepairFileOf(*m_cmdEx, dep);
        // RestoreAll reads this set, RestoreSelected the one keyed by file, so both must receive
        // the sound.
        m_repairFiles.insert(sound);
        m_missingDeps[file.GetSpec()].insert(sound);
    }
}

void CLibrarianCtrl::RestoreDependencies() {
    if (CDroppedFilesStorage::S_Get().GetCnt() != 0 && RepairDropped())
        return;
    std::vector<SFileSpec> selection;
    GetSelectedEntries(selection);
    if (!selection.empty())
        RestoreSelected();
    else
        RestoreAll();
}

// True means the request is settled, also when the user declines, and RestoreDependencies stops
// there. False lets it go on to the selection or to all sounds.
bool CLibrarianCtrl::RepairDropped() {
    CDroppedFilesStorage& store = CDroppedFilesStorage::S_Get();
    const std::vector<wxString> dropped = getDroppedFileNames();
    std::set<SFileSpec> programs;
    RepairSet sounds;
    for (auto it = m_files.Begin(); it != m_files.End() && m_cmdEx; ++it) {
        const Protocol::FileTransfer::CFile& file = *it->second;
        if (std::find(dropped.begin(), dropped.end(), file.GetMetaData().GetName()) == dropped.end())
            continue;
        programs.insert(file.GetSpec());
        std::vector<SDepSpec> found, missing;
        if (Util::CDepWalker(*m_cmdEx).DoesDepsExist(file, found, missing) != Util::CDepWalker::kOk)
            continue;
        for (const SDepSpec& dep : missing)
            sounds.insert(RepairFileOf(*m_cmdEx, dep));
    }
    if (sounds.empty()) {
        store.Reset();
        return false;
    }
    if (!store.GetSilentRepair()) {
        const std::optional<int> answer = Dialogs().MessageBox(
            "The dropped files have missing dependencies. Do you want to try to restore them?",
            "Restore missing files", wxYES_NO | wxICON_QUESTION);
        // An empty optional compares unequal to wxYES, so a dialog without an answer counts as a
        // refusal.
        if (answer != wxYES) {
            store.Reset();
            return true;
        }
    }
    store.ClearSilentRepair();
    store.Reset();
    RestoreFiles(sounds, programs);
    return true;
}

void CLibrarianCtrl::RestoreSelected() {
    std::vector<SFileSpec> selection;
    GetSelectedEntries(selection);
    std::set<SFileSpec> programs;
    RepairSet sounds;
    for (const SFileSpec& spec : selection) {
        programs.insert(spec);
        // A row without recorded gaps adds no sounds, yet its spec is still passed on among the
        // programs.
        const RepairSet& missing = m_missingDeps[spec];
        sounds.insert(missing.begin(), missing.end());
    }
    RestoreFiles(sounds, programs);
}

void CLibrarianCtrl::RestoreAll() {
    RestoreFiles(m_repairFiles, {});
}

void CLibrarianCtrl::RestoreFiles(const RepairSet& files, const std::set<SFileSpec>& programs) {
    m_restore->RestoreFiles(files, programs, m_partition);
}

} // namespace Quarn::FileManager::View
