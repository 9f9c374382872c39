#include "tests/support/ScratchDir.h"
#include "tests/support/StepwiseSave.h"

#include "lib/codec/util/VeskFile.h"
#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/foundation/filesystem/FileType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using TestSupport::CScratchDir;
using TestSupport::ESaveKind;

namespace {

unsigned ModeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool SaveSample(const std::string& target) {
    return TestSupport::SaveStepwise(ESaveKind::kSample, target, 1, [](const char*) {});
}

using Quarn::FileStream::DODIFileOutputStream;

// A container of either header version holding the payload; a damaged one has its last payload byte changed
// after the checksum was written.
void WriteContainer(const std::string& path, const std::vector<uint8_t>& payload,
                    DODIFileOutputStream::EVersion version, bool damaged) {
    using Quarn::FileStream::CMetaData;
    const CMetaData meta(CMetaData::kUnknown, CMetaData::kUnknown, "Pads", CMetaData::kUnknown, 0,
                         Quarn::FileSystem::CFileType::s_kVSMP, wxDateTime(), 412, 0);
    {
        DODIFileOutputStream out(wxString::FromUTF8(path), meta, version);
        ASSERT_EQ(out.Write(payload.data(), payload.size()), payload.size());
        ASSERT_TRUE(out.Close());
    }
    if (damaged) {
        std::string bytes = TestSupport::ReadFileBytes(path);
        const size_t last = bytes.size() - 1 - (version == DODIFileOutputStream::EVersion_0 ? 2 : 0);
        bytes[last] = static_cast<char>(bytes[last] ^ 0x40);
        TestSupport::WriteFileBytes(path, bytes);
    }
}

} // namespace

// A sample file is replaced like every user file: a new one gets the mode the user's umask gives, an
// existing one keeps its mode, and a link is written through.
TEST(VeskFile, ReplacingKeepsModeAndLinks) {
    CScratchDir dir;
    const mode_t umaskBefore = umask(077);
    const bool fresh = SaveSample(dir / "fresh.vsmp4");
    umask(umaskBefore);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(ModeOf(dir / "fresh.vsmp4"), 0600u);

    const std::string real = dir / "real.vsmp4";
    const std::string link = dir / "link.vsmp4";
    TestSupport::WriteFileBytes(real, "an older sample file");
    chmod(real.c_str(), 0640);
    std::filesystem::create_symlink("real.vsmp4", link);
    ASSERT_TRUE(SaveSample(link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ModeOf(real), 0640u);
    Quarn::Codec::Util::DOdiInputVeskFile reader(wxString::FromUTF8(real));
    std::vector<uint8_t> payload;
    ASSERT_TRUE(reader.ReadPayload(payload));
    EXPECT_EQ(std::string(payload.begin(), payload.end()), TestSupport::SaveContent(1));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

// The payload is handed out only when the container's checksum holds, for both header versions, whether it
// is read into bytes or into a memory stream; the payload is larger than one piece of the checksum pass.
TEST(VeskFile, PayloadIsReadOnlyWhenItsChecksumHolds) {
    CScratchDir dir;
    std::vector<uint8_t> payload((3u << 20) + 5);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<uint8_t>(i * 7 + (i >> 11));
    for (const auto version : {DODIFileOutputStream::EVersion_0, DODIFileOutputStream::EVersion_1}) {
        for (const bool damaged : {false, true}) {
            const std::string path = dir / "Pads.vsmp4";
            WriteContainer(path, payload, version, damaged);
            Quarn::Codec::Util::DOdiInputVeskFile reader(wxString::FromUTF8(path));
            std::vector<uint8_t> bytes;
            EXPECT_EQ(reader.ReadPayload(bytes), !damaged) << version;
            EXPECT_EQ(bytes, damaged ? std::vector<uint8_t>() : payload) << version;
            const std::unique_ptr<Quarn::Codec::DOdiStreamMemory> stream = reader.ReadPayload();
            ASSERT_EQ(stream != nullptr, !damaged) << version;
            if (stream) {
                EXPECT_EQ(std::vector<uint8_t>(stream->GetBuffer(), stream->GetBuffer() + stream->GetSize()),
                          payload)
                    << version;
            }
        }
    }
}

// Writes go to the file in large runs, small ones held back and joined, long ones as they are; bytes written
// again at an earlier offset (a section's size put into its header afterwards) land where they belong: just
// behind, far behind the run held back, inside a long run and in the middle of a window.
TEST(VeskFile, BytesWrittenBackLandWhereTheyBelong) {
    CScratchDir dir;
    const std::string path = dir / "Patched.vsmp4";
    std::vector<uint8_t> expected((3u << 20) + 123);
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<uint8_t>(i * 13 + (i >> 12));
    const uint32_t patches[] = {8, (1u << 20) - 2, (2u << 20) + 4094,
                                static_cast<uint32_t>(expected.size()) - 4};
    // Runs through the window, of whole windows and longer than the hold-back buffer, in a row.
    const uint32_t pieces[] = {5, 4093, 700001, (1u << 20) + 3, 300000, 1u << 20};
    {
        Quarn::Codec::Util::DOdiOutputVeskFile out(wxString::FromUTF8(path),
                                                   Quarn::FileSystem::CFileType::s_kVSMP, 412, 0);
        ASSERT_TRUE(out.IsOpened());
        uint32_t done = 0;
        for (const uint32_t piece : pieces) {
            out.PutBytes(expected.data() + done, piece);
            done += piece;
        }
        out.PutBytes(expected.data() + done, static_cast<uint32_t>(expected.size()) - done);
        for (const uint32_t at : patches) {
            out.Seek(at);
            out.PutU32(0xA1B2C3D4);
            for (uint32_t i = 0; i < 4; ++i)
                expected[at + i] = static_cast<uint8_t>(0xA1B2C3D4u >> (24 - 8 * i));
        }
        ASSERT_TRUE(out.Close());
    }
    Quarn::Codec::Util::DOdiInputVeskFile reader(wxString::FromUTF8(path));
    std::vector<uint8_t> payload;
    ASSERT_TRUE(reader.ReadPayload(payload));
    EXPECT_EQ(payload, expected);
}
