#pragma once

// Sound files and cache folders on disk for the file-cache tests.

#include "lib/filemanager/LocalFile.h"
#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/foundation/filesystem/FileType.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace FileCacheTest {

using Quarn::FileManager::CLocalFile;
using Quarn::FileManager::CLocalFilePtr;

// A whole instrument sound file of the given payload at path.
inline void WriteSound(const std::string& path, const std::string& payload = "a cached sound") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Quarn::FileStream::CMetaData meta(0, 1, "Sound", 0xFFFFFFFF, 0xFFFFFFFF,
                                      Quarn::FileSystem::CFileType::s_kVSMP,
                                      wxDateTime(1, wxDateTime::Jun, 2021), 400, 0);
    Quarn::FileStream::DODIFileOutputStream out(wxString::FromUTF8(path), meta,
                                                Quarn::FileStream::DODIFileOutputStream::EVersion_1);
    ASSERT_TRUE(out.IsOk());
    ASSERT_EQ(out.Write(payload.data(), payload.size()), payload.size());
    ASSERT_TRUE(out.Close());
}

// Flips a byte of the sound: the file still names its checksum, which no longer fits.
inline void Corrupt(const std::string& path) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(-3, std::ios::end);
    const char byte = static_cast<char>(file.get());
    file.seekp(-3, std::ios::end);
    file.put(static_cast<char>(byte ^ 0x5A));
}

// A file of the given apparent size that takes no room on disk.
inline void WriteSparse(const std::string& path, uint64_t mebibytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path).close();
    std::filesystem::resize_file(path, mebibytes << 20);
}

inline CLocalFilePtr Local(const std::string& path) {
    return CLocalFile::S_GetPtr(wxString::FromUTF8(path));
}

inline wxString Wx(const std::string& text) {
    return wxString::FromUTF8(text);
}

} // namespace FileCacheTest
