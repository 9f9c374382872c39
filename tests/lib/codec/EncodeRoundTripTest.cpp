/*
 * Encodes synthetic strokes in memory, decodes the payload again and compares samples, positions
 * and section order, then drives the encoder alone to check its layout and its refusals. An encode
 * runs EncodeBegin with the instrument's attributes, EncodeStroke once for each stroke of the map,
 * then EncodeEnd, which writes the payload; decoded strokes are looked up by id. Positions in
 * streams count interleaved samples while the synthetic strokes give frames, so expected values
 * are multiplied by the channel count. Failures of EncodeStroke arrive as thrown
 * CSmpEncode::EException values, and the file-wide normalisation flag is state shared between
 * encodes.
 */
#include "CodecRoundTrip.h"
#include "SectionFixtures.h"

#include "lib/codec/SectionHeaders.h"
#include "lib/codec/vz1/SectionBase.h"
#include "lib/codec/vz1/StrokeLayout.h"

#include <gtest/gtest.h>

#include <string>

using namespace CodecTest;
using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;
using namespace Dufa::VeskSmp;

namespace {

struct SCodecCase {
    SCodec m_codec;
    const char* m_name;
};

// Both metrics appear twice, under different formats or subformats, so that a metric is not tied
// to one section layout. The first generation has a test of its own below.
std::vector<SCodecCase> EveryMetric() {
    return {{SCodec(kFormat3, kSubFormatB, kMetric32, 12), "32-bit"},
            {SCodec(kFormat4, kSubFormatA, kMetric32, 5), "32-bit per channel"},
            {SCodec(kFormat3, kSubFormatA, kMetric24, 12), "24-bit"},
            {SCodec(kFormat2, kSubFormatA, kMetric24, 3), "24-bit, second generation"}};
}

// Mono and stereo, with and without loop and second start; long enough to fill several blocks.
std::vector<SSynthStroke> MixedStrokes() {
    SSynthStroke plain{.m_id = 1, .m_channels = 1, .m_frames = 6000};
    SSynthStroke loopedStereo{.m_id = 2, .m_channels = 2, .m_frames = 9000, .m_loopBegin = 6000};
    SSynthStroke secondStartLoop{
        .m_id = 3, .m_channels = 1, .m_frames = 7000, .m_secondStart = 500, .m_loopBegin = 5000};
    SSynthStroke secondStartStereo{.m_id = 4, .m_channels = 2, .m_frames = 3000, .m_secondStart = 300};
    // The 30-frame loop is shorter than the shortest segment, 64 samples in the 32-bit metric and
    // 72 in the 24-bit one, so it has to be repeated; three turns, 90 frames, are the fewest that
    // reach either.
    SSynthStroke shortLoop{.m_id = 5, .m_channels = 1, .m_frames = 2030, .m_loopBegin = 2000};
    return {plain, loopedStereo, secondStartLoop, secondStartStereo, shortLoop};
}

std::vector<uint32_t> SectionTags(const std::vector<uint8_t>& bytes, EFormat format) {
    DOdiStreamMemory payload(bytes);
    CSectionIterator it(format, payload);
    // The iterator starts on the first section, so its tag is taken before Next; a loop on Next
    // alone would lose the file header.
    std::vector<uint32_t> tags{it.GetTag()};
    while (it.Next())
        tags.push_back(it.GetTag());
    return tags;
}

} // namespace

// Every stroke comes back as the integer samples the encoder read (after its shift to the target bit
// depth), with its second start, and with its loop where it was, repeated a whole number of times.
TEST(EncodeRoundTrip, StrokesDecodeBackToTheEncodedSamplesInEveryMetric) {
    for (const SCodecCase& c : EveryMetric()) {
        SSynthInstrument instrument(MixedStrokes());
        CRecordingProgress progress;
        SDecoded decoded = DecodePayload(EncodePayload(c.m_codec, instrument, progress));
        ASSERT_EQ(decoded.m_strokes.size(), instrument.m_synths.size()) << c.m_name;

        for (size_t i = 0; i < instrument.m_synths.size(); ++i) {
            const SSynthStroke& synth = instrument.m_synths[i];
            std::string const what = std::string(c.m_name) + ", stroke " + std::to_string(synth.m_id);
            const SDecodedStroke& stroke = decoded.m_strokes.at(synth.m_id);
            const CSmpStream& out = *stroke.m_stream;
            const int32_t ch = synth.m_channels;
            const int32_t end = synth.m_frames * ch;
            const bool loops = synth.m_loopBegin >= 0;

            EXPECT_EQ(stroke.m_attributes.m_id, synth.m_id) << what;
            EXPECT_EQ(stroke.m_attributes.m_loop, loops) << what;
            EXPECT_EQ(out.GetChannelCnt(), ch) << what;
            EXPECT_EQ(out.GetSecondStart(), synth.m_secondStart * ch) << what;
            if (loops) {
                // The loop may come back as several turns, so its end is only bounded from below
                // and its length must be a multiple. Stroke 2 loops over 18000 - 12000 = 6000
                // samples: its end may be 18000 or 24000, but not 20000.
                const int32_t loopLength = end - synth.m_loopBegin * ch;
                EXPECT_EQ(out.GetLoopBegin(), synth.m_loopBegin * ch) << what;
                EXPECT_GE(out.GetLoopEnd(), end) << what;
                EXPECT_EQ((out.GetLoopEnd() - out.GetLoopBegin()) % loopLength, 0) << what;
                // The encoder moves a loop five frames later and the decoder reports it five
                // frames earlier, so the data runs on past the reported loop end, by 10 samples in
                // stereo.
                EXPECT_EQ(static_cast<int32_t>(out.GetLength()), out.GetLoopEnd() + kLoopShiftFrames * ch)
                    << what;
            } else {
                // Without a loop, the loop begin reads back as the start of the last shortest
                // segment: 6000 - 64 = 5936 for stroke 1 in the 32-bit metric.
                EXPECT_EQ(out.GetLoopEnd(), end) << what;
                EXPECT_EQ(out.GetLoopBegin(), end - GetShortestSegment(GetEncodeMetric(c.m_codec), ch))
                    << what;
                EXPECT_EQ(static_cast<int32_t>(out.GetLength()), end) << what;
            }
            // A stroke too dense for 14 bits in some block is coded at 13 or 12.
            EXPECT_NE(CodedBitDepth(*instrument.m_bridges[i], out), 0) << what;
        }
    }
}

// A decoded stroke longer than a stream's first array is taken into one array of exactly its length.
TEST(EncodeRoundTrip, DecodedStrokeIsHeldInOneArrayOfItsLength) {
    const SSynthInstrument instrument(
        {{.m_id = 1, .m_channels = 2, .m_frames = 400000, .m_loopBegin = 300000}});
    CRecordingProgress progress;
    const SDecoded decoded =
        DecodePayload(EncodePayload(SCodec(kFormat4, kSubFormatA, kMetric32, 12), instrument, progress));
    const CSmpStreamMemory& stream = *decoded.m_strokes.at(1).m_stream;
    // More than 800000 is allowed because the loop shift adds 10 samples and a repeated loop adds
    // its turns. Capacity equal to length rules out the spare room a growing array would leave.
    EXPECT_GE(stream.GetLength(), 800000u);
    EXPECT_EQ(stream.GetCapacity(), stream.GetLength());
    EXPECT_EQ(CodedBitDepth(*instrument.m_bridges[0], stream), 14);
}

TEST(EncodeRoundTrip, PayloadHoldsItsSectionsInOrderWithStrokesInDescendingId) {
    // The ids are given out of order, so neither insertion order nor ascending order can pass for
    // the descending order expected.
    SSynthInstrument instrument({{.m_id = 3, .m_frames = 800}, {.m_id = 7, .m_frames = 900}, {.m_id = 5}});
    CRecordingProgress progress;
    const SCodec codec(kFormat4, kSubFormatA, kMetric32, 5);
    const std::vector<uint8_t> bytes = EncodePayload(codec, instrument, progress);

    EXPECT_EQ(SectionTags(bytes, kFormat4),
              (std::vector<uint32_t>{kTagVSMP, kTagCommon, kTagCategory, kTagMap, kTagStroke, kTagStroke,
                                     kTagStroke, kTagPreset, kTagMeta}));
    // The stroke sections' ids, in payload order.
    DOdiStreamMemory payload(bytes);
    // Next leaves the payload at the section's body, whose first four bytes are the stroke id.
    // Calling it before the first look skips only the file header.
    CSectionIterator it(kFormat4, payload);
    std::vector<uint32_t> ids;
    while (it.Next())
        if (it.GetTag() == kTagStroke)
            ids.push_back(payload.GetU32());
    EXPECT_EQ(ids, (std::vector<uint32_t>{7, 5, 3}));

    // File header with metric and revision, and the meta section that ends the payload.
    EXPECT_EQ(Slice(bytes, 0, 16),
              (std::vector<uint8_t>{0x56, 0x53, 0x4D, 0x50, 0, 0, 0, 0x28, 0, 0, 0, 4, 0, 2, 0, 5}));
    // The last 24 bytes are 14 fixed ones, four that hold the offset where this section itself
    // begins, size - 24, and six zeros.
    const size_t size = bytes.size();
    EXPECT_EQ(Slice(bytes, size - 24, 14),
              (std::vector<uint8_t>{0x6D, 0x65, 0x74, 0x61, 0, 0, 0, 1, 0, 0, 0, 0x0C, 0, 2}));
    EXPECT_EQ(BigEndian(bytes, size - 10, 4), size - 24);
    EXPECT_EQ(Slice(bytes, size - 6, 6), (std::vector<uint8_t>(6, 0)));

    const std::vector<std::string>& log = progress.m_log;
    const auto count = [&](const std::string& line) { return std::count(log.begin(), log.end(), line); };
    EXPECT_EQ(log.front(), "Build VSMP Section\n");
    EXPECT_EQ(count("Build Common Section\n"), 1);
    EXPECT_EQ(count("Build Category Section\n"), 1);
    EXPECT_EQ(count("Build Map Section\n"), 1);
    EXPECT_EQ(count("Build Preset Section\n"), 1);
    EXPECT_EQ(count("Build Stroke Section\n"), 3);
    // The log follows the order of building, not of the payload: a stroke line comes last here,
    // although the preset section lies behind the strokes in the file.
    EXPECT_EQ(log.back(), "Build Stroke Section\n");
    EXPECT_GT(progress.GetProducedBytes(), 0);
    EXPECT_GT(progress.GetConsumedBytes(), progress.GetProducedBytes());
}

// The first generation has no category section and carries its program after the preset.
TEST(EncodeRoundTrip, FirstGenerationOrderAndProgram) {
    SSynthInstrument instrument({{.m_id = 1, .m_frames = 700}});
    instrument.m_attributes.AddProgram().SetBinary(reinterpret_cast<const uint8_t*>("prog"), 4);
    CRecordingProgress progress;
    const std::vector<uint8_t> bytes =
        EncodePayload(SCodec(kFormat1, kSubFormatA, kMetric24, 0), instrument, progress);
    EXPECT_EQ(SectionTags(bytes, kFormat1),
              (std::vector<uint32_t>{kTagVZS, kTagCommon, kTagMap, kTagStroke, kTagPreset, kTagProgram}));
    const SDecoded decoded = DecodePayload(bytes);
    EXPECT_TRUE(decoded.m_attributes.HasProgram());
    // No loop, so neither shift nor repetition adds to the 700 samples.
    EXPECT_EQ(decoded.m_strokes.at(1).m_stream->GetLength(), 700u);
}

// A transcoded file keeps each stroke's own gain: the file-wide normalisation is off while its stroke
// sections are written, and on again afterwards.
TEST(EncodeRoundTrip, TranscodedFileIsWrittenWithoutGlobalNormalisation) {
    const SCodec codec(kFormat3, kSubFormatB, kMetric32, 12);
    // Both runs encode the same quiet stroke, so only the transcode mark can change its level.
    auto levelOf = [&](bool transcoded) {
        SSynthInstrument instrument({{.m_id = 1, .m_amplitude = 0.1}});
        if (transcoded)
            instrument.m_attributes.AddCommon().SetTranscodeInfo({436, 1616});
        CRecordingProgress progress;
        SDecoded const decoded = DecodePayload(EncodePayload(codec, instrument, progress));
        // The flag is static and outlives the encoder: left off, it would change the levels of
        // later encodes.
        EXPECT_TRUE(SAuxStrokeInfo::s_isGlobalNormalize.load());
        EXPECT_EQ(decoded.m_attributes.GetCommon().IsTranscoded(), transcoded);
        return decoded.m_strokes.at(1).m_attributes.m_level;
    };
    EXPECT_NE(levelOf(true), levelOf(false));
}

TEST(EncodePhase0, SegmentLayout) {
    struct SCase {
        const char* m_what;
        int32_t m_channels, m_frames, m_secondStart, m_loopBegin; // frames; loop begin -1: no loop
        const SMetric* m_metric;
        CEncode::SSegmentEnds m_expected; // interleaved samples
    };
    // A first segment below the shortest length grows to it, from 50 to 64 or 72. A loop moves by
    // five frames: in stereo 2000 becomes 2010 and 3200 becomes 3210. The 30-frame loop from 500
    // starts at 505 and is repeated to 90 samples, since 60 is still below 64, so it ends at 595.
    const SCase cases[] = {
        {"plain", 1, 200, 0, -1, &kSharc, {0, 200, 200}},
        {"short first segment is lengthened", 1, 50, 0, -1, &kSharc, {0, 64, 64}},
        {"looping stereo shifts by five frames", 2, 1600, 0, 1000, &kSharc, {0, 2010, 3210}},
        {"short loop repeats", 1, 530, 0, 500, &kSharc, {0, 505, 595}},
        {"24-bit shortest segment", 1, 50, 0, -1, &kFreescale, {0, 72, 72}},
        {"early second start without loop", 1, 40, 40, -1, &kSharc, {64, 64, 64}},
        {"second start", 2, 1000, 100, 700, &kSharc, {200, 1410, 2010}},
    };
    for (const SCase& c : cases) {
        CSmpStreamMemory stream;
        const int32_t end = c.m_frames * c.m_channels;
        // A stroke without a loop has its loop begin at its end; the flag passed to
        // EncodeStrokePhase0 says separately whether it loops.
        const int32_t loopBegin = c.m_loopBegin < 0 ? end : c.m_loopBegin * c.m_channels;
        Fill(stream, std::vector<int32_t>(static_cast<size_t>(end)),
             LoopedAttributes(c.m_channels, 16, loopBegin, end, c.m_secondStart * c.m_channels));
        CEncode::SSegmentEnds const ends =
            CEncode::EncodeStrokePhase0(*c.m_metric, stream, c.m_loopBegin >= 0);
        EXPECT_EQ(ends.m_secondStart, c.m_expected.m_secondStart) << c.m_what;
        EXPECT_EQ(ends.m_loopBegin, c.m_expected.m_loopBegin) << c.m_what;
        EXPECT_EQ(ends.m_end, c.m_expected.m_end) << c.m_what;
    }
}

TEST(EncodeStroke, FailuresRaiseTheirKinds) {
    const SCodec codec(kFormat3, kSubFormatB, kMetric32, 12);
    const SEncodeAttributes job = JobEncodeAttributes();
    SEncodeAttributes unscaled = job;
    unscaled.m_normalize = kNormalizeEncode_Off;
    SEncodeAttributes unscaledSixteen = unscaled;
    unscaledSixteen.m_reqTgtBitDepth = 16;
    struct SCase {
        const char* m_what;
        SSynthStroke m_spec;
        // The only id put in the map; the stroke's own id differs from it in just one case.
        int32_t m_idInMap;
        SEncodeAttributes m_encode;
        CSmpEncode::EException m_expected;
    };
    // A second start at 40 lies below the shortest segment of 64. With a loop this is refused,
    // while SegmentLayout shows the same start without a loop being moved to 64. The two loop
    // cases begin at 1200 of 1000 frames, and at 500 before a second start at 600.
    const SCase cases[] = {
        {"second start too close to the start",
         {.m_frames = 1000, .m_secondStart = 40, .m_loopBegin = 500},
         1,
         job,
         CSmpEncode::kExSecondStartTooClose},
        {"stroke not in the map", {.m_id = 9}, 1, job, CSmpEncode::kExStrokeNotInMap},
        {"loop beyond the stroke",
         {.m_frames = 1000, .m_loopBegin = 1200},
         1,
         job,
         CSmpEncode::kExInvalidLoop},
        {"loop before the second start",
         {.m_frames = 1000, .m_secondStart = 600, .m_loopBegin = 500},
         1,
         job,
         CSmpEncode::kExInvalidLoop},
        {"three channels", {.m_channels = 3, .m_frames = 1000}, 1, job, CSmpEncode::kExTooManyChannels},
        {"playback rate beyond its field", {.m_sampleRate = 96000}, 1, job, CSmpEncode::kExRateTooHigh},
        // Unscaled 16-bit noise near full scale never fits the coding density, down to the lowest depth.
        {"bandwidth too low",
         {.m_amplitude = 0, .m_noise = 0.9},
         1,
         unscaled,
         CSmpEncode::kExBandwidthTooLow},
        // A source no deeper than the next lower depth ends the attempts instead of retrying forever.
        {"source shallower than the fallback",
         {.m_amplitude = 0, .m_noise = 0.9, .m_srcBitDepth = 15},
         1,
         unscaledSixteen,
         CSmpEncode::kExBandwidthTooLow},
    };
    for (const SCase& c : cases) {
        SSynthInstrument instrument({c.m_spec});
        // Replaces the map built from the stroke, so that it holds just the id of the case. This
        // has to happen before EncodeBegin is given the attributes.
        instrument.m_attributes.AddMap() = SMapAttributes();
        instrument.m_attributes.AddMap().AddStroke(SMapAttributes::SStrokeParams(c.m_idInMap));
        CRecordingProgress progress;
        CEncode encoder(codec, c.m_encode, progress);
        encoder.EncodeBegin(instrument.m_attributes);
        // EXPECT_THROW would check only the type, which all these failures share, so the value is
        // caught and compared. EncodeBegin stays outside: a failure there is not the expected one.
        try {
            encoder.EncodeStroke(MakeStrokeAttributes(c.m_spec), *instrument.m_bridges[0]);
            ADD_FAILURE() << c.m_what << ": no failure";
        } catch (CSmpEncode::EException kind) {
            EXPECT_EQ(kind, c.m_expected) << c.m_what;
        }
    }
}

TEST(EncodeStroke, QuitAndRepeatedStrokeAreRefused) {
    const SCodec codec(kFormat4, kSubFormatA, kMetric32, 5);
    SSynthInstrument instrument({SSynthStroke{.m_id = 1}});
    CRecordingProgress progress;
    CEncode encoder(codec, JobEncodeAttributes(), progress);
    encoder.EncodeBegin(instrument.m_attributes);
    encoder.EncodeStroke(MakeStrokeAttributes(instrument.m_synths[0]), *instrument.m_bridges[0]);
    // A second encode of the same stroke would write the state the first one filled.
    EXPECT_THROW(encoder.EncodeStroke(MakeStrokeAttributes(instrument.m_synths[0]), *instrument.m_bridges[0]),
                 CSmpEncode::EException);

    SSynthInstrument other({SSynthStroke{.m_id = 1}});
    CRecordingProgress quitting;
    quitting.Quit();
    CEncode stopped(codec, JobEncodeAttributes(), quitting);
    // Quit was called beforehand, yet EncodeBegin is expected to go through; the request takes
    // effect in EncodeStroke, as kExCancelled.
    stopped.EncodeBegin(other.m_attributes);
    try {
        stopped.EncodeStroke(MakeStrokeAttributes(other.m_synths[0]), *other.m_bridges[0]);
        ADD_FAILURE() << "no failure";
    } catch (CSmpEncode::EException kind) {
        EXPECT_EQ(kind, CSmpEncode::kExCancelled);
    }
}

// A payload is only written once every stroke of the map was coded.
TEST(EncodeEnd, RefusesAPayloadWithAnUncodedStroke) {
    SSynthInstrument instrument({{.m_id = 1}, {.m_id = 2}});
    CRecordingProgress progress;
    CEncode encoder(SCodec(kFormat4, kSubFormatA, kMetric32, 5), JobEncodeAttributes(), progress);
    encoder.EncodeBegin(instrument.m_attributes);
    encoder.EncodeStroke(MakeStrokeAttributes(instrument.m_synths[0]), *instrument.m_bridges[0]);
    DOdiStreamMemory out;
    // Stroke 2 is in the map but was not coded. The kind of exception is left open, unlike in the
    // tests above.
    EXPECT_ANY_THROW(encoder.EncodeEnd(&out));
}
