#include "app/core/UnsavedTakes.h"

#include "lib/foundation/filesystem/FileCopy.h"
#include "lib/foundation/riff/ByteStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The takes moved in and not yet shown, one name a line.
const char kNotYetShownName[] = ".not-yet-shown";
const int64_t kMaxListBytes = 1 << 20;

std::error_code LastError() {
    return {errno, std::system_category()};
}

// The name's n-th choice: the name itself, then "stem (2).ext", "stem (3).ext", ...
fs::path Choice(const fs::path& name, int n) {
    if (n == 1)
        return name;
    return name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string();
}

// Moves the file into the folder under the first free choice of its name: renamed where the two
// are on one file system, else copied and then removed. The name it got, or none with errno.
std::optional<fs::path> MoveInto(const fs::path& file, const fs::path& folder) {
    for (int n = 1;; ++n) {
        const fs::path target = folder / Choice(file.filename(), n);
        if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno == EEXIST)
            continue;
        // Another file system, or one that cannot rename without replacing.
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS)
            return std::nullopt;
        int error = 0;
        if (Quarn::FileSystem::CopyFileSafely(wxString::FromUTF8(file.string()),
                                              wxString::FromUTF8(target.string()), false, &error)) {
            // The copy is whole: the take is kept even when its first file cannot go.
            unlink(file.c_str());
            return target;
        }
        errno = error;
        if (error != EEXIST)
            return std::nullopt;
    }
}

bool IsTake(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.is_regular_file(error) && !entry.is_symlink(error) && entry.path().extension() == ".wav";
}

bool IsCopied(const fs::path& take, const std::vector<fs::path>& saved) {
    std::error_code error;
    const uintmax_t size = fs::file_size(take, error);
    for (const fs::path& file : saved) {
        std::error_code fileError;
        if (file.filename() == take.filename() && fs::file_size(file, fileError) == size && !fileError &&
            !error)
            return true;
    }
    return false;
}

} // namespace

CUnsavedTakes::CUnsavedTakes(const fs::path& projectsFolder) : m_folder(projectsFolder / kFolderName) {}

std::error_code CUnsavedTakes::KeepTakesOf(const fs::path& runFolder, const std::vector<fs::path>& saved) {
    std::error_code first;
    std::error_code error;
    std::vector<fs::path> takes;
    for (fs::directory_iterator it(runFolder, error), end; !error && it != end; it.increment(error))
        if (IsTake(*it) && !IsCopied(it->path(), saved))
            takes.push_back(it->path());
    if (error)
        return error == std::errc::no_such_file_or_directory ? std::error_code() : error;
    if (takes.empty())
        return {};
    // A take's name holds the time it was recorded: the list is oldest first.
    std::sort(takes.begin(), takes.end());
    fs::create_directories(m_folder, error);
    if (error)
        return error;
    Quarn::RIFF::CFileStore list(wxString::FromUTF8((m_folder / kNotYetShownName).string()), "ab");
    for (const fs::path& take : takes) {
        const std::optional<fs::path> kept = MoveInto(take, m_folder);
        if (!kept) {
            if (!first)
                first = LastError();
            continue;
        }
        const std::string line = kept->filename().string() + '\n';
        if (list.IsOpened())
            list.Write(line.data(), int64_t(line.size()));
    }
    list.Flush();
    return first;
}

std::vector<std::string> CUnsavedTakes::NotYetShown() const {
    // The program writes the list, but it lies in a folder of the user's: no more is read than a
    // list of names can hold.
    std::string text(kMaxListBytes, '\0');
    Quarn::RIFF::CFileStore list(wxString::FromUTF8((m_folder / kNotYetShownName).string()), "rb");
    text.resize(list.IsOpened() ? size_t(std::max<int64_t>(0, list.Read(text.data(), kMaxListBytes))) : 0);
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string name; std::getline(lines, name);)
        if (!name.empty())
            names.push_back(name);
    return names;
}

void CUnsavedTakes::Shown() {
    std::error_code ignored;
    fs::remove(m_folder / kNotYetShownName, ignored);
}
