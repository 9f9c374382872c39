/*
 * Ties the run's temporary folder, its lock and the store of unsaved takes together. Making the
 * object first rescues takes from left folders, then creates and locks a folder for this run. At
 * an unconfirmed end KeepAtEnd moves out the takes no project holds, before the destructor lets
 * the folder go.
 */
#include "app/core/RunTakes.h"

#include "lib/foundation/filesystem/PathCompare.h"
#include "lib/foundation/filesystem/TempFolder.h"

namespace {

wxString FromStdPath(const std::filesystem::path& path) {
    return wxString(path.c_str(), *wxConvFileName);
}

} // namespace

// The members are built in the order the header declares them, and each needs those before it: the
// rescue needs the unsaved store, the lock needs the folder. Reordering the fields would break
// this.
CRunTakes::CRunTakes(const wxString& temporaryFolder, const wxString& projectsFolder)
    : m_unsaved(Quarn::FileSystem::ToStdPath(projectsFolder)),
      m_left(KeepTakesOfLeftRunFolders(Quarn::FileSystem::ToStdPath(temporaryFolder), m_unsaved)),
      m_folder(
          std::make_unique<Quarn::FileSystem::CTempFolder>(Quarn::FileSystem::CTempFolder::ELifeSpan_Object)),
      // Without a folder of its own (the temporary folder refused it) the run has nothing to mark.
      m_lock(m_folder->GetDir().empty()
                 ? nullptr
                 : CRunFolderLock::S_Claim(Quarn::FileSystem::ToStdPath(m_folder->GetDir()))) {}

// The lock goes only once the folder has gone, or was kept.
CRunTakes::~CRunTakes() {
    // Left to themselves the members go in reverse order, the lock first, and another editor
    // starting then could take the folder for a left one.
    m_folder.reset();
}

const wxString& CRunTakes::GetDir() const {
    return m_folder->GetDir();
}

wxString CRunTakes::ShownAtStart() const {
    wxString text;
    const size_t kept = m_unsaved.NotYetShown().size();
    if (kept == 1)
        text = wxString::Format("Vesk Sample Editor ended last time without being closed, and a take it had "
                                "recorded is kept in the folder %s.",
                                FromStdPath(m_unsaved.Folder()));
    else if (kept > 1)
        text = wxString::Format("Vesk Sample Editor ended last time without being closed, and %zu takes it "
                                "had recorded are kept in the folder %s.",
                                kept, FromStdPath(m_unsaved.Folder()));
    // One paragraph for each folder, with the one error kept for them all. The blank line is left
    // out only when nothing stands before it.
    for (const std::filesystem::path& folder : m_left.stayed)
        text += wxString::Format("%sThe takes that Vesk Sample Editor left in %s when it ended without being "
                                 "closed could not be moved to %s: %s. They stay where they are.",
                                 text.empty() ? "" : "\n\n", FromStdPath(folder),
                                 FromStdPath(m_unsaved.Folder()), m_left.error.message());
    return text;
}

void CRunTakes::KeepAtEnd(const std::vector<wxString>& mediaFiles) {
    if (m_folder->GetDir().empty())
        return;
    const std::filesystem::path run = Quarn::FileSystem::ToStdPath(m_folder->GetDir());
    std::vector<std::filesystem::path> saved;
    // A media file inside the run's folder is the take itself, not a saved copy. With the run in
    // /tmp/run, /tmp/run/a.wav is passed over and /home/me/song/a.wav counts as saved.
    for (const wxString& file : mediaFiles)
        if (!Quarn::FileSystem::IsSameOrBelow(run, Quarn::FileSystem::ToStdPath(file)))
            saved.push_back(Quarn::FileSystem::ToStdPath(file));
    // True means a take could not be moved, so the folder must outlive this object.
    if (m_unsaved.KeepTakesOf(run, saved))
        m_folder->Keep();
}
