#include "SectionFixtures.h"

#include "lib/codec/vz1/DecodeLegacy.h"
#include "lib/codec/vz1/SectionCommon.h"

#include <gtest/gtest.h>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;
using namespace Dufa::VeskSmp;
using namespace CodecTest;

namespace {

CAttributes Described() {
    CAttributes attributes;
    SCommonAttributes& common = attributes.AddCommon();
    common.SetEditorVersion(436, 1616);
    common.SetTranscodeInfo({2, 515});
    common.SetRevision(7);
    common.SetName("Strings", "Mid", "Warm", true);
    common.SetConvertedFromFormat(kFormat2);
    return attributes;
}

std::vector<uint8_t> HeaderAndCommon(const SCodec& codec, const CAttributes& attributes) {
    DOdiStreamMemory stream;
    CSectionVSMP(attributes).Write(codec, GetEncodeMetric(codec), stream);
    CSectionCommon(attributes).Write(codec, GetEncodeMetric(codec), stream);
    return Bytes(stream);
}

unsigned ReadCommon(const SCodec& codec, const std::vector<uint8_t>& bytes, CAttributes& into,
                    const wxString& fileName = "") {
    DOdiStreamMemory stream(bytes);
    SDecodeAttributes decode;
    decode.m_fileName = fileName;
    return CSectionCommon(decode, &into).Read(codec, GetEncodeMetric(codec), stream);
}

class SampleFileCommon : public testing::Test {
protected:
    void TearDown() override { CDecodeLegacy::S_Dispose(); }
};

TEST_F(SampleFileCommon, NameFields) {
    struct Case {
        wxString name;
        std::string written;
        std::string readBack;
    };
    const Case cases[] = {
        {"Strings!", "Strings!", "Strings!"},
        {wxString::FromUTF8("Caf\xC3\xA9"), "Caf_", "Caf_"},
        {wxString(40, 'x'), std::string(32, 'x'), std::string(32, 'x')},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        DOdiStreamMemory stream;
        CSectionCommon::S_WriteNameStr(stream, c.name);
        auto bytes = Bytes(stream);
        ASSERT_EQ(bytes.size(), 33u);
        std::vector<uint8_t> expected(c.written.begin(), c.written.end());
        expected.resize(33, 0);
        EXPECT_EQ(bytes, expected);
        DOdiStreamMemory back(bytes);
        EXPECT_EQ(CSectionCommon::S_ReadNameStr(back), c.readBack);
        EXPECT_EQ(back.Tell(), 33u);
    }
    // A full field without its terminator still reads as at most 32 characters.
    DOdiStreamMemory full(std::vector<uint8_t>(33, 'q'));
    EXPECT_EQ(CSectionCommon::S_ReadNameStr(full), std::string(32, 'q'));
}

TEST_F(SampleFileCommon, FileHeaderBytesPerGeneration) {
    const CAttributes attributes;
    const std::vector<uint8_t> expected[] = {
        {0x56, 0x5A, 0x53, 0, 8, 0, 0, 0, 0},
        {0x56, 0x5A, 0x53, 0, 11, 0, 0, 0, 0},
        {0x56, 0x53, 0x4D, 0x50, 0, 0, 0, 30, 0, 0, 0, 4, 0, 2, 0, 12},
        {0x56, 0x53, 0x4D, 0x50, 0, 0, 0, 40, 0, 0, 0, 4, 0, 2, 0, 12},
    };
    for (int format = 1; format <= 4; ++format) {
        const SCodec codec = Generation(format);
        DOdiStreamMemory stream;
        CSectionVSMP(attributes).Write(codec, GetEncodeMetric(codec), stream);
        EXPECT_EQ(Bytes(stream), expected[format - 1]) << format;
        CAttributes read;
        EXPECT_EQ(CSectionVSMP(&read).Read(codec, GetEncodeMetric(codec), stream), kSecRead) << format;
    }
    const SCodec generation4 = Generation(4);
    DOdiStreamMemory stream(expected[3]);
    CAttributes read;
    EXPECT_EQ(CSectionVSMP(&read).Read(generation4, kFreescale, stream), kSecVersionNotAccepted);
    EXPECT_EQ(CSectionVSMP(&read).Read(Generation(3), kSharc, stream), kSecVersionNotAccepted);
    EXPECT_EQ(CSectionVSMP(&read).Read(Generation(2), kFreescale, stream), kSecAbsent);
    DOdiStreamMemory cut(Slice(expected[3], 0, 14));
    EXPECT_EQ(CSectionVSMP(&read).Read(generation4, kSharc, cut), kSecSizeDiffers);
}

TEST_F(SampleFileCommon, SectionSizesAndRoundTripPerGeneration) {
    const CAttributes attributes = Described();
    const uint32_t fileHeader[] = {9, 9, 16, 16};
    const uint32_t bodySize[] = {18, 111, 112, 112};
    for (int format = 1; format <= 4; ++format) {
        const SCodec codec = Generation(format);
        const auto bytes = HeaderAndCommon(codec, attributes);
        const uint32_t at = fileHeader[format - 1];
        const uint32_t sizeAt = at + (format <= 2 ? 5 : 8);
        EXPECT_EQ(BigEndian(bytes, sizeAt, 4), bodySize[format - 1]) << format;
        EXPECT_EQ(bytes.size(), sizeAt + 4 + bodySize[format - 1]) << format;

        CAttributes read;
        ASSERT_EQ(ReadCommon(codec, bytes, read), kSecRead) << format;
        const SCommonAttributes& common = read.GetCommon();
        EXPECT_EQ(common.GetEditorBuild(), 1616) << format;
        if (format == 1) {
            EXPECT_EQ(common.GetEditorVersion(), 436);
            EXPECT_EQ(common.m_name1, "");
            EXPECT_EQ(common.GetRevision(), 0u);
            continue;
        }
        EXPECT_EQ(common.m_name1, "Strings") << format;
        EXPECT_EQ(common.m_name2, "Mid") << format;
        EXPECT_EQ(common.m_name3, "Warm") << format;
        EXPECT_EQ(common.GetRevision(), 7u) << format;
        EXPECT_EQ(common.m_flags, 0x05u) << format;
        EXPECT_EQ(common.GetEditorVersion(), format == 2 ? 436 : 0) << format;
        EXPECT_EQ(common.GetTranscodeApp(), format == 2 ? 0u : 2u) << format;
        EXPECT_EQ(common.GetTranscodeBuild(), format == 2 ? 0u : 515u) << format;
    }
}

TEST_F(SampleFileCommon, OldGenerationsTakeNamesAndRevisionFromTheFileName) {
    CAttributes attributes = Described();
    const auto generation2 = HeaderAndCommon(Generation(2), attributes);
    {
        CAttributes read;
        ReadCommon(Generation(2), generation2, read, "Keys_Soft_Bright 2.3");
        EXPECT_EQ(read.GetCommon().GetRevision(), 7u); // a revision in the section is kept
        EXPECT_EQ(read.GetCommon().m_name1, "Strings");
    }
    attributes.AddCommon().SetRevision(0);
    const auto unrevised = HeaderAndCommon(Generation(2), attributes);
    {
        CAttributes read;
        ReadCommon(Generation(2), unrevised, read, "Keys_Soft_Bright 2.3");
        EXPECT_EQ(read.GetCommon().GetRevision(), 30u);
        EXPECT_EQ(read.GetCommon().m_name1, "Strings");
    }

    const auto generation1 = HeaderAndCommon(Generation(1), attributes);
    {
        CAttributes read;
        ReadCommon(Generation(1), generation1, read, "Keys_Soft_Bright v4");
        const SCommonAttributes& common = read.GetCommon();
        EXPECT_EQ(common.m_name1, "Keys");
        EXPECT_EQ(common.m_name2, "Soft");
        EXPECT_EQ(common.m_name3, "Bright");
        EXPECT_EQ(common.GetRevision(), 40u);
        EXPECT_FALSE(common.IsEmbeddedName());
    }
    {
        CAttributes read;
        ReadCommon(Generation(1), generation1, read, "");
        EXPECT_EQ(read.GetCommon().m_name1, "");
        EXPECT_EQ(read.GetCommon().m_name3, "");
        EXPECT_EQ(read.GetCommon().GetRevision(), 0u);
    }
}

TEST_F(SampleFileCommon, KeyAllocationModeTravelsInTheFirstGeneration) {
    CAttributes attributes;
    SMapAttributes::SZoneParams zone(60);
    zone.SetZoneMode(EZoneMode(1));
    attributes.AddMap().AddZone(zone);
    const auto bytes = HeaderAndCommon(Generation(1), attributes);
    EXPECT_EQ(bytes[9 + 9 + 9], 1);
    CAttributes read;
    ReadCommon(Generation(1), bytes, read, "A_B_C v1");
    ASSERT_TRUE(CDecodeLegacy::S_IsCreated());
    EXPECT_EQ(CDecodeLegacy::S_Get()->GetZoneMode(), 1u);
}

TEST_F(SampleFileCommon, MissingOrOtherVersionOfTheCommonSection) {
    const auto generation4 = HeaderAndCommon(Generation(4), Described());
    CAttributes read;
    EXPECT_EQ(ReadCommon(Generation(3), Slice(generation4, 16, generation4.size() - 16), read), kSecAbsent);
    auto asGeneration3 = generation4;
    asGeneration3[7] = 30; // the file header says generation 3, the common section is of generation 4
    EXPECT_EQ(ReadCommon(Generation(3), asGeneration3, read), kSecVersionNotAccepted);
    EXPECT_EQ(ReadCommon(Generation(4), Slice(generation4, 0, 16), read), kSecAbsent);
}

} // namespace
