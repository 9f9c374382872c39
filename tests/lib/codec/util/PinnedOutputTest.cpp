// Whole sample files pinned by checksum: every format generation, a few stroke layouts, written by the
// encode job on its workers and by the encoder on one thread, and decoded back by the decode job. The bytes
// of a file and the samples read back must stay exactly these, however the codec arranges its memory.
#include "JobSupport.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace CodecTest;
using namespace Quarn::Codec;
using namespace Quarn::Codec::Util;
using namespace Dufa::VeskSmp;

namespace {

uint64_t Fnv1a(const uint8_t* bytes, size_t count, uint64_t hash = 0xcbf29ce484222325ull) {
    for (size_t i = 0; i < count; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string Checksum(const std::string& bytes) {
    return Hex(Fnv1a(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::string Checksum(const std::vector<uint8_t>& bytes) {
    return Hex(Fnv1a(bytes.data(), bytes.size()));
}

// The samples and segment positions of every stroke, in stroke order.
std::string Checksum(const std::vector<const CSmpStream*>& strokes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const CSmpStream* stroke : strokes) {
        const std::vector<int32_t> samples = Samples(*stroke);
        hash =
            Fnv1a(reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(int32_t), hash);
        const SSmpAttributes& a = stroke->GetAttributes();
        const int32_t fields[] = {a.m_sampleRate, a.m_channelCnt, a.m_srcBitDepth, a.m_secondStart,
                                  a.m_loopBegin,  a.m_loopEnd,    a.m_srcPeakRef,  a.m_srcPeakTrue};
        hash = Fnv1a(reinterpret_cast<const uint8_t*>(fields), sizeof fields, hash);
    }
    return Hex(hash);
}

struct SPinned {
    const char* m_name;
    SCodec m_codec;
    std::vector<SSynthStroke> m_strokes;
    std::string m_file;    // the whole container
    std::string m_decoded; // the strokes read back
};

// One short mono stroke (one worker), and several strokes of every shape (several workers): stereo
// looping, a second start, 24-bit sources, and strokes longer than every buffer's first size.
std::vector<SSynthStroke> OneStroke() {
    return {{.m_id = 1, .m_frames = 6000}};
}

std::vector<SSynthStroke> SeveralStrokes() {
    return {{.m_id = 1, .m_frames = 3000},
            {.m_id = 2, .m_channels = 2, .m_frames = 300000, .m_loopBegin = 250000, .m_srcBitDepth = 24},
            {.m_id = 3, .m_frames = 50000, .m_secondStart = 600, .m_loopBegin = 40000},
            {.m_id = 5, .m_channels = 2, .m_frames = 20000, .m_noise = 0.01, .m_srcBitDepth = 24}};
}

const SCodec kGeneration1(kFormat1, kSubFormatA, kMetric24, 0);
const SCodec kGeneration2(kFormat2, kSubFormatA, kMetric24, 0);
const SCodec kGeneration3a(kFormat3, kSubFormatA, kMetric32, 12);
const SCodec kGeneration3b(kFormat3, kSubFormatB, kMetric32, 12);
const SCodec kGeneration3Freescale(kFormat3, kSubFormatA, kMetric24, 12);

const std::vector<SPinned>& Pinned() {
    static const std::vector<SPinned> pinned = {
        {"gen1_one", kGeneration1, OneStroke(), "2a813e47be3555ef", "017c8449ab67eedc"},
        {"gen1_several", kGeneration1, SeveralStrokes(), "c7a31968136e730c", "62a942e710234574"},
        {"gen2_one", kGeneration2, OneStroke(), "76c2d1e26fa04f42", "017c8449ab67eedc"},
        {"gen2_several", kGeneration2, SeveralStrokes(), "25fa3c1a04f14100", "62a942e710234574"},
        {"gen3a_one", kGeneration3a, OneStroke(), "511340cf5d96415e", "d7711aaedacc0e04"},
        {"gen3a_several", kGeneration3a, SeveralStrokes(), "da2079a8c17f425a", "f0e8726e5a9cc1b2"},
        {"gen3b_several", kGeneration3b, SeveralStrokes(), "0c86c7ca692e6e2a", "f0e8726e5a9cc1b2"},
        {"gen3_freescale_several", kGeneration3Freescale, SeveralStrokes(), "207303d3edf8cf54",
         "62a942e710234574"},
        {"gen4_one", kGeneration4, OneStroke(), "0d9b1510b1d0b7a6", "d7711aaedacc0e04"},
        {"gen4_several", kGeneration4, SeveralStrokes(), "89490fbafc9d50da", "37dd0223e470d38c"},
    };
    return pinned;
}

class PinnedOutput : public testing::TestWithParam<SPinned> {};

TEST_P(PinnedOutput, FilesAndDecodedStrokesKeepTheirBytes) {
    const SPinned& pinned = GetParam();
    TestSupport::CScratchDir dir;
    const wxString path = dir / "Pinned.vsmp";
    SSynthInstrument instrument(pinned.m_strokes);

    SEncodeOutcome encode;
    Encode(instrument, path, encode, pinned.m_codec);
    ASSERT_EQ(encode.m_answer, kResultSuccess);
    ASSERT_EQ(encode.m_recorder.m_encodeResults, std::vector<EResult>{kResultSuccess});
    const std::string file = TestSupport::ReadFileBytes(path.ToStdString());
    EXPECT_EQ(Checksum(file), pinned.m_file);

    // The encoder on one thread writes the payload the workers wrote.
    CRecordingProgress progress;
    const std::vector<uint8_t> payload = EncodePayload(pinned.m_codec, instrument, progress);
    std::vector<uint8_t> written;
    ASSERT_TRUE(DOdiInputVeskFile(path).ReadPayload(written));
    EXPECT_EQ(Checksum(payload), Checksum(written));

    SDecodeOutcome decode;
    Decode(path, decode);
    ASSERT_EQ(decode.m_answer, kResultSuccess);
    ASSERT_EQ(decode.m_recorder.m_decodeResults, std::vector<EResult>{kResultSuccess});
    std::vector<const CSmpStream*> strokes;
    for (const auto& stroke : decode.m_strokes)
        strokes.push_back(stroke->GetStream());
    EXPECT_EQ(Checksum(strokes), pinned.m_decoded);

    // The decoder on one thread gives the same strokes.
    const SDecoded single = DecodePayload(payload);
    std::vector<const CSmpStream*> singleStrokes;
    for (const auto& entry : decode.m_strokes)
        singleStrokes.push_back(single.m_strokes.at(entry->GetAttributes()->m_id).m_stream.get());
    EXPECT_EQ(Checksum(singleStrokes), pinned.m_decoded);
}

INSTANTIATE_TEST_SUITE_P(Generations, PinnedOutput, testing::ValuesIn(Pinned()),
                         [](const testing::TestParamInfo<SPinned>& info) { return info.param.m_name; });

} // namespace
