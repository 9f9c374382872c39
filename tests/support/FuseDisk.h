#pragma once

#include <filesystem>

namespace TestSupport {

// The file systems of USB sticks, which have no hard links.
enum class EStickFormat { kFat, kExFat };

const char* NameOf(EStickFormat format);

// A FAT or exFAT file system in an image file of the given size, made by its mkfs tool and mounted
// at the folder (made when missing) through FUSE: fusefat, or exfat-fuse on a loop device, which
// it needs as root. For a process in a mount namespace of its own (RanInOwnMountNamespace);
// unmounted again at the end.
class CFuseDisk {
public:
    CFuseDisk(EStickFormat format, std::filesystem::path image, std::filesystem::path folder, size_t bytes);
    ~CFuseDisk();
    CFuseDisk(const CFuseDisk&) = delete;
    CFuseDisk& operator=(const CFuseDisk&) = delete;

    bool IsMounted() const { return m_mounted; }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
};

} // namespace TestSupport
