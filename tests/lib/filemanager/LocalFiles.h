#pragma once

// Instrument files on disk for the local-file tests.

#include "lib/foundation/filestream/DODIFileStream.h"

#include <gtest/gtest.h>

#include <string>

namespace FileManagerTest {

inline const std::string kPayload = "The quick brown fox jumps over the lazy dog";

// A TBIN file holding the payload, with the preferred bank and entry.
inline void WriteTBIN(const std::string& path, uint32_t bank, uint32_t entry,
                      Quarn::FileStream::DODIFileOutputStream::EVersion version =
                          Quarn::FileStream::DODIFileOutputStream::EVersion_1,
                      const std::string& payload = kPayload) {
    Quarn::FileStream::CMetaData meta(bank, entry, "Take", 0xFFFFFFFF, 0xFFFFFFFF,
                                      Quarn::FileSystem::CFileType::s_kVSMP,
                                      wxDateTime(1, wxDateTime::Jun, 2021), 400, 0);
    Quarn::FileStream::DODIFileOutputStream out(wxString::FromUTF8(path), meta, version);
    ASSERT_TRUE(out.IsOk());
    ASSERT_EQ(out.Write(payload.data(), payload.size()), payload.size());
    ASSERT_TRUE(out.Close());
}

} // namespace FileManagerTest
