#pragma once

#include <cstddef>
#include <filesystem>

namespace TestSupport {

// Runs the calling test again, alone, in a process of its own in a mount namespace of its own
// (unshare -m, which needs root, as the suite has), where it may mount small file systems that
// fail as real disks fail and that no other process sees. Answers false in that process, which
// goes on with the test's body, and true in the calling one once the run has ended, its exit
// status checked:
//   if (TestSupport::RanInOwnMountNamespace())
//       return;
bool RanInOwnMountNamespace();

// How a place on a disk fails a file that is written into it.
enum class EDiskFailure { kFolderInTheWay, kReadOnly, kFull };

// A tmpfs of the given size mounted at the folder (made when missing), in the mount namespace of
// the process; unmounted again at the end. Root writes to a folder whose modes forbid it, but not
// to a file system mounted read-only nor to a full one.
class CSmallFileSystem {
public:
    CSmallFileSystem(std::filesystem::path folder, size_t bytes);
    ~CSmallFileSystem();
    CSmallFileSystem(const CSmallFileSystem&) = delete;
    CSmallFileSystem& operator=(const CSmallFileSystem&) = delete;

    bool IsMounted() const { return m_mounted; }
    const std::filesystem::path& Folder() const { return m_folder; }
    // Mounts it again read-only: no process may write to it from then on.
    bool MakeReadOnly();
    // Writes a file of its own into it until not one byte more fits.
    bool Fill();
    // The same, and then frees room for a file of that many bytes, and not one page more.
    bool FillLeaving(size_t bytes);
    // Makes it fail so: a folder in place of the file in it, mounted read-only, or full.
    bool Fail(EDiskFailure failure, const std::filesystem::path& file);

private:
    std::filesystem::path m_folder;
    size_t m_bytes;
    bool m_mounted = false;
};

} // namespace TestSupport
