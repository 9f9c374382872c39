/*
 * A uniquely named folder is made under the system's temporary folder and deleted with its owner,
 * and two helpers move whole files in and out of strings as unchanged bytes.
 */
#include "tests/support/ScratchDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace TestSupport {

CScratchDir::CScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create scratch folder");
    m_path = std::filesystem::canonical(pattern);
}

CScratchDir::~CScratchDir() {
    std::error_code ec;
    // A test may have taken away the folder's permissions, which would stop the removal. The error
    // code keeps the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace TestSupport
