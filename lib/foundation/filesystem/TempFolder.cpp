#include "lib/foundation/filesystem/TempFolder.h"

#include "lib/foundation/AppExit.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/PathCompare.h"
#include "lib/foundation/filesystem/StdPaths.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Quarn::FileSystem {

namespace {

// The folders of this run, by their canonical path, for S_IsTempFolder.
struct SRunFolders {
    std::mutex lock;
    std::vector<std::filesystem::path> list;
};

// Never destroyed: a folder held by a file that a static store keeps goes only at the
// program's end, after statics made later than that store.
SRunFolders& RunFolders() {
    static SRunFolders* const folders = new SRunFolders;
    return *folders;
}

std::filesystem::path Canonical(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? std::filesystem::path() : canonical;
}

// A real folder (not a link) that belongs to this user: one this process made.
bool IsOwnFolder(const std::filesystem::path& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

// Removes the folder with everything in it when it is one this process made; false when it
// could not. System calls only: the toolkit may have ended by then.
bool RemoveOwnFolder(const std::filesystem::path& path) {
    if (!IsOwnFolder(path))
        return true;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return !ec;
}

// Removes the folders of application life span when the application exits.
class CExitHook : public CAppExit {
public:
    static void S_Register(const std::filesystem::path& path) {
        static CExitHook hook; // made on first need, once
        std::lock_guard<std::mutex> guard(s_lock);
        s_appLifeSpanFolders.push_back(path);
    }

    void OnAppExit() override {
        std::lock_guard<std::mutex> guard(s_lock);
        for (const std::filesystem::path& path : s_appLifeSpanFolders)
            RemoveOwnFolder(path);
        s_appLifeSpanFolders.clear();
    }

private:
    static std::vector<std::filesystem::path> s_appLifeSpanFolders;
    static std::mutex s_lock;
};

std::vector<std::filesystem::path> CExitHook::s_appLifeSpanFolders;
std::mutex CExitHook::s_lock;

} // namespace

CTempFolder::CTempFolder(ELifeSpan lifeSpan) : m_lifeSpan(lifeSpan) {
    if (!MakeUnique())
        MakeUnique();
}

CTempFolder::~CTempFolder() {
    if (m_lifeSpan == ELifeSpan_Object) {
        if (!m_kept)
            Remove();
        Forget();
    }
}

bool CTempFolder::MakeUnique() {
    const wxString pattern =
        CStdPaths::S_Get().GetFolder_Temp().GetFullPath() + GetPathSeparator() + "vesk-XXXXXX";
    wxCharBuffer bytes = pattern.fn_str();
    if (!bytes.data() || !mkdtemp(bytes.data()))
        return false;
    Forget();
    m_path = wxString(bytes.data(), *wxConvFileName);
    m_folder = bytes.data();
    m_canonical = Canonical(m_folder);
    {
        SRunFolders& folders = RunFolders();
        std::lock_guard<std::mutex> guard(folders.lock);
        folders.list.push_back(m_canonical);
    }
    if (m_lifeSpan == ELifeSpan_App)
        CExitHook::S_Register(m_folder);
    return true;
}

void CTempFolder::Forget() {
    if (m_path.empty())
        return;
    SRunFolders& folders = RunFolders();
    std::lock_guard<std::mutex> guard(folders.lock);
    folders.list.erase(std::remove(folders.list.begin(), folders.list.end(), m_canonical),
                       folders.list.end());
}

int CTempFolder::Create() {
    if (IsOwnFolder(m_folder))
        return 0;
    // mkdir either makes the folder or fails: a name taken meanwhile is never used.
    if (!m_folder.empty() && mkdir(m_folder.c_str(), 0700) == 0)
        return 0;
    return MakeUnique() || MakeUnique() ? 0 : 1;
}

int CTempFolder::Remove() {
    return RemoveOwnFolder(m_folder) ? 0 : 1;
}

int CTempFolder::Clear() {
    if (Remove() != 0)
        return 1;
    return Create();
}

bool CTempFolder::S_IsTempFolder(const wxString& path) {
    const std::filesystem::path canonical = Canonical(ToStdPath(path));
    SRunFolders& folders = RunFolders();
    std::lock_guard<std::mutex> guard(folders.lock);
    return std::any_of(folders.list.begin(), folders.list.end(),
                       [&](const std::filesystem::path& folder) { return IsSameOrBelow(folder, canonical); });
}

} // namespace Quarn::FileSystem
