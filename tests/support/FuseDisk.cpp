#include "tests/support/FuseDisk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace TestSupport {

namespace fs = std::filesystem;

namespace {

// Runs a program of the system to its end; true when it succeeded. Its output goes to the test's.
bool Run(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    const bool ended = waitpid(child, &status, 0) == child;
    EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << command[0] << " failed, status " << status
        << " (127: not installed; scripts/install-deps installs it)";
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A loop device that shows the image, from losetup; empty when none was given.
std::string AttachLoopDevice(const fs::path& image) {
    const std::string command = "losetup --find --show '" + image.string() + "'";
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr)
        return {};
    char line[256] = {};
    const bool read = fgets(line, sizeof(line), output) != nullptr;
    const int status = pclose(output);
    std::string device = read && status == 0 ? line : "";
    while (!device.empty() && device.back() == '\n')
        device.pop_back();
    EXPECT_FALSE(device.empty()) << command << " failed, status " << status;
    return device;
}

bool MountImage(EStickFormat format, const fs::path& image, const fs::path& folder) {
    if (format == EStickFormat::kFat)
        return Run({"fusefat", "-o", "rw+", image.string(), folder.string()});
    const std::string device = AttachLoopDevice(image);
    if (device.empty())
        return false;
    const bool mounted = Run({"mount.exfat-fuse", device, folder.string()});
    // The device goes once the file system lets it go: detaching a device in use only marks it so.
    Run({"losetup", "--detach", device});
    return mounted;
}

bool IsMountPoint(const fs::path& folder) {
    struct stat inner, outer;
    return stat(folder.c_str(), &inner) == 0 && stat(folder.parent_path().c_str(), &outer) == 0 &&
           inner.st_dev != outer.st_dev;
}

} // namespace

const char* NameOf(EStickFormat format) {
    return format == EStickFormat::kFat ? "FAT" : "exFAT";
}

CFuseDisk::CFuseDisk(EStickFormat format, fs::path image, fs::path folder, size_t bytes)
    : m_folder(std::move(folder)) {
    fs::create_directories(m_folder);
    fs::create_directories(image.parent_path());
    if (FILE* file = fopen(image.c_str(), "w"))
        fclose(file);
    fs::resize_file(image, bytes);
    const bool made = format == EStickFormat::kFat ? Run({"mkfs.fat", "-F", "16", image.string()})
                                                   : Run({"mkfs.exfat", image.string()});
    const bool fuse = fs::exists("/dev/fuse");
    EXPECT_TRUE(fuse) << "FUSE needs /dev/fuse";
    m_mounted = made && fuse && MountImage(format, image, m_folder) && IsMountPoint(m_folder);
    EXPECT_TRUE(m_mounted) << NameOf(format) << " at " << m_folder;
}

CFuseDisk::~CFuseDisk() {
    if (!m_mounted)
        return;
    // A working folder on the disk (a save moves there) would keep it busy, and the FUSE program,
    // which ends once its file system is unmounted, running.
    std::error_code error;
    const fs::path working = fs::current_path(error);
    if (!error && working.string().rfind(m_folder.string(), 0) == 0)
        fs::current_path(m_folder.parent_path(), error);
    if (umount2(m_folder.c_str(), 0) != 0)
        umount2(m_folder.c_str(), MNT_DETACH);
}

} // namespace TestSupport
