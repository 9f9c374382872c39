/*
 * Runs a gtest test again in a child process under unshare, and mounts small tmpfs file systems on
 * which writes really fail. The calling process forks, waits and checks the exit status; the child
 * finds a marker in its environment and goes on to the test's body. There a file system is filled
 * through one filler file, which is cut back when some room is wanted.
 */
#include "tests/support/OwnMounts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace TestSupport {

namespace fs = std::filesystem;

namespace {

// Set in the test's own run: its body runs there.
constexpr const char* kInOwnNamespace = "VESK_TEST_OWN_MOUNT_NAMESPACE";

std::string Options(size_t bytes) {
    return "size=" + std::to_string(bytes) + ",mode=0755";
}

} // namespace

bool RanInOwnMountNamespace() {
    // Without this marker the child would start a child of its own, and so on without end.
    if (std::getenv(kInOwnNamespace))
        return false;
    // Null outside a running test, so the call belongs in a test's body or fixture.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    // Resolved here, since unshare would follow the unresolved link to its own program.
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    // Private propagation keeps the child's mounts from spreading back to the caller's namespace.
    std::vector<const char*> arguments{"unshare", "--mount", "--propagation", "private"};
    // A user who is not root mounts in a user namespace of the test's own, as its root.
    if (geteuid() != 0)
        arguments.push_back("--map-root-user");
    arguments.insert(arguments.end(), {program.c_str(), filter.c_str(), "--gtest_brief=1", nullptr});
    // Made before the fork: the child of a program with threads only executes.
    std::vector<std::string> variables{std::string(kInOwnNamespace) + "=1"};
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    // These pointers lead into the strings above, so they are taken only once that vector has
    // stopped growing.
    std::vector<const char*> environment;
    for (const std::string& variable : variables)
        environment.push_back(variable.c_str());
    environment.push_back(nullptr);
    // An earlier test may have left the process in a folder it removed since.
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    const std::string start = error || !fs::is_directory(folder, error) ? "/" : folder.string();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(start.c_str()) != 0)
            _exit(126);
        execvpe("unshare", const_cast<char* const*>(arguments.data()),
                const_cast<char* const*>(environment.data()));
        // Reached only when the exec fails. _exit skips the exit handlers and the stdio buffers
        // copied from the parent.
        _exit(127);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    // The message shows the raw wait status: exit code 127 appears as 32512.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test in a mount namespace of its own (unshare --mount) failed, status " << status
        << "; its output is above";
    return true;
}

CSmallFileSystem::CSmallFileSystem(std::filesystem::path folder, size_t bytes)
    : m_folder(std::move(folder)), m_bytes(bytes) {
    std::filesystem::create_directories(m_folder);
    m_mounted = mount("tmpfs", m_folder.c_str(), "tmpfs", 0, Options(m_bytes).c_str()) == 0;
    EXPECT_TRUE(m_mounted) << "tmpfs at " << m_folder << ": " << std::strerror(errno);
}

CSmallFileSystem::~CSmallFileSystem() {
    // A detached unmount succeeds even while a file there is still open.
    if (m_mounted)
        umount2(m_folder.c_str(), MNT_DETACH);
}

bool CSmallFileSystem::MakeReadOnly() {
    return m_mounted &&
           mount("tmpfs", m_folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, Options(m_bytes).c_str()) == 0;
}

bool CSmallFileSystem::Fill() {
    const std::string path = (m_folder / ".filler").string();
    // Appending lets a second call go on where the filler ends.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::vector<char> block(4096, 'f');
    ssize_t written = 0;
    // Down to single bytes, so that no page is left partly free.
    for (size_t size = block.size(); size > 0; size /= 2)
        while ((written = write(fd, block.data(), size)) > 0) {
        }
    // The last attempt, of a single byte, decides: an error other than ENOSPC does not count as
    // full.
    const bool full = written < 0 && errno == ENOSPC;
    close(fd);
    return full;
}

bool CSmallFileSystem::FillLeaving(size_t bytes) {
    if (!Fill())
        return false;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with pages of 4096 bytes, 5000 bytes free 8192, and 0 free none.
    const size_t freed = (bytes + page - 1) / page * page;
    const fs::path filler = m_folder / ".filler";
    std::error_code error;
    const uintmax_t size = fs::file_size(filler, error);
    if (error || size < freed)
        return false;
    fs::resize_file(filler, size - freed, error);
    return !error;
}

bool CSmallFileSystem::Fail(EDiskFailure failure, const fs::path& file) {
    switch (failure) {
    case EDiskFailure::kFolderInTheWay:
        // A file that does not exist answers false, as remove then has nothing to take away.
        return fs::remove(file) && fs::create_directory(file);
    case EDiskFailure::kReadOnly:
        return MakeReadOnly();
    case EDiskFailure::kFull:
        return Fill();
    }
    return false;
}

} // namespace TestSupport
