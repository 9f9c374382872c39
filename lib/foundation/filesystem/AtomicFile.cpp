#include "lib/foundation/filesystem/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Quarn {

namespace FileSystem {

namespace {

std::string ToNative(const wxString& path) {
    return std::string(path.utf8_str());
}
wxString FromNative(const std::string& path) {
    return wxString::FromUTF8(path.c_str());
}

// A link is replaced through the file it points to, so the link itself survives.
std::string ResolveTarget(const std::string& target) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return target;
    char resolved[PATH_MAX];
    if (realpath(target.c_str(), resolved) == nullptr)
        return target;
    return resolved;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TempPrefix(const std::string& name) {
    return "." + name + ".tmp-";
}

bool IsDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The process that made a temporary file, from the "<process>-<n>" after its prefix; 0 when the
// rest is not of that form.
pid_t OwnerOf(const std::string& rest) {
    const auto dash = rest.find('-');
    if (dash == std::string::npos || dash > 9 || !IsDigits(rest.substr(0, dash)) ||
        !IsDigits(rest.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

bool IsProcessGone(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

// A process that ended while it replaced the target left its temporary file behind; no one else
// will ever remove it. Files of running processes (this one included) are theirs.
void RemoveLeftovers(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::string prefix = TempPrefix(name);
    while (const dirent* entry = readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName.compare(0, prefix.size(), prefix) != 0)
            continue;
        const pid_t owner = OwnerOf(entryName.substr(prefix.size()));
        if (owner <= 0 || owner == getpid() || !IsProcessGone(owner))
            continue;
        const std::string path = folder + "/" + entryName;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            unlink(path.c_str());
    }
    closedir(dir);
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// File systems without hard links (FAT, exFAT, some network shares) refuse link() so.
bool IsLinkRefused(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// A move that never replaces; false with errno EINVAL or ENOSYS where the file system or the
// system has no such move.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#else
    errno = ENOSYS;
    return false;
#endif
}

// Gives the finished temporary file the target's name unless a file of that name is there; answers
// 0 or the error number, EEXIST for a file that appeared since Open. A hard link first; where the
// file system has none, a move that never replaces; where it has none of those either, the name is
// taken by an exclusive create and the temporary file moved over what was created.
int CreateWithoutReplacing(const std::string& temp, const std::string& target) {
    if (link(temp.c_str(), target.c_str()) == 0)
        return 0;
    if (!IsLinkRefused(errno))
        return errno;
    if (RenameWithoutReplacing(temp, target))
        return 0;
    if (errno != EINVAL && errno != ENOSYS && !IsLinkRefused(errno))
        return errno;
    const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    close(fd);
    if (rename(temp.c_str(), target.c_str()) == 0)
        return 0;
    const int error = errno;
    unlink(target.c_str());
    return error;
}

// The temporary files of the objects open now, so that an end that does not wait for their
// writers can still remove them.
class COpenTemporaries {
public:
    void Add(const std::string& path) {
        const std::lock_guard lock(m_mutex);
        m_paths.insert(path);
    }
    void Remove(const std::string& path) {
        const std::lock_guard lock(m_mutex);
        m_paths.erase(path);
    }
    void UnlinkAll() {
        const std::lock_guard lock(m_mutex);
        for (const std::string& path : m_paths)
            unlink(path.c_str());
        m_paths.clear();
    }

private:
    std::mutex m_mutex;
    std::set<std::string> m_paths;
};

COpenTemporaries& OpenTemporaries() {
    static COpenTemporaries s_temporaries;
    return s_temporaries;
}

} // namespace

void CAtomicFile::S_RemoveOpenTemporaries() {
    OpenTemporaries().UnlinkAll();
}

CAtomicFile::CAtomicFile(const wxString& target) : m_target(target) {}

CAtomicFile::~CAtomicFile() {
    Discard();
}

CAtomicFile::EResult CAtomicFile::Open(bool replace) {
    Discard();
    m_replace = replace;
    m_failed = false;
    m_error = 0;
    const std::string target = ResolveTarget(ToNative(m_target));
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Failed(kOpenFailed, EISDIR);
        if (!replace)
            return Failed(kExists, EEXIST);
        if (access(target.c_str(), W_OK) != 0)
            return Failed(kOpenFailed, errno);
    }
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    RemoveLeftovers(folder, name);
    static std::atomic<unsigned> s_counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = folder + "/" + TempPrefix(name) + std::to_string(getpid()) + "-" +
                                 std::to_string(s_counter.fetch_add(1));
        // 0666 lets the user's umask decide, as for any new file.
        m_fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temp = FromNative(temp);
            OpenTemporaries().Add(temp);
            return kOk;
        }
        if (errno != EEXIST)
            return Failed(kOpenFailed, errno);
    }
    return Failed(kOpenFailed, EEXIST);
}

CAtomicFile::EResult CAtomicFile::Failed(EResult result, int error) {
    if (m_error == 0)
        m_error = error;
    return result;
}

CAtomicFile::EResult CAtomicFile::Write(const void* data, size_t size) {
    if (m_fd < 0 || m_failed)
        return kWriteFailed;
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(m_fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_failed = true;
            return Failed(kWriteFailed, written < 0 ? errno : EIO);
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return kOk;
}

CAtomicFile::EResult CAtomicFile::Commit() {
    if (m_fd < 0 || m_failed) {
        Discard();
        return Failed(kWriteFailed, EBADF);
    }
    const std::string target = ResolveTarget(ToNative(m_target));
    const std::string temp = ToNative(m_temp);
    struct stat st;
    if (stat(target.c_str(), &st) == 0)
        fchmod(m_fd, st.st_mode & 07777);
    const bool synced = fsync(m_fd) == 0;
    const int syncError = errno;
    const bool closed = close(m_fd) == 0;
    const int closeError = errno;
    m_fd = -1;
    if (!synced || !closed) {
        Discard();
        return Failed(kWriteFailed, synced ? closeError : syncError);
    }
    EResult result = kOk;
    if (m_replace) {
        if (rename(temp.c_str(), target.c_str()) == 0) {
            OpenTemporaries().Remove(temp);
            m_temp.clear(); // the temporary name is gone now; nothing left to remove
        } else
            result = Failed(kWriteFailed, errno);
    } else if (const int error = CreateWithoutReplacing(temp, target); error != 0) {
        // A file that appeared since Open stays.
        result = Failed(error == EEXIST ? kExists : kWriteFailed, error);
    }
    Discard();
    if (result == kOk)
        SyncFolder(FolderOf(target));
    return result;
}

void CAtomicFile::Discard() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        const std::string temp = ToNative(m_temp);
        unlink(temp.c_str());
        OpenTemporaries().Remove(temp);
        m_temp.clear();
    }
}

} // namespace FileSystem

} // namespace Quarn
