#include "converter/file_header.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

namespace {

using file_header::makeTag;
using file_header::SBINHeader;
using file_header::SVersion;

std::string written(const SBINHeader& header) {
    wxMemoryOutputStream out;
    EXPECT_TRUE(file_header::writeHeader(out, header));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

const SBINHeader kKorvo4Header{1, makeTag("vk4p"), 0, 0, 0xFFFFFFFF, 313};

TEST(FileHeader, DefaultHeaderIsShortFormOfZeros) {
    EXPECT_EQ(written(SBINHeader()), std::string("TBIN") + std::string(20, '\0'));
}

TEST(FileHeader, LongFormIsLittleEndianWithCRCAndReservedBytes) {
    SBINHeader header{1, makeTag("vl6p"), 0x0102, 0xFFFE, 0xA1B2C3D4, 102};
    header.m_binCRC = 0x11223344;
    header.m_reserved[15] = 0x5A;
    const std::string expected =
        std::string("TBIN\x01\0\0\0vl6p\x02\x01\xFE\xFF\xD4\xC3\xB2\xA1\x66\0\0\0", 24) +
        std::string("\x44\x33\x22\x11", 4) + std::string(15, '\0') + "\x5A";
    EXPECT_EQ(written(header), expected);
    EXPECT_EQ(header.m_entry, -2);
}

TEST(FileHeader, ReadsBackWhatWasWritten) {
    SBINHeader header = kKorvo4Header;
    header.m_binCRC = 0xCAFEF00D;
    header.m_reserved[0] = 7;
    const std::string bytes = written(header) + "data";
    wxMemoryInputStream in(bytes.data(), bytes.size());
    SBINHeader read;
    ASSERT_TRUE(file_header::readHeader(in, read));
    EXPECT_EQ(read, header);
    EXPECT_EQ(in.TellI(), 44);
}

TEST(FileHeader, NegativeFormatVersionIsReadLongButWrittenShort) {
    SBINHeader header = kKorvo4Header;
    header.m_formatVersion = -1;
    EXPECT_EQ(written(header).size(), 24u);
    std::string bytes = written(kKorvo4Header);
    bytes[4] = bytes[5] = bytes[6] = bytes[7] = '\xFF';
    wxMemoryInputStream in(bytes.data(), bytes.size());
    SBINHeader read;
    ASSERT_TRUE(file_header::readHeader(in, read));
    EXPECT_EQ(read.m_formatVersion, -1);
    EXPECT_EQ(in.TellI(), 44);
}

TEST(FileHeader, ShortFormTakesTheCRC16FromTheFileEndAndStaysOnTheData) {
    const std::string bytes = written(SBINHeader(0, makeTag("vk3f"), 1, 2, 3, 304)) + "program data\x34\x12";
    wxMemoryInputStream in(bytes.data(), bytes.size());
    SBINHeader read;
    ASSERT_TRUE(file_header::readHeader(in, read));
    EXPECT_EQ(read.m_binCRC, 0x1234u);
    EXPECT_EQ(read.m_binTag, makeTag("vk3f"));
    EXPECT_EQ(in.TellI(), 24);
}

TEST(FileHeader, HeaderCutShortLeavesTheFieldsItDidNotGet) {
    const std::string bytes = written(kKorvo4Header).substr(0, 30);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    SBINHeader read;
    read.m_binCRC = 99;
    EXPECT_FALSE(file_header::readHeader(in, read));
    EXPECT_EQ(read.m_binTag, makeTag("vk4p"));
    EXPECT_EQ(read.m_binCRC, 99u);

    wxMemoryInputStream tiny("TBIN", 4);
    SBINHeader untouched = kKorvo4Header;
    EXPECT_FALSE(file_header::readHeader(tiny, untouched));
    EXPECT_EQ(untouched, kKorvo4Header);
}

struct SVersionCase {
    SVersion version;
    uint8_t high;
    uint8_t low;
    SVersion readBack;
};

TEST(FileHeader, VersionWords) {
    const SVersionCase cases[] = {
        {{3, 13}, 0x01, 0x39, {3, 13}},     {{3, 113}, 0x01, 0x39, {3, 13}}, // revision kept modulo 100
        {{656, 0}, 0x00, 0x40, {0, 64}},                                     // 65600 keeps its low 16 bits
        {{655, 35}, 0xFF, 0xFF, {655, 35}}, {{1, 2}, 0x00, 0x66, {1, 2}},
    };
    for (const SVersionCase& c : cases) {
        uint8_t raw[2] = {};
        file_header::versionToRaw(c.version, raw);
        EXPECT_EQ(raw[0], c.high) << file_header::to_string(c.version);
        EXPECT_EQ(raw[1], c.low) << file_header::to_string(c.version);
        EXPECT_EQ(SVersion(raw), c.readBack) << file_header::to_string(c.version);
    }
}

TEST(FileHeader, Texts) {
    EXPECT_EQ(file_header::to_string(kKorvo4Header),
              "{m_formatTag: TBIN, m_formatVersion: 1, m_binTag: vk4p, m_bank: 0, m_entry: 0, "
              "m_category: 0xffffffff, m_binVersion: 313, m_binCRC: 0x0}");
    EXPECT_EQ(file_header::to_string(SVersion(3, 13)), "format: 3, rev: 13");
    SBINHeader odd = kKorvo4Header;
    odd.m_formatTag[3] = '\0';
    odd.m_entry = -5;
    EXPECT_EQ(file_header::to_string(odd).substr(0, 30), std::string("{m_formatTag: TBI\0, m_formatVe", 30));
    EXPECT_NE(file_header::to_string(odd).find("m_entry: -5,"), std::string::npos);
}

TEST(FileHeader, VersionFromFile) {
    TestSupport::CScratchDir dir;
    SVersion version(9, 9);
    EXPECT_FALSE(file_header::versionFromFile(version, dir / "missing"));
    EXPECT_EQ(version, SVersion(9, 9));

    const std::string longForm = written(kKorvo4Header) + std::string("\0\0\x01\x39", 4);
    const std::string shortForm =
        written(SBINHeader(0, makeTag("vk3f"), 0, 0, 0, 0)) + std::string("\0\0\x01\x22xx", 6);
    TestSupport::WriteFileBytes(dir / "long", longForm);
    TestSupport::WriteFileBytes(dir / "short", shortForm);
    ASSERT_TRUE(file_header::versionFromFile(version, dir / "long"));
    EXPECT_EQ(version, SVersion(3, 13));
    ASSERT_TRUE(file_header::versionFromFile(version, dir / "short"));
    EXPECT_EQ(version, SVersion(2, 90));

    // A file too short for its header and the version word answers false and keeps the version.
    for (size_t size = 0; size < longForm.size(); ++size) {
        TestSupport::WriteFileBytes(dir / "cut", longForm.substr(0, size));
        SVersion kept(7, 7);
        EXPECT_FALSE(file_header::versionFromFile(kept, dir / "cut")) << size << " bytes";
        EXPECT_EQ(kept, SVersion(7, 7));
    }
}

} // namespace
