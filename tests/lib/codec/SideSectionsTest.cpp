/*
 * Covers the category, program, preset and meta sections. For the first three, template helpers
 * write the file header plus one section and read it back; the meta test handles its streams
 * directly, because that section records the position at which it starts. Bytes are checked at
 * offsets within the body, and some are then cut or altered to test short bodies and bad lengths.
 * Where a tested generation lacks a section, the writer adds no bytes at all.
 */
#include "SectionFixtures.h"

#include "lib/codec/vz1/SectionCategory.h"
#include "lib/codec/vz1/SectionCommon.h"
#include "lib/codec/vz1/SectionPreset.h"
#include "lib/codec/vz1/SectionProgram.h"

#include <gtest/gtest.h>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;
using namespace Dufa::VeskSmp;
using namespace CodecTest;

namespace {

// The file header followed by one section written by a write object of type T.
template <typename T> std::vector<uint8_t> WithSection(const SCodec& codec, const CAttributes& attributes) {
    DOdiStreamMemory stream;
    CSectionVSMP(attributes).Write(codec, GetEncodeMetric(codec), stream);
    T(attributes).Write(codec, GetEncodeMetric(codec), stream);
    return Bytes(stream);
}

template <typename T>
unsigned ReadSection(const SCodec& codec, const std::vector<uint8_t>& bytes, CAttributes& into) {
    // Reading starts at the file header, so the section's reader has to find its own section
    // behind it.
    DOdiStreamMemory stream(bytes);
    return T(&into).Read(codec, GetEncodeMetric(codec), stream);
}

size_t BodyAt(const SCodec& codec) {
    // File header plus section header, 9 + 9 or 16 + 12. The section length fills the four bytes
    // just before this offset, which is why tests read it at body - 4.
    return codec.m_format <= 2 ? 18 : 28;
}

} // namespace

TEST(SideSections, CategoryBodies) {
    CAttributes attributes;
    SCategoryAttributes& category = attributes.AddCategory();
    category.m_mainCat = kCatMellotron;
    category.m_subCat = 0;
    category.m_timbre = 3;
    category.m_envelope = 4;
    // Too large for one byte: generation 2 keeps the low byte, so this comes back as 5.
    category.m_motion = 0x105;
    category.m_production = std::string(70, 'p');
    category.m_origin = "Oslo";

    const auto generation3 = WithSection<CSectionCategory>(Generation(3), attributes);
    EXPECT_EQ(Slice(generation3, 16, 12),
              (std::vector<uint8_t>{0, 0x63, 0x61, 0x74, 0, 0, 0, 7, 0, 0, 0, 8}));
    // Main category 16 is stored here, but the timbre, envelope, motion and texts are not, so a
    // timbre of 3 later reads as 0.
    EXPECT_EQ(Slice(generation3, 28, 8), (std::vector<uint8_t>{0x10, 0, 0, 0, 0, 0, 0, 0}));

    const auto generation2 = WithSection<CSectionCategory>(Generation(2), attributes);
    // Generation 2 writes 14 in place of Mellotron, and this reads back as Misc. The last of the
    // six bytes is the length of the first text, cut from 70 to 64 characters. The second text's
    // length byte follows those characters.
    EXPECT_EQ(Slice(generation2, 18, 6), (std::vector<uint8_t>{14, 0, 3, 4, 5, 64}));
    EXPECT_EQ(generation2[24 + 64], 4);
    EXPECT_EQ(BigEndian(generation2, 14, 4), 6u + 64 + 1 + 4);

    CAttributes read;
    ASSERT_EQ(ReadSection<CSectionCategory>(Generation(2), generation2, read), kSecRead);
    EXPECT_EQ(read.GetCategory()->m_mainCat, kCatMisc);
    EXPECT_EQ(read.GetCategory()->m_motion, 5u);
    EXPECT_EQ(read.GetCategory()->m_production, std::string(64, 'p'));
    EXPECT_EQ(read.GetCategory()->m_origin, "Oslo");
    CAttributes newer;
    // A generation 4 reader accepts the section that generation 3 wrote.
    ASSERT_EQ(ReadSection<CSectionCategory>(Generation(4), generation3, newer), kSecRead);
    EXPECT_EQ(newer.GetCategory()->m_mainCat, kCatMellotron);
    EXPECT_EQ(newer.GetCategory()->m_timbre, 0);

    // Generation 1 has no category section and reads as Misc.
    const auto generation1 = WithSection<CSectionCategory>(Generation(1), attributes);
    EXPECT_EQ(generation1.size(), 9u);
    CAttributes old;
    EXPECT_EQ(ReadSection<CSectionCategory>(Generation(1), generation1, old), kSecRead);
    EXPECT_EQ(old.GetCategory()->m_mainCat, kCatMisc);
    EXPECT_EQ(old.GetCategory()->m_subCat, 0);
    CAttributes absent;
    // The first 16 bytes are the file header alone. For generation 3 a missing section is reported
    // and no category is created, whereas generation 1 succeeds and supplies a default.
    EXPECT_EQ(ReadSection<CSectionCategory>(Generation(3), Slice(generation3, 0, 16), absent), kSecAbsent);
    EXPECT_FALSE(absent.HasCategory());

    // A text length beyond the section is damage.
    auto damaged = generation2;
    // Length byte of the first text, at offset 5 of the body; the whole section has 75 bytes.
    damaged[23] = 200;
    CAttributes broken;
    EXPECT_EQ(ReadSection<CSectionCategory>(Generation(2), damaged, broken), kSecSizeDiffers);
}

TEST(SideSections, ProgramOfTheFirstGeneration) {
    CAttributes attributes;
    SProgramAttributes& program = attributes.AddProgram();
    program.SetName("Grand");
    program.SetType(3);
    program.SetDate(0x123456);
    program.SetCategory(9);
    program.SetBinaryVersion(2);
    const std::vector<uint8_t> data = {9, 8, 7, 6, 5};
    program.SetBinary(data.data(), 5);
    const auto bytes = WithSection<CSectionProgram>(Generation(1), attributes);
    // The source location was not set; it is stored as 0xFFFFFF and returns as 16777215.
    EXPECT_EQ(BigEndian(bytes, 9 + 9 + 39, 3), 0xFFFFFFu);
    EXPECT_EQ(BigEndian(bytes, 9 + 9 + 51, 3), 5u);
    CAttributes read;
    ASSERT_EQ(ReadSection<CSectionProgram>(Generation(1), bytes, read), kSecRead);
    const SProgramAttributes& back = *read.GetProgram();
    EXPECT_STREQ(back.m_name.data(), "Grand");
    EXPECT_EQ(back.m_type, 3u);
    EXPECT_EQ(back.m_date, 0x123456);
    EXPECT_EQ(back.m_srcLocation[0], 16777215);
    EXPECT_EQ(back.m_category, 9);
    EXPECT_EQ(back.m_dataVersion, 2);
    EXPECT_EQ(back.m_data, data);

    // Generation 3 adds nothing to its 16-byte file header. Its read succeeds even though the
    // bytes passed below have generation 1's layout, while a default codec is refused.
    EXPECT_EQ(WithSection<CSectionProgram>(Generation(3), attributes).size(), 16u);
    EXPECT_EQ(ReadSection<CSectionProgram>(Generation(3), bytes, read), kSecRead);
    EXPECT_EQ(ReadSection<CSectionProgram>(SCodec(), bytes, read), kSecFormatNotHandled);

    auto huge = bytes;
    huge[9 + 9 + 51] = 0x1E; // 2000000 = 0x1E8480
    huge[9 + 9 + 52] = 0x84;
    huge[9 + 9 + 53] = 0x80;
    CAttributes damaged;
    EXPECT_EQ(ReadSection<CSectionProgram>(Generation(1), huge, damaged), kSecSizeDiffers);
    // The program is added before the bad length is noticed, so it exists with empty data. Its
    // presence does not prove a successful read; the result code does.
    EXPECT_TRUE(damaged.HasProgram());
    EXPECT_TRUE(damaged.GetProgram()->m_data.empty());
    huge[9 + 9 + 51] = 0;
    huge[9 + 9 + 52] = 0;
    huge[9 + 9 + 53] = 200; // more than the section holds
    EXPECT_EQ(ReadSection<CSectionProgram>(Generation(1), huge, damaged), kSecSizeDiffers);
}

TEST(SideSections, PresetBodiesPerGenerationAndRevision) {
    CAttributes attributes;
    SPreset& preset = attributes.AddPreset();
    preset.m_p5.m_value = {1, 2, 0, 1, 3, 1, 0, 0, 0};
    // Each value equals its index, so a stored byte tells which entry it came from.
    for (uint32_t i = 0; i < SPreset9::kCnt; ++i)
        preset.m_p9.m_value[i] = i;
    // A negative number in an unsigned entry: all four bytes must survive, as 0xFFFFFFFB.
    preset.m_p9.m_value[SPreset9::kTable1 + 1] = static_cast<uint32_t>(-5);
    preset.m_p9.m_flagA = true;
    preset.m_p9.m_flagB = true;
    preset.m_p9.m_flagC = true;
    preset.m_p7.m_value[20] = 99;
    struct Case {
        SCodec codec;
        uint32_t body, size;
    };
    // The body column is the length before padding, the size column the stored one. Generation 3
    // rounds 9 up to 12 and generation 4 rounds 105 up to 108, while 9 already suits the multiples
    // of three used by the old generations. The revision matters too: 12 brings the 24-byte body.
    const Case cases[] = {{Generation(1), 9, 9},
                          {Generation(2), 9, 9},
                          {Generation(3, kSubFormatB, 11), 9, 12},
                          {Generation(3, kSubFormatB, 12), 24, 24},
                          {Generation(4, kSubFormatA, 5), 105, 108},
                          {Generation(4, kSubFormatA, 3), 0, 0}};
    for (const Case& c : cases) {
        const auto bytes = WithSection<CSectionPreset>(c.codec, attributes);
        const size_t body = BodyAt(c.codec);
        EXPECT_EQ(BigEndian(bytes, body - 4, 4), c.size) << c.codec.m_format << "/" << c.codec.m_revision;
        CAttributes read;
        CSectionPreset reader(&read);
        DOdiStreamMemory stream(bytes);
        ASSERT_EQ(reader.Read(c.codec, GetEncodeMetric(c.codec), stream), kSecRead);
        EXPECT_EQ(reader.GetConvertedFromFormat(), c.codec.m_format);
        const SPreset& back = *read.GetPreset();
        if (c.body == 9) {
            EXPECT_EQ(Slice(bytes, body, 9), (std::vector<uint8_t>{1, 2, 0, 1, 3, 1, 0, 0, 0}));
            EXPECT_EQ(back.m_p5.m_value, preset.m_p5.m_value);
            // The nine stored values are kept and also converted into both newer sets.
            EXPECT_EQ(back.m_p7.m_value[1], 102u);
            EXPECT_EQ(back.m_p9.m_value[1], 102u);
        } else if (c.body == 24) {
            EXPECT_EQ(bytes[body + 20], 99);
            EXPECT_EQ(back.m_p7.m_value, preset.m_p7.m_value);
            // The 24-byte body likewise fills the newer set and, in the other direction, the nine
            // values.
            EXPECT_EQ(back.m_p9.m_value[20], 99u);
            EXPECT_EQ(back.m_p5.m_value[3], 1u);
        } else if (c.body == 105) {
            EXPECT_EQ(bytes[body], 21);
            // Entry 22 is left out, so 23 follows 21. From 24 on the entries are consecutive,
            // which puts 64 at 2 + 40 = 42.
            EXPECT_EQ(bytes[body + 1], 23);
            EXPECT_EQ(bytes[body + 2], 24);
            EXPECT_EQ(bytes[body + 42], 64);
            // The first table column by column: (0,0), (1,0), (2,0), (0,1) ...
            EXPECT_EQ(BigEndian(bytes, body + 43, 4), 65u);
            // Rows lie three entries apart in memory, so the second word is 65 + 3 = 68. The
            // fourth word, at 43 + 12 = 55, is entry (0,1), which was set to -5.
            EXPECT_EQ(BigEndian(bytes, body + 47, 4), 68u);
            EXPECT_EQ(BigEndian(bytes, body + 55, 4), 0xFFFFFFFBu);
            // Nine words of four bytes end at 43 + 36 = 79, where single-byte entries resume.
            EXPECT_EQ(bytes[body + 79], 74);
            EXPECT_EQ(bytes[body + 88], 1);
            EXPECT_EQ(bytes[body + 89], 84);
            // This four-byte 1 comes before flag C at 95 and the second table at 96. That table
            // also goes by columns, so 89 follows 86, and its nine bytes end the body at 105.
            EXPECT_EQ(BigEndian(bytes, body + 91, 4), 1u);
            EXPECT_EQ(bytes[body + 95], 1);
            EXPECT_EQ(bytes[body + 96], 86);
            EXPECT_EQ(bytes[body + 97], 89);
            for (uint32_t i : {21u, 23u, 24u, 40u, 64u, 65u, 66u, 74u, 82u, 84u, 86u, 94u})
                EXPECT_EQ(back.m_p9.m_value[i], preset.m_p9.m_value[i]) << i;
            EXPECT_TRUE(back.m_p9.m_flagA && back.m_p9.m_flagB && back.m_p9.m_flagC);
            EXPECT_EQ(back.m_p7.m_value[21], 21u);
            EXPECT_EQ(back.m_p7.m_value[1], 127u); // not stored by the fourth generation
        } else {
            // An empty body still reads successfully and leaves the values of a newly constructed
            // set.
            EXPECT_EQ(back.m_p9.m_value, SPreset9().m_value);
        }
    }
}

TEST(SideSections, FourthGenerationPresetWithoutExtension) {
    CAttributes attributes;
    SPreset& preset = attributes.AddPreset();
    preset.m_p9.m_flagC = true;
    preset.m_p9.m_value[SPreset9::kTable2] = 7;
    const SCodec codec = Generation(4, kSubFormatA, 5);
    auto bytes = WithSection<CSectionPreset>(codec, attributes);
    bytes.resize(28 + 92); // an older file: the body stops after flag B
    // Low byte of the length field. The former length, 108, fits in one byte as well, so the upper
    // bytes are already 0.
    bytes[27] = 92;
    CAttributes read;
    ASSERT_EQ(ReadSection<CSectionPreset>(codec, bytes, read), kSecRead);
    // Flag C and the second table start at 95 and 96, beyond the 92 bytes left, so they take their
    // defaults although both were set.
    EXPECT_FALSE(read.GetPreset()->m_p9.m_flagC);
    EXPECT_EQ(read.GetPreset()->m_p9.m_value[SPreset9::kTable2], 0u);

    CAttributes none;
    CSectionPreset reader(&none);
    DOdiStreamMemory stream(Slice(bytes, 0, 16));
    EXPECT_EQ(reader.Read(codec, kSharc_v4, stream), kSecAbsent);
    EXPECT_EQ(reader.GetConvertedFromFormat(), kFormatNone);
}

TEST(SideSections, MetaSectionEndsTheFile) {
    const SCodec codec = Generation(3);
    CAttributes fresh;
    DOdiStreamMemory stream;
    stream.PutZeros(2400000);
    CSectionMeta(fresh).Write(codec, kSharc, stream);
    auto bytes = Bytes(stream);
    // The four-letter tag fills the field, without the leading zero of three-letter tags. The body
    // has a two-byte metric id, the offset 2400000 = 0x249F00, a four-byte pad count and two bytes
    // of padding.
    EXPECT_EQ(Slice(bytes, 2400000, 24),
              (std::vector<uint8_t>{0x6D, 0x65, 0x74, 0x61, 0,    0, 0, 1, 0, 0, 0, 12,
                                    0,    2,    0,    0x24, 0x9F, 0, 0, 0, 0, 0, 0, 0}));
    CAttributes read;
    DOdiStreamMemory source(bytes);
    ASSERT_EQ(CSectionMeta(&read).Read(codec, kSharc, source), kSecRead);
    EXPECT_EQ(read.GetMeta()->m_metricId, 2u);
    EXPECT_EQ(read.GetMeta()->m_metaOffset, 2400000u);
    EXPECT_EQ(read.GetMeta()->m_padCount, 0u);

    // Written again from a file whose earlier sections shrank: zeros up to the old offset.
    DOdiStreamMemory transcoded;
    transcoded.PutZeros(2399000);
    CSectionMeta(read).Write(codec, kSharc, transcoded);
    // Header 12, fixed fields 10, then 2400000 - 2399000 = 1000 zeros, and 2 bytes that round 1010
    // up to a multiple of four.
    EXPECT_EQ(transcoded.GetSize(), 2399000u + 12 + 10 + 1000 + 2);
    // The offset field follows the header and the metric id, at 12 + 2. It keeps the old offset,
    // not the position where the section starts in the new file.
    EXPECT_EQ(BigEndian(Bytes(transcoded), 2399000 + 14, 4), 2400000u);

    // Stored values that point beyond the file they came from give no padding.
    SMetaAttributes& forged = read.AddMeta();
    // Followed literally, this offset would call for about 4 GB of zeros. It exceeds the source
    // size of 1000, so the section keeps its minimum of 12 + 12 bytes.
    forged.m_metaOffset = 0xF0000000;
    forged.m_srcPayloadSize = 1000;
    DOdiStreamMemory bounded;
    CSectionMeta(read).Write(codec, kSharc, bounded);
    EXPECT_EQ(bounded.GetSize(), 24u);

    DOdiStreamMemory old;
    CSectionMeta(fresh).Write(Generation(2), kFreescale, old);
    EXPECT_EQ(old.GetSize(), 0u);
}
