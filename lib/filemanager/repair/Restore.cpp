/*
 * Estimates how much room sounds take on the instrument, keeps the list of files suggested for
 * deletion and sends the delete command for them. The estimates go from a name or path to a byte
 * size, then through the converted size to the size rounded for a partition. The suggestion list
 * is filled in two steps, first the deletable files, then the choice among them for a number of
 * bytes. Knowledge of the instrument comes through m_command, so without it sizes are -1, and
 * CollectAutoDeleteFiles and RequestDelete answer 2.
 */
#include "lib/filemanager/repair/Restore.h"

#include "lib/filemanager/DepWalker.h"
#include "lib/foundation/filesystem/File.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <algorithm>

namespace Quarn::FileManager::Util {

wxDEFINE_EVENT(EVT_RESTORE_DL_FINISHED, wxCommandEvent);

wxBEGIN_EVENT_TABLE(CRestore, wxPanel)
    EVT_COMMAND(wxID_ANY, EVT_RESTORE_DL_FINISHED, CRestore::OnDownloadFinished) wxEND_EVENT_TABLE()

        CRestore::CRestore(IRestore* owner, SoundLibrary::CSoundLibrary* library)
    : m_owner(owner), m_library(library), m_transcodeHelper(std::make_unique<CTranscodeHelper>(*this)),
      m_transferHelper(std::make_unique<CTransferHelper>(*this, library)), m_suggestedDeleteList(library) {}

CRestore::~CRestore() {
    // m_transferHelper must still exist here, since the library is told its address; resetting it
    // first would pass null and leave the library with a dangling listener.
    if (m_downloadRequested)
        Library().RemoveListener(m_transferHelper.get());
    m_suggestedDeleteList.Clear();
    m_transferHelper.reset();
    m_transcodeHelper.reset();
}

SoundLibrary::CSoundLibrary& CRestore::Library() const {
    return m_library ? *m_library : SoundLibrary::CSoundLibrary::S_Get();
}

const CPartition* CRestore::CachedPartition(uint32_t partition) const {
    return m_command ? GetCachedPartition(*m_command, partition) : nullptr;
}

int64_t CRestore::GetFileSizeOnProduct(uint32_t partition, uint64_t size) const {
    const CPartition* cached = CachedPartition(partition);
    if (!cached)
        return -1;
    return GetRoundedSize(cached->GetProps(), static_cast<uint32_t>(size));
}

int64_t CRestore::GetRequiredSizeFromLocalFile(const wxString& path) const {
    if (!m_command)
        return -1;
    const wxString url = wxFileName::FileNameToURL(wxFileName(path));
    if (url.empty())
        return -1;
    const uint64_t bytes = FileSystem::CFile(path).GetSizeBytes();
    // A size whose low 32 bits are all set counts as unknown; this catches both 0xFFFFFFFF and a
    // 64-bit -1.
    if ((bytes & 0xFFFFFFFF) == 0xFFFFFFFF)
        return -1;
    const int64_t size = ApproximateTranscodedSize(url, int64_t(bytes));
    const uint32_t partition =
        SoundLibrary::CSoundLibrary::GetPartitionFromFileName(m_command, wxFileName(path).GetFullName());
    if (partition == SoundLibrary::CSoundLibrary::kNoPartition)
        return -1;
    return GetFileSizeOnProduct(partition, uint64_t(size));
}

int64_t CRestore::GetRequiredSizeFromLibrary(const wxString& name) const {
    if (!m_command)
        return -1;
    const uint32_t partition = SoundLibrary::CSoundLibrary::GetPartitionFromFileName(m_command, name);
    if (partition == SoundLibrary::CSoundLibrary::kNoPartition)
        return -1;
    return GetRequiredSizeFromLibrary(name, partition);
}

// Makes no check of m_command of its own: without it GetFileSizeOnProduct finds no cached
// partition and returns -1.
int64_t CRestore::GetRequiredSizeFromLibrary(const wxString& name, uint32_t partition) const {
    const wxString url = Library().GetFileUrlFromName(name);
    if (url.empty())
        return -1;
    const int64_t size = Library().GetFileSizeFromLibrary(url);
    if (size < 0)
        return -1;
    return GetFileSizeOnProduct(partition, uint64_t(ApproximateTranscodedSize(url, size)));
}

int64_t CRestore::GetRequiredSizeFromLibrary(const std::set<wxString>& names, uint32_t partition) const {
    if (!m_command)
        return -1;
    int64_t total = 0;
    for (const wxString& name : names)
        total += GetRequiredSizeFromLibrary(name, partition);
    return total;
}

// 0 means a full partition, -1 that the partition or the command interface is not there, so
// callers must test the sign before computing with it.
int64_t CRestore::GetAvailableSize(uint32_t partition) const {
    const CPartition* cached = CachedPartition(partition);
    return cached ? int64_t(GetFreeSpace(*cached)) : -1;
}

int64_t CRestore::GetUsedSize(uint32_t partition) const {
    const CPartition* cached = CachedPartition(partition);
    // Widened before the multiplication, so that 40000 blocks of 131072 bytes give 5242880000,
    // which 32 bits could not hold.
    return cached ? int64_t(cached->GetUsedBlocks()) * cached->GetProps().blockSize : -1;
}

void CRestore::BuildSuggestedDeleteList(const CPartition& partition, std::set<wxString> keep) {
    m_suggestedDeleteList.BuildDeletableFiles(m_command, partition, std::move(keep));
}

bool CRestore::PopulateSuggestedDeleteList(const CPartition& partition, int64_t bytesNeeded) {
    return m_suggestedDeleteList.Populate(partition, {}, bytesNeeded);
}

bool CRestore::PopulateSuggestedDeleteList(const CPartition& partition, std::set<const CFile*> ignore,
                                           int64_t bytesNeeded) {
    return m_suggestedDeleteList.Populate(partition, std::move(ignore), bytesNeeded);
}

// Gathers in keep the sounds that the programs still find in the partition, then builds and
// populates the list. The answer 0 does not say that the need is met, as the result of Populate is
// not passed on.
int CRestore::CollectAutoDeleteFiles(const SpecSet& programs, const CPartition& partition,
                                     int64_t bytesNeeded) {
    if (!m_command)
        return 2;
    std::set<wxString> keep;
    const CDepWalker walker(*m_command);
    for (const SFileSpec& spec : programs) {
        const CPartition* cached = CachedPartition(spec.partition);
        CFile* program = nullptr;
        if (!cached || cached->GetFile(spec, &program) != 0 || !program)
            continue;
        std::vector<SDepSpec> existing, missing;
        if (walker.DoesDepsExist(*program, existing, missing) != CDepWalker::kOk)
            continue;
        for (const SDepSpec& dep : existing) {
            CFile* sound = nullptr;
            const wxString name = CDepSpec(*m_command, dep, cached->GetName(), wxString()).GetName();
            // The search covers only the partition to be cleared, by exact name, so a sound that
            // lives elsewhere adds nothing to keep. What is stored is the name in the found file's
            // metadata.
            if (partition.GetFile(name, &sound, CPartition::kCaseExact) == 0 && sound)
                keep.insert(sound->GetMetaData().GetName());
        }
    }
    m_suggestedDeleteList.BuildDeletableFiles(m_command, partition, keep);
    m_suggestedDeleteList.Populate(partition, {}, bytesNeeded);
    return 0;
}

// Turns the list round from files with their references to programs with their files. If one file
// is used by P1 and P2 and a second by P1, the answer is P1 with both files, then P2 with the
// first. Programs count as the same when name and spec both match, and they keep the order of
// first appearance.
std::vector<SReverseReference> CRestore::GetAffectedReferences() const {
    std::vector<SReverseReference> programs;
    for (const SDependency& entry : m_suggestedDeleteList)
        for (const SReference& reference : entry.m_references) {
            const auto found =
                std::find_if(programs.begin(), programs.end(), [&](const SReverseReference& program) {
                    return SReference{program.m_name, program.m_spec} == reference;
                });
            if (found != programs.end())
                found->m_files.push_back(entry.m_file);
            else
                programs.push_back({reference.m_name, reference.m_spec, {entry.m_file}});
        }
    return programs;
}

int CRestore::RequestDelete() {
    if (!m_command)
        return 2;
    ICommand::FileSpecs specs;
    for (const SDependency& entry : m_suggestedDeleteList)
        specs.push_back(entry.m_file->GetSpec());
    // The result is kept in a local because the owner, and this object with it, may go during
    // Yield; no member is read after that.
    const ICommand::EResult result = m_command->DeleteAsync(specs);
    if (!m_owner->Restore_Dialogs().Yield())
        return kOwnerGone;
    return result == ICommand::kSuccess ? 0 : 2;
}

} // namespace Quarn::FileManager::Util
