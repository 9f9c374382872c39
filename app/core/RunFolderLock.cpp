/*
 * Marks a run's folder with a flock on a file in it and holds the descriptor for the object's
 * life; closing it gives the lock up.
 */
#include "app/core/RunFolderLock.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char kLockName[] = ".run.lock";
const char kUnnamedLockName[] = ".run.lock.new";

// The descriptor locked for this process alone, or closed and -1 when another holds the lock.
int Locked(int descriptor) {
    // LOCK_NB makes a held lock an immediate failure instead of a wait for the other editor to
    // end.
    if (descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

CRunFolderLock::~CRunFolderLock() {
    close(m_descriptor);
}

std::unique_ptr<CRunFolderLock> CRunFolderLock::S_Claim(const std::filesystem::path& folder) {
    const std::filesystem::path unnamed = folder / kUnnamedLockName;
    // O_EXCL refuses a file already there under the unnamed name, so the claim then fails.
    const int descriptor = Locked(open(unnamed.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (descriptor < 0)
        return nullptr;
    // The lock belongs to the open file, not its name, so it survives the rename.
    if (std::rename(unnamed.c_str(), (folder / kLockName).c_str()) != 0) {
        unlink(unnamed.c_str());
        close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<CRunFolderLock>(new CRunFolderLock(descriptor));
}

std::unique_ptr<CRunFolderLock> CRunFolderLock::S_TakeOver(const std::filesystem::path& folder) {
    // Without O_CREAT a folder that has no lock file stays untouched and gives none.
    const int descriptor =
        Locked(open((folder / kLockName).c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY));
    if (descriptor < 0)
        return nullptr;
    return std::unique_ptr<CRunFolderLock>(new CRunFolderLock(descriptor));
}
