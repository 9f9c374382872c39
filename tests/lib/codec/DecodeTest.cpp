#include "CodecRoundTrip.h"
#include "SectionFixtures.h"

#include "lib/codec/CodecFactory.h"
#include "lib/codec/SectionHeaders.h"
#include "lib/codec/vz1/SectionBase.h"

#include <gtest/gtest.h>

using namespace CodecTest;
using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;
using namespace Dufa::VeskSmp;

namespace {

std::vector<uint8_t> SmallPayload(const SCodec& codec,
                                  const std::vector<SSynthStroke>& strokes = {{.m_frames = 400}}) {
    SSynthInstrument instrument(strokes);
    CRecordingProgress progress;
    return EncodePayload(codec, instrument, progress);
}

// The payload offset of the first stroke section's body.
uint32_t StrokeBody(const std::vector<uint8_t>& bytes, EFormat format) {
    DOdiStreamMemory payload(bytes);
    CSectionIterator it(format, payload);
    EXPECT_TRUE(it.Seek(kTagStroke));
    return it.GetBodyStart();
}

} // namespace

TEST(ProbeFormat, RecognisesEveryGenerationFromItsFirstSections) {
    struct SCase {
        SCodec m_written;
        SCodec m_probed;
    };
    const SCase cases[] = {
        {SCodec(kFormat4, kSubFormatA, kMetric32, 5), SCodec(kFormat4, kSubFormatA, kMetric32, 5)},
        {SCodec(kFormat3, kSubFormatA, kMetric24, 11), SCodec(kFormat3, kSubFormatA, kMetric24, 11)},
        {SCodec(kFormat3, kSubFormatB, kMetric32, 12), SCodec(kFormat3, kSubFormatB, kMetric32, 12)},
        // The old generations carry neither metric nor revision.
        {SCodec(kFormat2, kSubFormatA, kMetric24, 3), SCodec(kFormat2, kSubFormatA, kMetric24, 0)},
        {SCodec(kFormat1, kSubFormatA, kMetric24, 0), SCodec(kFormat1, kSubFormatA, kMetric24, 0)},
    };
    for (const SCase& c : cases) {
        DOdiStreamMemory payload(SmallPayload(c.m_written));
        payload.Seek(7);
        EXPECT_EQ(ProbeCodec(payload), c.m_probed) << c.m_written.m_format;
        EXPECT_EQ(payload.Tell(), 7u);
    }
}

TEST(ProbeFormat, RefusesWhatIsNoSampleFile) {
    std::vector<uint8_t> version35 = SmallPayload(SCodec(kFormat4, kSubFormatA, kMetric32, 5));
    version35[7] = 35;
    // A third-generation file header alone: without its map the variant is unknown.
    const std::vector<uint8_t> headerOnly{0x56, 0x53, 0x4D, 0x50, 0, 0, 0, 30, 0, 0, 0, 4, 0, 2, 0, 12};
    for (const std::vector<uint8_t>& bytes :
         {version35, headerOnly, std::vector<uint8_t>{}, std::vector<uint8_t>(64, 0xFF)}) {
        DOdiStreamMemory payload(bytes);
        SCodec codec(kFormat4, kSubFormatB, kMetric32, 9);
        EXPECT_FALSE(CDecode::ProbeFormat(payload, codec));
        EXPECT_EQ(codec, SCodec());
        EXPECT_EQ(ProbeCodec(payload), SCodec());
    }
}

TEST(CodecFactory, FormatsWithoutBlockCodingGetTheVoidCodec) {
    CRecordingProgress progress;
    for (EFormat format : {kFormatNone, EFormat(5)}) {
        const SCodec codec(format, kSubFormatA, kMetric32, 0);
        EXPECT_NE(dynamic_cast<Void::CEncode*>(CreateEncoder(codec, {}, progress).get()), nullptr);
        EXPECT_NE(dynamic_cast<Void::CDecode*>(CreateDecoder(codec, {}).get()), nullptr);
    }
    for (EFormat format : {kFormat1, kFormat4}) {
        const SCodec codec(format, kSubFormatA, kMetric24, 0);
        EXPECT_NE(dynamic_cast<VZ1::CEncode*>(CreateEncoder(codec, {}, progress).get()), nullptr);
        EXPECT_NE(dynamic_cast<VZ1::CDecode*>(CreateDecoder(codec, {}).get()), nullptr);
    }
}

// Positions come back where the coded data marks them, a looping stroke's loop 5 frames earlier. A loop
// that begins at the second start is coded from a full shortest segment after it, so the loop comes back
// rotated by that much, a whole number of loops long.
TEST(DecodeStroke, PositionsComeBackFromTheCodedData) {
    const SDecoded decoded = DecodePayload(SmallPayload(
        SCodec(kFormat4, kSubFormatA, kMetric32, 5),
        {{.m_id = 1, .m_channels = 2, .m_frames = 1200, .m_secondStart = 700, .m_loopBegin = 700},
         {.m_id = 2, .m_channels = 1, .m_frames = 1000, .m_secondStart = 1000}}));
    const CSmpStream& looped = *decoded.m_strokes.at(1).m_stream;
    EXPECT_EQ(looped.GetSecondStart(), 1400);
    EXPECT_EQ(looped.GetLoopBegin(), 1400 + 128 - 10);
    const int32_t loopLength = looped.GetLoopEnd() - looped.GetLoopBegin();
    EXPECT_GT(loopLength, 0);
    EXPECT_EQ(loopLength % 1000, 0); // the loop may be repeated to pad its coded words
    EXPECT_EQ(looped.GetSrcBitDepth(), 14);
    EXPECT_NE(looped.GetSrcPeak_True(), 0);

    // Second start and end coincide: both are read at the stop header.
    const CSmpStream& plain = *decoded.m_strokes.at(2).m_stream;
    EXPECT_EQ(plain.GetSecondStart(), 1000);
    EXPECT_EQ(plain.GetLoopEnd(), 1000);
    EXPECT_EQ(plain.GetLoopBegin(), 1000 - 64);
}

// Damaged coded data ends the stroke's decode with a failure at the end of its section: it never reads
// on past it or loops without end.
TEST(DecodeStroke, DamagedDataFails) {
    const SCodec codec(kFormat3, kSubFormatB, kMetric32, 12);
    const std::vector<uint8_t> good = SmallPayload(codec);
    const uint32_t body = StrokeBody(good, kFormat3);

    // Every block header and word after the stroke's first block zeroed: no stop header comes.
    std::vector<uint8_t> noStop = good;
    const uint32_t firstBlock = BigEndian(good, body + 18, 4) * 4;
    std::fill(noStop.begin() + firstBlock + 64, noStop.end(), 0);
    // Cut inside the coded data.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + firstBlock + 40);

    for (const std::vector<uint8_t>& bytes : {noStop, truncated}) {
        DOdiStreamMemory payload(bytes);
        CAttributes attributes;
        CDecode decoder(SDecodeAttributes{});
        decoder.DecodeBegin(payload, &attributes);
        SStrokeAttributes stroke;
        CSmpStreamMemory out;
        Util::DOdiStreamRef view(payload);
        EXPECT_THROW(decoder.DecodeStroke(1, view, &stroke, &out), CSmpDecode::EException);
    }
}

// Addresses that mark no position of the coded data leave the stroke consistent: it ends where its data
// ends, and its other positions lie within it.
TEST(DecodeStroke, UnmarkedEndIsTheEndOfTheData) {
    const SCodec codec(kFormat4, kSubFormatA, kMetric32, 5);
    std::vector<uint8_t> bytes = SmallPayload(codec, {{.m_frames = 400, .m_secondStart = 100}});
    const uint32_t body = StrokeBody(bytes, kFormat4);
    // Second start and end: the word after the first block header, inside the block's data.
    const uint32_t inside = BigEndian(bytes, body + 18, 4) + 1;
    for (uint32_t field : {27u, 45u})
        for (int i = 0; i < 4; ++i)
            bytes[body + field + i] = static_cast<uint8_t>(inside >> (24 - 8 * i));
    const SDecoded decoded = DecodePayload(bytes);
    const CSmpStream& out = *decoded.m_strokes.at(1).m_stream;
    // Loop begin and end addresses now differ, so the stroke reads back as looping, 5 frames earlier.
    EXPECT_TRUE(decoded.m_strokes.at(1).m_attributes.m_loop);
    EXPECT_EQ(out.GetLoopEnd(), 400 - 5);
    EXPECT_LE(out.GetSecondStart(), out.GetLoopEnd());
    EXPECT_LE(out.GetLoopBegin(), out.GetLoopEnd());
}

TEST(DecodeBegin, UnknownFilesAndStrokesFail) {
    CDecode decoder(SDecodeAttributes{});
    CAttributes attributes;
    DOdiStreamMemory garbage(std::vector<uint8_t>(100, 0x5A));
    EXPECT_THROW(decoder.DecodeBegin(garbage, &attributes), CSmpDecode::EException);

    DOdiStreamMemory payload(SmallPayload(SCodec(kFormat4, kSubFormatA, kMetric32, 5)));
    CDecode known(SDecodeAttributes{});
    known.DecodeBegin(payload, &attributes);
    SStrokeAttributes stroke;
    CSmpStreamMemory out;
    try {
        known.DecodeStroke(99, payload, &stroke, &out);
        ADD_FAILURE() << "no failure";
    } catch (CSmpDecode::EException kind) {
        EXPECT_EQ(kind, CSmpDecode::kExDecodeFailed);
    }
}
