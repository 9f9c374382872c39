/*
 * Pins down the values that codec attributes take by default, after a change and at their limits.
 * The first test turns codecs into header version numbers and version numbers back into formats.
 * The others fill attribute objects through their setters and read them back, so the order of
 * calls within a test matters: later checks build on flags, strokes or names left by earlier ones.
 */
#include "lib/codec/Attributes.h"
#include "lib/codec/Codec.h"

#include <gtest/gtest.h>

using namespace Quarn::Codec;
using namespace Dufa::VeskSmp;

TEST(CodecAttributes, ContainerHeaderVersion) {
    // The first format gives 8 for revision 7. The later ones give the format times 100 plus the
    // second argument, so format 3 with 12 gives 312, though the codec itself holds 0. A default
    // codec gives 0.
    EXPECT_EQ(GetBinHdrVersion(SCodec(kFormat1, kSubFormatA, kMetric24, 7), 7), 8);
    EXPECT_EQ(GetBinHdrVersion(SCodec(kFormat2, kSubFormatA, kMetric24, 0), 3), 203);
    EXPECT_EQ(GetBinHdrVersion(SCodec(kFormat3, kSubFormatA, kMetric32, 0), 12), 312);
    EXPECT_EQ(GetBinHdrVersion(SCodec(kFormat4, kSubFormatA, kMetric32, 0), 5), 405);
    EXPECT_EQ(GetBinHdrVersion(SCodec(), 9), 0);
    EXPECT_EQ(TranslateFormat(8), kFormat1);
    EXPECT_EQ(TranslateFormat(11), kFormat2);
    EXPECT_EQ(TranslateFormat(30), kFormat3);
    EXPECT_EQ(TranslateFormat(40), kFormat4);
    // 35 lies between two accepted numbers and still gives no format, so a number is not rounded
    // down to the generation below it.
    EXPECT_EQ(TranslateFormat(35), kFormatNone);
    EXPECT_TRUE(SCodec(kFormat3, kSubFormatB, kMetric32, 12) == SCodec(kFormat3, kSubFormatB, kMetric32, 12));
    EXPECT_FALSE(SCodec(kFormat3, kSubFormatB, kMetric32, 12) ==
                 SCodec(kFormat3, kSubFormatA, kMetric32, 12));
}

TEST(CodecAttributes, CommonFlagsKeepTheConvertedGeneration) {
    SCommonAttributes common;
    common.m_flags = 0x01;
    common.SetConvertedFromFormat(kFormat2);
    // The generation sits in bits 1 and 2, above the embedded-name bit: format 2 is stored as 2,
    // making 0x01 into 0x05, and format 1 as 3, making 0x07.
    EXPECT_EQ(common.m_flags, 0x05u);
    EXPECT_EQ(common.GetConvertedFromFormat(), kFormat2);
    common.SetConvertedFromFormat(kFormat1);
    EXPECT_EQ(common.m_flags, 0x07u);
    EXPECT_EQ(common.GetConvertedFromFormat(), kFormat1);
    common.SetConvertedFromFormat(kFormat3);
    EXPECT_EQ(common.GetConvertedFromFormat(), kFormat3);
    common.m_flags |= 0xF0;
    common.SetConvertedFromFormat(kFormat4);
    // Format 4 has no stored value: setting it clears the two bits, keeps the others, and reads
    // back as no format.
    EXPECT_EQ(common.m_flags, 0xF1u);
    EXPECT_EQ(common.GetConvertedFromFormat(), kFormatNone);
    EXPECT_TRUE(common.IsEmbeddedName());
    EXPECT_TRUE(common.IsFactorySound());
    common.UseEmbeddedName(false);
    EXPECT_EQ(common.m_flags, 0xF0u);
    EXPECT_FALSE(common.IsTranscoded());
    common.SetTranscodeInfo({3, 77});
    EXPECT_TRUE(common.IsTranscoded());
}

TEST(CodecAttributes, MapDefaultsLimitsAndStrokeCounting) {
    SMapAttributes map;
    EXPECT_EQ(map.GetSampleUnisonNumVoice1(), 2u);
    EXPECT_EQ(map.GetSampleUnisonNumVoiceSame(), 2u);
    for (uint32_t note : {0u, 60u, 127u}) {
        EXPECT_EQ(map.GetNoteUnison(note, SMapAttributes::kUnison1), static_cast<int32_t>(note));
        EXPECT_EQ(map.GetNoteRandom(note, SMapAttributes::kRandom0), static_cast<int32_t>(note));
    }
    map.SetGlobalLevel(12.0);
    // A level above the limit is brought down to it, while -40 passes unchanged.
    EXPECT_DOUBLE_EQ(map.GetGlobalLevel(), 9.00000021183401);
    map.SetGlobalLevel(-40.0);
    EXPECT_DOUBLE_EQ(map.GetGlobalLevel(), -40.0);

    map.AddStroke(SMapAttributes::SStrokeParams(0)); // before any zone: counted nowhere
    map.AddZone(SMapAttributes::SZoneParams(60));
    map.AddStroke(SMapAttributes::SStrokeParams(1));
    map.AddStroke(SMapAttributes::SStrokeParams(2));
    map.AddZone(SMapAttributes::SZoneParams(48));
    map.AddStroke(SMapAttributes::SStrokeParams(3));
    // A stroke counts towards the zone added last. The zones hold 2 and 1, but the total is 4, as
    // it includes the stroke added before the first zone.
    EXPECT_EQ(map.GetZoneList()[0].GetStrokeCnt(), 2u);
    EXPECT_EQ(map.GetZoneList()[1].GetStrokeCnt(), 1u);
    EXPECT_EQ(map.GetStrokeCnt(), 4u);
    EXPECT_EQ(map.GetStrokeList()[3].GetId(), 3);
    EXPECT_EQ(map.GetStrokeList()[3].GetStrength(), 32767);
    EXPECT_EQ(map.GetStrokeList()[3].GetVelocityMax(), 127u);
}

TEST(CodecAttributes, OptionalPartsAndProgramName) {
    CAttributes attributes;
    EXPECT_FALSE(attributes.HasCategory() || attributes.HasProgram() || attributes.HasPreset() ||
                 attributes.HasMeta());
    EXPECT_EQ(attributes.AddCategory().m_mainCat, kCatMisc);
    attributes.AddCategory().m_subCat = 3;
    // Each call starts the category afresh, so the 3 set just before is gone.
    EXPECT_EQ(attributes.AddCategory().m_subCat, 0);
    EXPECT_TRUE(attributes.HasCategory());

    SProgramAttributes& program = attributes.AddProgram();
    EXPECT_STREQ(program.m_name.data(), "unnamed");
    EXPECT_EQ(program.m_srcLocation[0], -1);
    program.SetName(std::string(40, 'p'));
    // A name is cut to 32 characters, and the byte after them must already be zero for the text to
    // end there.
    EXPECT_EQ(std::string(program.m_name.data()), std::string(32, 'p'));
    program.m_name[32] = 'x'; // the 33rd byte is not touched by SetName
    program.SetName("ab");
    EXPECT_EQ(program.m_name[32], 'x');
    // A shorter name needs its own ending zero, or the rest of the 32 letters written before would
    // still show.
    EXPECT_EQ(program.m_name[2], '\0');
    const uint8_t data[] = {1, 2, 3};
    program.SetBinary(data, 3);
    EXPECT_EQ(program.m_dataSize, 3);
    EXPECT_EQ(program.m_data, (std::vector<uint8_t>{1, 2, 3}));
}
