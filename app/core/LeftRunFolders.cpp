#include "app/core/LeftRunFolders.h"

#include "app/core/RunFolderLock.h"

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The name mkdtemp gives a run folder: the prefix and six letters.
bool IsRunFolderName(const std::string& name) {
    const std::string prefix = "vesk-";
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

// A real folder (not a link) of this user's.
bool IsOwnFolder(const fs::path& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

} // namespace

SLeftRunFolders KeepTakesOfLeftRunFolders(const fs::path& temporaryFolder, CUnsavedTakes& takes) {
    SLeftRunFolders left;
    std::error_code error;
    for (fs::directory_iterator it(temporaryFolder, error), end; !error && it != end; it.increment(error)) {
        const fs::path folder = it->path();
        if (!IsRunFolderName(folder.filename().string()) || !IsOwnFolder(folder))
            continue;
        // Held while the takes move: another editor that starts meanwhile leaves the folder alone.
        const std::unique_ptr<CRunFolderLock> lock = CRunFolderLock::S_TakeOver(folder);
        if (!lock)
            continue;
        const std::error_code kept = takes.KeepTakesOf(folder);
        if (kept) {
            left.stayed.push_back(folder);
            if (!left.error)
                left.error = kept;
            continue;
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    return left;
}
