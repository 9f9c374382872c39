#pragma once

#include <filesystem>
#include <memory>

// The mark of the folder a running editor keeps its takes in: a file in it, locked for as long as
// the editor runs. A folder whose lock can be taken belongs to no running editor: its editor
// crashed or was killed, and what it left may be taken. The lock goes with the process however it
// ends; it is made under another name and named only once locked, so that no one ever sees the
// folder as left while its editor makes it.
class CRunFolderLock {
public:
    ~CRunFolderLock();
    CRunFolderLock(const CRunFolderLock&) = delete;
    CRunFolderLock& operator=(const CRunFolderLock&) = delete;

    // Marks the folder as this run's: none when its lock could not be made.
    static std::unique_ptr<CRunFolderLock> S_Claim(const std::filesystem::path& folder);
    // The lock of a run folder whose editor is gone: none when the folder has no lock (it is no
    // editor's run folder) or its editor still runs.
    static std::unique_ptr<CRunFolderLock> S_TakeOver(const std::filesystem::path& folder);

private:
    explicit CRunFolderLock(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor;
};
