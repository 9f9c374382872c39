/*
 * Builds small AIFF files byte by byte, opens them from memory or a scratch directory, and checks
 * the format fields, frame counts and samples that come back. Sample values mostly count upwards,
 * so one value shows which frame and channel it came from. Reads advance a shared frame position,
 * which is why tests seek back before reading the same frames in another form. Damaged input falls
 * into two groups: files refused outright, and files that open with just the whole frames present.
 */
#include "lib/foundation/riff/AIFFFile.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quarn::RIFF;
using CRiffFile = Quarn::RIFF::CFile;
using namespace AudioFixtures;

namespace {

std::unique_ptr<CAIFFFile> OpenAiff(const Bytes& bytes) {
    return std::make_unique<CAIFFFile>(Store(bytes), "memory.aif");
}

// The record takes 2 + 4 + 2 + 10 = 18 bytes, so the whole chunk is 26 bytes and needs no pad
// byte. Other tests rely on that size.
Bytes Comm(int channels, uint32_t frames, int bits, uint32_t rate = 44100) {
    return Chunk("COMM", CommRecord(channels, frames, bits, Rate80(rate)), true);
}

// Big-endian 16-bit samples counting up from first.
Bytes Ramp16BE(int samples, int first = 0) {
    // The cast wraps negative values into two's complement: -1000 becomes 0xFC18, stored as FC 18.
    Bytes out;
    for (int i = 0; i < samples; ++i)
        PutBE(out, static_cast<uint16_t>(first + i), 2);
    return out;
}

uint32_t Rate(const Bytes& extended) {
    return ConvertFloat(reinterpret_cast<const uint8_t*>(extended.data()));
}

} // namespace

TEST(AIFFFile, SampleRatesDecodeFromExtendedPrecision) {
    // The mantissa's top 32 bits are shifted right by 0x401E minus the exponent word. Here that is
    // 0x401E - 0x400E = 16, and 0xAC440000 >> 16 = 0xAC44 = 44100.
    EXPECT_EQ(Rate(Bytes("\x40\x0E\xAC\x44", 4) + Bytes(6, '\0')), 44100u);
    EXPECT_EQ(Rate(Bytes("\x40\x0E\xBB\x80", 4) + Bytes(6, '\0')), 48000u);
    EXPECT_EQ(Rate(Bytes("\x40\x0F\xBB\x80", 4) + Bytes(6, '\0')), 96000u);
    // The explicit length keeps the zero byte at the end of the literal, which a plain C string
    // would drop. The shift is 19, and 0xFA000000 >> 19 = 8000.
    EXPECT_EQ(Rate(Bytes("\x40\x0B\xFA\x00", 4) + Bytes(6, '\0')), 8000u);
    // A half goes up; the low mantissa bytes play no part.
    EXPECT_EQ(Rate(Bytes("\x40\x0E\xAC\x44\x80\x00\x00\x00\x00\x00", 10)), 44101u);
    EXPECT_EQ(Rate(Bytes("\x40\x0E\xAC\x44\x7F\xFF\xFF\xFF\xFF\xFF", 10)), 44100u);
    // Shifts of 33 or more give 0; a shift of 0 is the mantissa's top word.
    EXPECT_EQ(Rate(Bytes("\x40\xF0\xAC\x44", 4) + Bytes(6, '\0')), 0u);
    EXPECT_EQ(Rate(Bytes("\x40\x1E\x12\x34\x56\x78", 6) + Bytes(4, '\0')), 0x12345678u);
    EXPECT_EQ(Rate(Rate80(22050)), 22050u);
}

TEST(AIFFFile, StereoFileIsOpenedAndReadByFrame) {
    TestSupport::CScratchDir dir;
    const std::string path = dir / "tone.aif";
    // Frame f holds -1000 + 2f on the left and -999 + 2f on the right, so the last of the 2000
    // samples is 999.
    TestSupport::WriteFileBytes(path, Aiff(2, 1000, 16, 44100, Ramp16BE(2000, -1000)));
    CAIFFFile aiff(path, "rb");
    ASSERT_TRUE(aiff.IsOk());
    EXPECT_EQ(aiff.GetFileName(), path);
    EXPECT_EQ(aiff.GetSampleRate(), 44100u);
    EXPECT_EQ(aiff.GetChannelCnt(), 2);
    EXPECT_EQ(aiff.GetBitResolution(), 16);
    EXPECT_EQ(aiff.GetFrameByteSize(), 4);
    ASSERT_EQ(aiff.GetFrameCnt(), 1000);
    // Counts passed to the readers are frames, so the buffer needs frames times channels: 1000 *
    // 2.
    std::vector<int> samples(2000);
    EXPECT_EQ(aiff.ReadSamples(samples.data(), 1000), 1000);
    EXPECT_EQ(samples[0], -1000);
    EXPECT_EQ(samples[1999], 999);
    EXPECT_EQ(aiff.ReadSamples(samples.data(), 1000), 0);

    ASSERT_TRUE(aiff.SeekFrame(500));
    EXPECT_EQ(aiff.TellFrame(), 500);
    std::vector<float> right(500);
    // One flag per channel. Only the chosen channel is stored, packed together, so 500 frames fit
    // in 500 floats; frame 500 has 1 on the right.
    const bool rightOnly[2] = {false, true};
    ASSERT_EQ(aiff.ReadSamplesMask(right.data(), 500, rightOnly), 500);
    EXPECT_EQ(right[0], 1.0f / 32768.0f);
    // Each channel gets a pair, minimum then maximum: index 0 is the left minimum and index 3 the
    // right maximum.
    float minMax[4];
    ASSERT_TRUE(aiff.SeekFrame(0));
    ASSERT_EQ(aiff.ReadMinMax(minMax, 1000), 1000);
    EXPECT_EQ(minMax[0], -1000.0f / 32768.0f);
    EXPECT_EQ(minMax[3], 999.0f / 32768.0f);
}

TEST(AIFFFile, ChunksAreFoundInAnyOrder) {
    const Bytes sound = Ssnd(Ramp16BE(6));
    const Bytes layouts[] = {
        Form("AIFF", {sound, Comm(2, 3, 16)}),
        Form("AIFF",
             {Comm(2, 3, 16), Chunk("MARK", "odd", true), Chunk("INST", Bytes(20, 'i'), true), sound}),
        Form("AIFF", {Comm(2, 3, 16), sound, Comm(1, 1, 8), Ssnd("x")}),
    };
    // The last layout repeats both chunks with other values, and the same result is expected, so
    // the first of each kind must win.
    for (const Bytes& file : layouts) {
        auto aiff = OpenAiff(file);
        ASSERT_TRUE(aiff->IsOk());
        ASSERT_EQ(aiff->GetFrameCnt(), 3);
        int samples[6];
        ASSERT_EQ(aiff->ReadSamples(samples, 3), 3);
        EXPECT_EQ(samples[5], 5);
    }
}

TEST(AIFFFile, ForeignAndDamagedFilesAreRefused) {
    const Bytes sound = Ssnd(Ramp16BE(4));
    struct SCase {
        const char* what;
        Bytes file;
    };
    // Most cases break a single property of an otherwise readable file. The short common chunk
    // keeps 12 of its 18 bytes, which ends it inside the sample rate.
    const SCase cases[] = {
        {"compressed form type", Form("AIFC", {Comm(1, 4, 16), sound})},
        {"a RIFF file", Wave(1, 1, 44100, 16, Ramp16BE(4))},
        {"form of 2 GiB or more",
         ChunkWithLength("FORM", 0x80000000u, "AIFF" + Comm(1, 4, 16) + sound, true)},
        {"no sound chunk", Form("AIFF", {Comm(1, 4, 16)})},
        {"no common chunk", Form("AIFF", {sound})},
        {"no channels", Form("AIFF", {Comm(0, 4, 16), sound})},
        {"negative channels", Form("AIFF", {Comm(-2, 4, 16), sound})},
        {"frames smaller than a byte", Form("AIFF", {Comm(1, 4, 4), sound})},
        {"negative sample size", Form("AIFF", {Comm(2, 4, -16), sound})},
        {"short common chunk",
         Form("AIFF", {Chunk("COMM", CommRecord(1, 4, 16, Rate80(44100)).substr(0, 12), true), sound})},
        {"short sound chunk", Form("AIFF", {Comm(1, 4, 16), Chunk("SSND", "\0\0\0", true)})},
        {"empty", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto aiff = OpenAiff(c.file);
        EXPECT_FALSE(aiff->IsOk());
        int samples[8];
        float minMax[8];
        // A refused file must still answer calls: reads give 0 frames and seeks fail.
        EXPECT_EQ(aiff->ReadSamples(samples, 4), 0);
        EXPECT_EQ(aiff->ReadSamplesRaw(samples, 4), 0);
        EXPECT_EQ(aiff->ReadMinMax(minMax, 4), 0);
        EXPECT_FALSE(aiff->SeekFrame(1));
    }
    TestSupport::CScratchDir dir;
    CAIFFFile missing(dir / "missing.aif", "rb");
    EXPECT_FALSE(missing.IsOpened());
    EXPECT_FALSE(missing.IsOk());
}

TEST(AIFFFile, ReadsStayInsideTheSoundData) {
    // The common chunk claims 100 frames, the sound chunk holds 4; a chunk follows.
    auto aiff = OpenAiff(
        Form("AIFF", {Comm(1, 100, 16), Ssnd(Ramp16BE(4, 1)), Chunk("APPL", Bytes(64, '\x7F'), true)}));
    ASSERT_TRUE(aiff->IsOk());
    EXPECT_EQ(aiff->GetFrameCnt(), 4);
    // The filler value -7 shows whether a read stores anything beyond the frames it reports.
    std::vector<int> samples(100, -7);
    EXPECT_EQ(aiff->ReadSamples(samples.data(), 100), 4);
    EXPECT_EQ(samples[3], 4);
    EXPECT_EQ(samples[4], -7);
    aiff->SeekFrame(0);
    float minMax[2];
    EXPECT_EQ(aiff->ReadMinMax(minMax, 100), 4);
    // Reading on into the next chunk would bring in samples of 0x7F7F = 32639 and raise this
    // maximum.
    EXPECT_EQ(minMax[1], 4.0f / 32768.0f);
}

TEST(AIFFFile, AFileCutShortHoldsTheWholeFramesThatAreThere) {
    // The header claims 100 mono frames; the file ends after 20 of them (and part of the next).
    // The form, the common chunk and the sound chunk's header and fields take 54 bytes.
    for (size_t partial : {0u, 1u}) {
        SCOPED_TRACE(partial);
        Bytes cut = Aiff(1, 100, 16, 44100, Ramp16BE(100, 1));
        // The 54 bytes are 8 + 4 for the form, 26 for the common chunk and 8 + 8 for the sound
        // chunk. With partial at 1, 41 sound bytes remain, and the half frame is dropped.
        cut.resize(54 + 20 * 2 + partial);
        auto aiff = OpenAiff(cut);
        ASSERT_TRUE(aiff->IsOk());
        EXPECT_EQ(aiff->GetFrameCnt(), 20);
        std::vector<int> samples(100, -7);
        EXPECT_EQ(aiff->ReadSamples(samples.data(), 100), 20);
        EXPECT_EQ(samples[19], 20);
        EXPECT_EQ(samples[20], -7);
    }
    Bytes cut = Aiff(1, 100, 16, 44100, Ramp16BE(100, 1));
    cut.resize(54 + 1);
    auto empty = OpenAiff(cut);
    // Less than one frame of sound is still a valid file, just one with no frames.
    ASSERT_TRUE(empty->IsOk());
    EXPECT_EQ(empty->GetFrameCnt(), 0);
}

TEST(AIFFFile, CountsAndSizesThatWereNeverWrittenHoldTheWholeFramesThatAreThere) {
    // 20 mono frames and part of one more after the sound chunk's fields; a recorder
    // stopped before it wrote the frame count or the lengths.
    const Bytes frames = Ramp16BE(20, 1) + "\x01";
    const Bytes fields = BE(0, 4) + BE(0, 4);
    // Writes the sound chunk's header by hand so that each length can be wrong on its own, and
    // adds no pad byte after the odd data.
    const auto file = [&](uint32_t formLength, uint32_t commFrames, uint32_t ssndLength) {
        return ChunkWithLength(
            "FORM", formLength,
            "AIFF" + Comm(1, commFrames, 16) + "SSND" + BE(ssndLength, 4) + fields + frames, true, false);
    };
    // With true lengths, ssnd is 8 + 41 = 49 and form is 4 + 26 + 8 + 49 = 87.
    const uint32_t ssnd = static_cast<uint32_t>(fields.size() + frames.size());
    const uint32_t form = static_cast<uint32_t>(4 + Comm(1, 0, 16).size() + 8 + ssnd);
    struct SCase {
        const char* what;
        Bytes file;
    };
    // A form length of all ones is accepted here, although 0x80000000 is refused above: 0 and all
    // ones count as never filled in.
    const SCase cases[] = {
        {"frame count 0", file(form, 0, ssnd)},
        {"all ones", file(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)},
        {"all 0", file(0, 0, 0)},
        {"sound length 0", file(form, 20, 0)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto aiff = OpenAiff(c.file);
        ASSERT_TRUE(aiff->IsOk());
        EXPECT_EQ(aiff->GetFrameCnt(), 20);
        std::vector<int> samples(30, -7);
        EXPECT_EQ(aiff->ReadSamples(samples.data(), 30), 20);
        EXPECT_EQ(samples[19], 20);
        EXPECT_EQ(samples[20], -7);
    }
}

TEST(AIFFFile, SoundDataStartsAfterTheAnnouncedOffset) {
    // Six filler bytes stand between the fields and the samples. Reading them as sound would make
    // the first sample 0x5555 instead of 10.
    auto aiff = OpenAiff(Form("AIFF", {Comm(1, 3, 16), Ssnd(Ramp16BE(3, 10), 6)}));
    ASSERT_TRUE(aiff->IsOk());
    EXPECT_EQ(aiff->GetFrameCnt(), 3);
    int samples[3];
    ASSERT_EQ(aiff->ReadSamples(samples, 3), 3);
    EXPECT_EQ(samples[0], 10);
    EXPECT_EQ(samples[2], 12);
    // The position counts from the first real sample; with the filler included it would be 6.
    EXPECT_EQ(aiff->TellFrame(), 3);
}

TEST(AIFFFile, SignedSamplesOfEveryDepth) {
    struct SCase {
        int bits;
        Bytes sample;
        int asInt;
        float asFloat;
    };
    // Floats are the integer divided by 2 to the power of bits - 1, so the lowest value gives
    // exactly -1.0 and 127 in 8 bits gives 127/128.
    const SCase cases[] = {
        {8, "\x80", -128, -1.0f},
        {8, "\x7F", 127, 127.0f / 128.0f},
        {24, "\xFF\xFF\xFF", -1, -1.0f / 8388608.0f},
        {24, Bytes("\x80\x00\x00", 3), -8388608, -1.0f},
        {32, Bytes("\x40\x00\x00\x00", 4), 1073741824, 0.5f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.bits);
        auto aiff = OpenAiff(Aiff(1, 1, c.bits, 48000, c.sample));
        ASSERT_TRUE(aiff->IsOk());
        int asInt = 0;
        float asFloat = 0;
        ASSERT_EQ(aiff->ReadSamples(&asInt, 1), 1);
        aiff->SeekFrame(0);
        ASSERT_EQ(aiff->ReadSamples(&asFloat, 1), 1);
        EXPECT_EQ(asInt, c.asInt);
        EXPECT_EQ(asFloat, c.asFloat);
    }
    // A depth the converters refuse still reads raw whole frames.
    auto twelve = OpenAiff(Aiff(2, 2, 12, 48000, Bytes(6, 'x')));
    ASSERT_TRUE(twelve->IsOk());
    // Two 12-bit samples make 24 bits, so a frame is 3 bytes although a single sample is not a
    // whole number of bytes.
    EXPECT_EQ(twelve->GetFrameByteSize(), 3);
    int samples[4];
    EXPECT_EQ(twelve->ReadSamples(samples, 2), 0);
    char raw[6];
    // Both frames are still there, so the refused conversion above must not move the position.
    EXPECT_EQ(twelve->ReadSamplesRaw(raw, 2), 2);
}

TEST(AIFFFile, FormReadAgainRepeatsTheChunkSearch) {
    CRiffFile file(Store(Aiff(1, 4, 16, 8000, Ramp16BE(4, 3))));
    CAIFF aiff(&file);
    ASSERT_TRUE(aiff.IsValid());
    // The second pass has to find the chunks again wherever the first one left the file position.
    aiff.ReadFromMedia(&file);
    ASSERT_TRUE(aiff.IsValid());
    EXPECT_EQ(aiff.GetSampleRate(), 8000u);
    ASSERT_TRUE(aiff.SeekFrame(1));
    int samples[4];
    EXPECT_EQ(aiff.ReadSamples(samples, 4), 3);
    EXPECT_EQ(samples[0], 4);
}
