/*
 * Checks the section that stores one stroke: a header with rate, gain, word addresses and level,
 * then the coded blocks at an aligned address. A fixture supplies attributes and a small coded
 * stream, one helper writes the file header, a common section and the strokes, and another looks a
 * stroke up by id and notes where the stream stands afterwards. The tests compare header bytes,
 * block placement, round trips and refusals. Normalisation settings are static, so set-up and
 * tear-down handle them around each test.
 */
#include "SectionFixtures.h"

#include "lib/codec/SmpCodec.h"
#include "lib/codec/vz1/BlockCoding.h"
#include "lib/codec/vz1/DecodeLegacy.h"
#include "lib/codec/vz1/SectionCommon.h"
#include "lib/codec/vz1/SectionStroke.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;
using namespace Dufa::VeskSmp;
using namespace CodecTest;

namespace {

struct SStrokeFixture {
    SStrokeFixture(int32_t id) {
        stroke.SetID(id);
        stroke.SetType(EStrokeType(1));
        stroke.SetRootKey(60);
        stroke.SetLevel(0.0);
        stroke.EnableLoop(true);
        stroke.SetAttackLen(1234);
        stroke.SetEmphasisMode(kEmphasis2);
        smp.m_sampleRate = 44100;
        smp.m_channelCnt = 1;
        smp.m_srcBitDepth = 16;
        // Positions count words from the start of the coded data. The nine data words sit at 0 to
        // 8 and m_end is the index of the stop header.
        aux.m_start = 0;
        aux.m_secondStart = 3;
        aux.m_loopBegin = 5;
        aux.m_end = 9;
        aux.m_refPeak = -1200;
        // Lowers the 16 bits to 14 in the shift byte, which becomes 1 + 24 - 14 = 11.
        aux.m_encodeShift = -2;
        // Coded data: the words 1 to 9, then a stop header.
        for (uint32_t word = 1; word <= 9; ++word)
            coded.PutU32(word);
        coded.PutU32(0x800020);
    }

    SStrokeAttributes stroke;
    SSmpAttributes smp;
    SAuxStrokeInfo aux;
    DOdiStreamMemory coded;
};

// The file header, a common section and the given strokes' sections.
std::vector<uint8_t> StrokesPayload(const SCodec& codec, const std::vector<SStrokeFixture*>& strokes) {
    const CAttributes attributes;
    DOdiStreamMemory stream;
    const SMetric& metric = GetEncodeMetric(codec);
    CSectionVSMP(attributes).Write(codec, metric, stream);
    CSectionCommon(attributes).Write(codec, metric, stream);
    // Each fixture becomes a section of its own, in the given order. Pointers avoid copies, so a
    // test can change a fixture and write it again.
    for (SStrokeFixture* s : strokes)
        CSectionStroke(s->stroke, s->smp, s->aux, s->coded).Write(codec, metric, stream);
    return Bytes(stream);
}

struct SRead {
    unsigned result;
    SStrokeAttributes stroke;
    SSmpAttributes smp;
    SAuxStrokeInfo aux;
    uint32_t at;
};

SRead ReadStroke(const SCodec& codec, const std::vector<uint8_t>& bytes, uint32_t id) {
    DOdiStreamMemory stream(bytes);
    SRead read{};
    // A planted value that the round trip expects to find replaced by 0. Without it, a reader that
    // skipped the field would pass, because the structure starts zeroed.
    read.smp.m_srcBitDepth = 99;
    read.result =
        CSectionStroke(id, &read.stroke, &read.smp, &read.aux).Read(codec, GetEncodeMetric(codec), stream);
    read.at = stream.Tell();
    return read;
}

class SampleFileStroke : public testing::Test {
protected:
    void SetUp() override {
        SAuxStrokeInfo::s_isGlobalNormalize = false;
        // One test sets the peak to -4096 and tear-down does not clear it, so it has to be cleared
        // here.
        SAuxStrokeInfo::s_globalPeak14 = 0;
    }
    void TearDown() override {
        // Set-up switched this off for the whole process; other tests in the same program would
        // otherwise run without it.
        SAuxStrokeInfo::s_isGlobalNormalize = true;
        CDecodeLegacy::S_Dispose();
    }
};

TEST_F(SampleFileStroke, FourthGenerationHeaderBytesAndBlockPlacement) {
    SStrokeFixture s(7);
    s.stroke.SetDetune(100);
    s.stroke.EnableLoopDecay(false);
    const auto bytes = StrokesPayload(Generation(4), {&s});
    // The stroke section starts at 140, behind the file header and a common section of 124 bytes.
    // With its own 12-byte header the body starts at 152.
    const size_t section = 16 + 124;
    ASSERT_EQ(section % 4, 0u);
    EXPECT_EQ(Slice(bytes, section, 8), (std::vector<uint8_t>{0, 0x73, 0x74, 0x6B, 0, 0, 0, 11}));
    const size_t body = section + 12;
    EXPECT_EQ(BigEndian(bytes, body, 4), 7u);
    EXPECT_EQ(bytes[body + 4], 1);
    EXPECT_EQ(bytes[body + 5], 60);
    EXPECT_EQ(BigEndian(bytes, body + 6, 2), 46722u); // (int)(44100 x 2^(1/12))
    EXPECT_EQ(bytes[body + 8], 1);
    // Level 0 dB is 2^20, so the stored mantissa is 2^22 x 2^20 >> 23 = 2^19.
    EXPECT_EQ(BigEndian(bytes, body + 9, 3), 0x080000u);  // g = 1: m = 2^22, e = 1
    EXPECT_EQ(bytes[body + 12], 11);                      // 1 + 24 - (16 - 2)
    EXPECT_EQ(BigEndian(bytes, body + 13, 3), 0xFFFB50u); // -1200
    EXPECT_EQ(BigEndian(bytes, body + 22, 3), 0x800000u);
    EXPECT_EQ(BigEndian(bytes, body + 31, 3), 0x800000u);
    EXPECT_EQ(BigEndian(bytes, body + 40, 3), 0x800000u); // no loop decay
    EXPECT_EQ(BigEndian(bytes, body + 51, 4), 1234u);
    EXPECT_EQ(bytes[body + 55], 2);
    EXPECT_EQ(BigEndian(bytes, body + 57, 4), 0u); // 0.0f dB

    // The blocks start on the word address P where loop begin + P is a multiple of 32.
    const uint32_t p = BigEndian(bytes, body + 18, 4);
    // The body header ends at byte 152 + 96 = 248, which is word 62. The first P from there that
    // fits is 91, as 5 + 91 = 96, so the blocks start at byte 364. The gap stays below 32 words,
    // as the bounds below require.
    EXPECT_EQ((5 + p) % 32, 0u);
    EXPECT_GE(p * 4, body + 96);
    EXPECT_LT(p * 4, body + 96 + 32 * 4);
    // Stored addresses count words from the start of the file: the fixture's relative positions
    // plus P.
    EXPECT_EQ(BigEndian(bytes, body + 27, 4), p + 3);
    EXPECT_EQ(BigEndian(bytes, body + 36, 4), p + 5);
    EXPECT_EQ(BigEndian(bytes, body + 45, 4), p + 9);
    EXPECT_EQ(BigEndian(bytes, p * 4, 4), 1u);
    EXPECT_EQ(BigEndian(bytes, p * 4 + 36, 4), 0x800020u);
    // Ten coded words end the file at 364 + 40 = 404 bytes, which makes the section length 404 -
    // 152 = 252.
    EXPECT_EQ(bytes.size(), p * 4 + 40);
    EXPECT_EQ(BigEndian(bytes, section + 8, 4), bytes.size() - body);
}

TEST_F(SampleFileStroke, RoundTripInEveryGeneration) {
    for (int format = 1; format <= 4; ++format) {
        for (ESubFormat sub : {kSubFormatA, kSubFormatB}) {
            const SCodec codec = Generation(format, sub);
            SStrokeFixture a(9), b(8);
            b.stroke.SetRootKey(48);
            b.stroke.EnableLoopDecay(true);
            b.stroke.SetLoopDecay(1.0);
            // Equal addresses mean no loop. They outweigh the flag: the fixture has called
            // EnableLoop(true), yet this stroke reads back as not looping.
            b.aux.m_loopBegin = b.aux.m_end; // not looping
            b.smp.m_channelCnt = 2;
            const auto bytes = StrokesPayload(codec, {&a, &b});
            const SRead read = ReadStroke(codec, bytes, 8);
            ASSERT_EQ(read.result, kSecRead) << format;
            EXPECT_EQ(read.stroke.m_id, 8);
            EXPECT_EQ(read.stroke.m_type, 1u);
            EXPECT_EQ(read.stroke.m_rootKey, 48);
            EXPECT_EQ(read.smp.m_sampleRate, 44100);
            EXPECT_EQ(read.smp.m_channelCnt, 2);
            EXPECT_EQ(read.smp.m_srcBitDepth, 0);
            EXPECT_FALSE(read.stroke.m_loop);
            EXPECT_TRUE(read.stroke.m_loopDecayEnabled);
            EXPECT_NEAR(read.stroke.m_loopDecay, 1.0, 1e-3) << format;
            EXPECT_NEAR(read.stroke.m_level, -0.0617, 1e-3) << format;
            // Generations 1 and 2 give back the magnitude of the peak, the later ones its sign as
            // well.
            EXPECT_EQ(read.aux.m_refPeak, format <= 2 ? 1200 : -1200) << format;
            EXPECT_EQ(read.aux.m_gainMantissa, 0x080000);
            EXPECT_EQ(read.aux.m_gainShift, 11);
            EXPECT_EQ(read.aux.m_secondStart - read.aux.m_start, 3);
            const bool attack = format == 4 || (format == 3 && sub == kSubFormatB);
            EXPECT_EQ(read.stroke.m_attackLen, attack ? 1234u : 0u) << format;
            // The stream stands at the first block of the stroke.
            const uint32_t alignment = format <= 2 ? 3 : 4;
            // Addresses count three-byte words in generations 1 and 2 and four-byte words later,
            // so they are scaled before being compared with a byte position.
            EXPECT_EQ(read.at, static_cast<uint32_t>(read.aux.m_start) * alignment);
            EXPECT_EQ(BigEndian(bytes, read.at, 4), 1u); // the coded bytes as appended
            const uint32_t granularity = format <= 2 ? 127 : 32;
            EXPECT_EQ(static_cast<uint32_t>(read.aux.m_loopBegin) % granularity, 0u) << format;

            const SRead first = ReadStroke(codec, bytes, 9);
            EXPECT_EQ(first.result, kSecRead);
            EXPECT_TRUE(first.stroke.m_loop);
            EXPECT_FALSE(first.stroke.m_loopDecayEnabled);
        }
    }
}

TEST_F(SampleFileStroke, BodyHeaderLengthsAndTrailingZeros) {
    const std::pair<SCodec, uint32_t> cases[] = {
        {Generation(1), 96}, {Generation(2), 60}, {Generation(3, kSubFormatA), 108}, {Generation(4), 108}};
    for (const auto& [codec, binOffset] : cases) {
        SStrokeFixture s(1);
        const CSectionStroke section(s.stroke, s.smp, s.aux, s.coded);
        EXPECT_EQ(section.GetStrokeBinOffset(codec), binOffset);
        // The offset counts from the start of the section and includes its header. Generation 1
        // thus has 96 - 9 = 87 body bytes before the blocks and generation 2 has 51.
        EXPECT_EQ(section.GetStrokeHdrSize(codec) + (codec.m_format <= 2 ? 9u : 12u), binOffset);
    }
    SStrokeFixture s(1);
    const auto bytes = StrokesPayload(Generation(3, kSubFormatA), {&s});
    const size_t body = 16 + 124 + 12;
    EXPECT_EQ(BigEndian(bytes, 16 + 124 + 4, 4), 10u);
    EXPECT_EQ(Slice(bytes, body + 86, 10), std::vector<uint8_t>(10, 0));
    EXPECT_EQ(bytes[body + 51], 0);
    EXPECT_EQ(BigEndian(bytes, body + 52, 4), 0u); // the level right after the zero byte

    const auto old = StrokesPayload(Generation(1), {&s});
    // The 36 zeros checked from offset 51 run up to 87, the end of generation 1's body header.
    // They are the bytes by which it is longer than generation 2's.
    const size_t oldBody = 9 + 27 + 9;
    EXPECT_EQ(BigEndian(old, oldBody + 13, 3), 1200u);
    EXPECT_EQ(Slice(old, oldBody + 51, 36), std::vector<uint8_t>(36, 0));
}

TEST_F(SampleFileStroke, GlobalNormalisationSetsTheGain) {
    SAuxStrokeInfo::s_isGlobalNormalize = true;
    SAuxStrokeInfo::s_globalPeak14 = -4096; // g = 8192 / 4096 = 2: m = 2^22, e = 2
    SStrokeFixture s(1);
    s.stroke.SetLevel(-6.0);
    const auto bytes = StrokesPayload(Generation(4), {&s});
    const size_t body = 16 + 124 + 12;
    // The mantissa carries the level: 2^22 x 525533 >> 23 = 262766. The doubling that comes from
    // the peak appears in the shift byte instead, which rises from 11 to 12.
    EXPECT_EQ(BigEndian(bytes, body + 9, 3), static_cast<uint32_t>((4194304LL * 525533) >> 23));
    EXPECT_EQ(bytes[body + 12], 12);

    SAuxStrokeInfo::s_globalPeak14 = 0; // nothing measured: the gain stays 1
    const auto unmeasured = StrokesPayload(Generation(4), {&s});
    EXPECT_EQ(unmeasured[body + 12], 11);
}

TEST_F(SampleFileStroke, LookupByIdAndFailures) {
    SStrokeFixture a(9), b(8), c(6);
    const auto bytes = StrokesPayload(Generation(4), {&a, &b, &c});
    // Id 7 falls between the stored 8 and 6, so a neighbour must not be taken for it. A file
    // without stroke sections gives a different code, kSecAbsent.
    EXPECT_EQ(ReadStroke(Generation(4), bytes, 7).result, kSecNoSuchStroke);
    EXPECT_EQ(ReadStroke(Generation(4), bytes, 6).result, kSecRead);
    EXPECT_EQ(ReadStroke(Generation(4), StrokesPayload(Generation(4), {}), 6).result, kSecAbsent);
    // The section carries version 11, while this codec writes version 10.
    EXPECT_EQ(ReadStroke(Generation(3, kSubFormatA), bytes, 6).result, kSecVersionNotAccepted);

    // Word addresses that leave the section are damage, as is a body too short for its header.
    auto moved = bytes;
    const size_t body = 16 + 124 + 12;
    // The high byte of the start address: the blocks would begin more than a billion words into
    // the file.
    moved[body + 18] = 0x40;
    EXPECT_EQ(ReadStroke(Generation(4), moved, 9).result, kSecSizeDiffers);
    auto shortened = bytes;
    // These are the low two bytes of the section length. It becomes 40, less than the 96 bytes of
    // the body header.
    shortened[16 + 124 + 10] = 0;
    shortened[16 + 124 + 11] = 40;
    EXPECT_EQ(ReadStroke(Generation(4), shortened, 9).result, kSecSizeDiffers);
}

TEST_F(SampleFileStroke, PlaybackRatesThatDoNotFitAreRefused) {
    SStrokeFixture s(1);
    EXPECT_EQ(CSectionStroke::S_GetPlaybackRate(44100, 100), 46722);
    s.smp.m_sampleRate = 96000;
    DOdiStreamMemory stream;
    EXPECT_THROW(
        try {
            CSectionStroke(s.stroke, s.smp, s.aux, s.coded).Write(Generation(4), kSharc_v4, stream);
        } catch (CSmpEncode::EException kind) {
            // EXPECT_THROW compares the type alone, so the kind is checked here. Without the
            // rethrow the macro would see no exception and fail.
            EXPECT_EQ(kind, CSmpEncode::kExRateTooHigh);
            throw;
        },
        CSmpEncode::EException);
    // The refusal comes before the first byte is written, so no partial section is left behind.
    EXPECT_EQ(stream.GetSize(), 0u);
    s.smp.m_sampleRate = 48000;
    // The rate field has two bytes and ends at 65535, so 48000 alone would fit but the detuned
    // rate does not. At -600 cents it is about 33941.
    s.stroke.SetDetune(600); // 48000 x 2^(1/2) = 67882
    EXPECT_THROW(CSectionStroke(s.stroke, s.smp, s.aux, s.coded).Write(Generation(4), kSharc_v4, stream),
                 CSmpEncode::EException);
    s.stroke.SetDetune(-600);
    EXPECT_NO_THROW(CSectionStroke(s.stroke, s.smp, s.aux, s.coded).Write(Generation(4), kSharc_v4, stream));
}

TEST_F(SampleFileStroke, OldGenerationsTellTheResolverTheRootKey) {
    // The resolver must exist and hold stroke 8 before the section is read, because the read
    // passes the root key 57 on to that pending entry.
    CDecodeLegacy::S_Create(Generation(2));
    CDecodeLegacy::S_Get()->Add(8, 90);
    SStrokeFixture s(8);
    s.stroke.SetRootKey(57);
    const auto bytes = StrokesPayload(Generation(2), {&s});
    ASSERT_EQ(ReadStroke(Generation(2), bytes, 8).result, kSecRead);
    EXPECT_EQ(CDecodeLegacy::S_Get()->GetPending()[0].GetRootKey(), 57u);
}

} // namespace
