/*
 * Exercises wave files from both ends: takes written to a scratch directory and read back, and
 * files assembled byte by byte to hold damage or unusual layouts. Writing is checked through the
 * bytes on disk as well as through a second reader. Reading covers the chunk search, frame counts,
 * seeking, conversion, channel masks and min/max scans. Reads and scans advance one frame position
 * per object, so a test that wants the same frames again must seek first.
 */
#include "lib/foundation/riff/WaveFile.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Quarn::RIFF;
using CRiffFile = Quarn::RIFF::CFile;
using namespace AudioFixtures;

namespace {

// A file that cannot be used still yields an object; the outcome has to be asked for through IsOk,
// GetResult and GetErrorString.
std::unique_ptr<CWaveFile> OpenWave(const Bytes& bytes) {
    return std::make_unique<CWaveFile>(Store(bytes), "memory.wav");
}

// n frames of 16-bit stereo whose samples count up from first.
Bytes Ramp16(int frames, int channels = 2, int first = 0) {
    Bytes out;
    // Counting runs across the channels, so a value reveals its position: frame f, channel c holds
    // first + f * channels + c. In stereo, channel 1 of frame 249 is 499.
    for (int i = 0; i < frames * channels; ++i)
        PutLE(out, static_cast<uint16_t>(first + i), 2);
    return out;
}

} // namespace

TEST(WaveFile, EveryFormatChannelCountAndRateIsWrittenAndReadBack) {
    struct SFormat {
        EFormatCode code;
        int bytes;
    };
    const SFormat formats[] = {{FormatCode_kPCM, 1},        {FormatCode_kPCM, 2},
                               {FormatCode_kPCM, 3},        {FormatCode_kPCM, 4},
                               {FormatCode_kIEEE_FLOAT, 4}, {FormatCode_kIEEE_FLOAT, 8}};
    const int frames = 300;
    TestSupport::CScratchDir dir;
    for (const SFormat& format : formats) {
        for (int channels : {1, 2}) {
            for (unsigned rate : {44100u, 48000u, 96000u}) {
                SCOPED_TRACE(::testing::Message() << "code " << format.code << " bytes " << format.bytes
                                                  << " channels " << channels << " rate " << rate);
                std::vector<double> written(size_t(frames * channels));
                // The 0.9 amplitude stays clear of clipping, which would break the comparison with
                // the step size. The alternating sign sets neighbouring samples apart, so swapped
                // channels would be noticed.
                for (size_t i = 0; i < written.size(); ++i)
                    written[i] = 0.9 * std::sin(0.05 * double(i)) * (i % 2 ? -1 : 1);
                const std::string path = dir / "take.wav";
                {
                    // The path is the same in each round, so opening for writing must discard the
                    // previous take; otherwise the frame count below would not be 300.
                    CWaveFile take(path, channels, format.bytes, rate, format.code);
                    ASSERT_TRUE(take.IsOk());
                    // Writing returns bytes although it is asked for frames: 150 frames of 24-bit
                    // stereo give 900. The second call continues after the first, and its source
                    // pointer moves by samples, hence the factor of channels.
                    EXPECT_EQ(take.WriteSamples(written.data(), frames / 2),
                              frames / 2 * channels * format.bytes);
                    EXPECT_EQ(take.WriteSamples(written.data() + frames / 2 * channels, frames - frames / 2),
                              (frames - frames / 2) * channels * format.bytes);
                }
                CWaveFile wave(path, "rb");
                ASSERT_TRUE(wave.IsOk());
                EXPECT_EQ(wave.GetResult(), 0);
                // "Unknown" is the text of a reader without an error, so an empty string is no
                // test for success; use IsOk or GetResult.
                EXPECT_EQ(wave.GetErrorString(), "Unknown");
                EXPECT_EQ(wave.GetFileName(), path);
                EXPECT_EQ(wave.GetFormatCode(), format.code);
                EXPECT_EQ(wave.GetChannelCnt(), channels);
                EXPECT_EQ(wave.GetSampleRate(), rate);
                EXPECT_EQ(wave.GetBitResolution(), format.bytes * 8);
                EXPECT_EQ(wave.GetFrameByteSize(), format.bytes * channels);
                ASSERT_EQ(wave.GetFrameCnt(), frames);

                const bool isFloat = format.code == FormatCode_kIEEE_FLOAT;
                const double step = isFloat ? 1e-7 : std::ldexp(1.0, 1 - format.bytes * 8);
                std::vector<double> asDouble(written.size());
                // Asks for 310 frames with room for 300. The read must stop at the end of the data
                // and return frames, not bytes, or it would run past the buffer.
                ASSERT_EQ(wave.ReadSamples(asDouble.data(), frames + 10), frames);
                EXPECT_EQ(wave.ReadSamples(asDouble.data(), 1), 0);
                for (size_t i = 0; i < written.size(); ++i)
                    ASSERT_NEAR(asDouble[i], written[i], step) << "sample " << i;

                // Integers are the stored values: the PCM width's own scale, 32-bit full scale for floats.
                const double fullScale = std::ldexp(1.0, isFloat ? 31 : format.bytes * 8 - 1);
                std::vector<int> asInt(written.size());
                // The reads above left the position at the end, so without this seek nothing would
                // be read.
                ASSERT_TRUE(wave.SeekFrame(0));
                ASSERT_EQ(wave.ReadSamples(asInt.data(), frames), frames);
                // Scaling back is exact for PCM because the divisor was a power of two: a stored
                // 16-bit 16384 reads as 0.5, and 0.5 * 32768 is 16384 again. For floats the cast
                // truncates toward zero.
                for (size_t i = 0; i < written.size(); ++i)
                    ASSERT_EQ(asInt[i], static_cast<int>(asDouble[i] * fullScale)) << "sample " << i;

                // From the middle, one channel only, as floats.
                std::vector<float> asFloat(written.size());
                ASSERT_TRUE(wave.SeekFrame(100));
                EXPECT_EQ(wave.TellFrame(), 100);
                // One array serves both layouts: mono uses just the first entry, which is then
                // true, and stereo gets {false, true}. Either way the last channel is selected.
                const bool lastOnly[2] = {channels == 1, true};
                // Selected samples are packed without gaps, so 50 frames fill 50 floats. The
                // position still advances by whole frames, to 150, however many channels the mask
                // picks.
                ASSERT_EQ(wave.ReadSamplesMask(asFloat.data(), 50, lastOnly), 50);
                EXPECT_EQ(wave.TellFrame(), 150);
                for (int i = 0; i < 50; ++i)
                    ASSERT_EQ(asFloat[size_t(i)],
                              static_cast<float>(asDouble[size_t((100 + i) * channels + channels - 1)]));
            }
        }
    }
}

// The sizes in the header have to be brought up to date on disk by each write, not just when the
// take is closed, because the file is read here while take is still open.
TEST(WaveFile, TakeIsAValidFileAfterEveryAppend) {
    TestSupport::CScratchDir dir;
    const std::string path = dir / "take.wav";
    CWaveFile take(path, 2, 3, 48000, FormatCode_kPCM);
    ASSERT_TRUE(take.IsOk());
    // A fresh take reports an empty string, unlike a reader without an error, which reports
    // "Unknown".
    EXPECT_EQ(take.GetErrorString(), "");

    // The constructor alone must already produce the complete 44-byte header: 12 for the form, 24
    // for the format chunk and 8 for the data chunk's header.
    const Bytes header = Riff("WAVE", {Chunk("fmt ", FmtRecord(1, 2, 48000, 24)), Chunk("data", "")});
    EXPECT_EQ(TestSupport::ReadFileBytes(path), header);
    // Offset 28 holds the bytes per second: 48000 frames of 2 channels at 3 bytes each.
    EXPECT_EQ(LE32At(header, 28), 288000u);

    Bytes frames;
    // Values past 255 keep only their low eight bits; the pattern just has to vary from byte to
    // byte.
    for (int i = 0; i < 60; ++i)
        frames += static_cast<char>(i * 7);
    EXPECT_EQ(take.WriteSamplesRaw(frames.data(), 10), 60);
    std::string disk = TestSupport::ReadFileBytes(path);
    // 44 bytes of header plus 10 frames of 6 bytes. The form length at offset 4 leaves out its own
    // 8-byte header, giving 96, and the data length at offset 40 is 60.
    ASSERT_EQ(disk.size(), 104u);
    EXPECT_EQ(LE32At(disk, 4), 96u);
    EXPECT_EQ(LE32At(disk, 40), 60u);

    Bytes all = frames;
    // Blocks of 1, 2 and 3 frames, each filled with its own letter, bring the take from 10 to 11,
    // 13 and 16 frames. A block written to the wrong place would show in the comparison with all.
    for (int block = 1; block <= 3; ++block) {
        Bytes more(size_t(6 * block), char('a' + block));
        ASSERT_EQ(take.WriteSamplesRaw(more.data(), block), 6 * block);
        all += more;
        EXPECT_EQ(take.GetFrameCnt(), static_cast<int>(all.size() / 6));
        // A second reader sees the whole take so far, while it is still being written.
        CWaveFile reader(path, "rb");
        ASSERT_TRUE(reader.IsOk());
        ASSERT_EQ(reader.GetFrameCnt(), static_cast<int>(all.size() / 6));
        Bytes read(all.size(), '\0');
        // A raw read returns frames, whereas a raw write returns bytes. The buffer holds just the
        // take, so the request for 1000 frames relies on the read stopping at the end.
        EXPECT_EQ(reader.ReadSamplesRaw(read.data(), 1000), reader.GetFrameCnt());
        EXPECT_EQ(read, all);
    }
}

// Having no frames is a valid state: IsOk is true and the count is 0, so code that needs audio
// must check the count too.
TEST(WaveFile, TakeClosedWithoutFramesIsAnEmptyWaveFile) {
    TestSupport::CScratchDir dir;
    const std::string path = dir / "empty.wav";
    { CWaveFile take(path, 1, 2, 44100, FormatCode_kPCM); }
    const std::string disk = TestSupport::ReadFileBytes(path);
    ASSERT_EQ(disk.size(), 44u);
    EXPECT_EQ(LE32At(disk, 40), 0u);
    CWaveFile reader(path, "rb");
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(reader.GetFrameCnt(), 0);

    // The folders do not exist, so opening fails with result 1. Writing to such an object is
    // allowed and returns 0.
    CWaveFile nowhere(dir / "no/such/folder/take.wav", 1, 2, 44100, FormatCode_kPCM);
    EXPECT_FALSE(nowhere.IsOk());
    EXPECT_EQ(nowhere.GetResult(), 1);
    EXPECT_EQ(nowhere.WriteSamplesRaw("ab", 1), 0);
}

TEST(WaveFile, DamagedOrForeignFilesAreRefusedWithTheirMessage) {
    const Bytes fmt = Chunk("fmt ", FmtRecord(1, 2, 44100, 16));
    const Bytes data = Chunk("data", Ramp16(4));
    // The 16-byte record grows to the 40 bytes of an extensible format chunk. Its size is
    // therefore plausible, and the refusal comes from the format code.
    Bytes extensible = FmtRecord(0xFFFE, 2, 44100, 16) + Bytes(24, '\0');
    struct SCase {
        const char* what;
        Bytes file;
        // 0 means usable, 1 that the file could not be opened, and 2 that it was opened but does
        // not hold a usable wave.
        int result;
        // The form message quotes only the form type, not the outer id. That is why a RIFX file is
        // refused with 'WAVE' as both the expected and the actual type, and why a file too short
        // to have a type shows four blanks.
        const char* message;
    };
    const SCase cases[] = {
        {"usable", Riff("WAVE", {fmt, data}), 0, "Unknown"},
        {"not a wave form", Riff("AVI ", {fmt, data}), 2,
         "Format is not supported. Expected 'WAVE', got 'AVI '."},
        {"big-endian RIFX", Riff("WAVE", {fmt, data}, "RIFX"), 2,
         "Format is not supported. Expected 'WAVE', got 'WAVE'."},
        {"an AIFF file", Aiff(1, 1, 16, 44100, "ab"), 2,
         "Format is not supported. Expected 'WAVE', got 'AIFF'."},
        {"too short for a form", "RIFF", 2, "Format is not supported. Expected 'WAVE', got '    '."},
        {"no data chunk", Riff("WAVE", {fmt}), 2, "Did not find both kIdFmt and kIdData chunks."},
        {"no format chunk", Riff("WAVE", {data}), 2, "Did not find both kIdFmt and kIdData chunks."},
        {"form of 2 GiB or more", ChunkWithLength("RIFF", 0x80000000u, "WAVE" + fmt + data, false), 2,
         "Did not find both kIdFmt and kIdData chunks."},
        {"extensible format", Riff("WAVE", {Chunk("fmt ", extensible), data}), 2,
         "Audio format was not FormatCode_kPCM or FormatCode_kIEEE_FLOAT which is required."},
        {"block align 0", Riff("WAVE", {Chunk("fmt ", FmtRecord(1, 2, 44100, 16, 0)), data}), 2,
         "The kIdFmt chunk has a block align of 0."},
        {"short format chunk", Riff("WAVE", {Chunk("fmt ", FmtRecord(1, 2, 44100, 16).substr(0, 14)), data}),
         2, "The kIdFmt chunk is shorter than its 16-byte record."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto wave = OpenWave(c.file);
        EXPECT_EQ(wave->GetResult(), c.result);
        EXPECT_EQ(wave->GetErrorString(), c.message);
        EXPECT_EQ(wave->IsOk(), c.result == 0);
        int samples[8] = {};
        // A refused file must be harmless to read from: the call returns 0 frames, even in cases
        // where a data chunk is present.
        EXPECT_EQ(wave->ReadSamples(samples, 4), c.result == 0 ? 4 : 0);
    }

    TestSupport::CScratchDir dir;
    CWaveFile missing(dir / "missing.wav", "rb");
    EXPECT_FALSE(missing.IsOk());
    EXPECT_EQ(missing.GetResult(), 1);
    // Only the fixed 21-character prefix is compared. The text after it gives the reason and may
    // differ between systems, so it just has to be there.
    EXPECT_EQ(missing.GetErrorString().substr(0, 21), "Could not open file: ");
    EXPECT_GT(missing.GetErrorString().size(), 21u);
}

TEST(WaveFile, ChunksAreFoundInAnyOrderAndTheFirstOfEachCounts) {
    const Bytes fmt = Chunk("fmt ", FmtRecord(1, 2, 44100, 16));
    const Bytes list = Riff("INFO", {Chunk("ISFT", "tool")}, "LIST");
    // The three bytes of JUNK are followed by a pad byte in RIFF, which the search must skip to
    // land on the data chunk. In the second layout the data comes before the format, so frames
    // cannot be counted until both are found. In the third, taking the later duplicates would give
    // 8000 Hz and other samples.
    const Bytes layouts[] = {
        Riff("WAVE", {list, fmt, Chunk("JUNK", "odd"), Chunk("data", Ramp16(3))}),
        Riff("WAVE", {Chunk("data", Ramp16(3)), fmt}),
        Riff("WAVE", {fmt, Chunk("data", Ramp16(3)), Chunk("data", Ramp16(5, 2, 100)),
                      Chunk("fmt ", FmtRecord(1, 1, 8000, 8))}),
    };
    for (const Bytes& file : layouts) {
        auto wave = OpenWave(file);
        ASSERT_TRUE(wave->IsOk());
        EXPECT_EQ(wave->GetSampleRate(), 44100u);
        ASSERT_EQ(wave->GetFrameCnt(), 3);
        int samples[6];
        ASSERT_EQ(wave->ReadSamples(samples, 3), 3);
        // The last sample of the third frame; the second data chunk starts at 100, so its values
        // could not be mistaken for these.
        EXPECT_EQ(samples[5], 5);
    }
}

TEST(WaveFile, FramesEndAtTheDataAndTheFile) {
    // 1001 bytes with block align 4: 250 frames, the last byte is never read.
    auto wave =
        OpenWave(Riff("WAVE", {Chunk("fmt ", FmtRecord(1, 2, 44100, 16)), Chunk("data", Ramp16(250) + "Z")}));
    ASSERT_EQ(wave->GetFrameCnt(), 250);
    std::vector<int> samples(1000);
    // Only the last frame is left, so 100 requested frames yield one, holding samples 498 and 499.
    ASSERT_TRUE(wave->SeekFrame(249));
    EXPECT_EQ(wave->ReadSamples(samples.data(), 100), 1);
    EXPECT_EQ(samples[1], 499);
    EXPECT_EQ(wave->ReadSamples(samples.data(), 100), 0);
    EXPECT_EQ(wave->ReadSamplesRaw(samples.data(), 100), 0);
    // Seeking past the end succeeds and the next read returns 0; a negative frame is refused. The
    // result of SeekFrame therefore does not say whether anything can be read there.
    EXPECT_TRUE(wave->SeekFrame(1000));
    EXPECT_EQ(wave->ReadSamples(samples.data(), 100), 0);
    EXPECT_FALSE(wave->SeekFrame(-1));
}

TEST(WaveFile, AFileCutShortHoldsTheWholeFramesThatAreThere) {
    // The header claims 100 stereo frames; the file ends after 25 of them (and part of the next).
    for (size_t partial : {0u, 1u, 3u}) {
        SCOPED_TRACE(partial);
        Bytes cut = Wave(1, 2, 44100, 16, Ramp16(100));
        // 44 header bytes, 25 frames of 4 bytes and 0, 1 or 3 bytes of the next frame. None of
        // these remainders makes a whole frame, so the count stays 25.
        cut.resize(44 + 25 * 4 + partial);
        auto truncated = OpenWave(cut);
        ASSERT_TRUE(truncated->IsOk());
        EXPECT_EQ(truncated->GetFrameCnt(), 25);
        // -7 does not occur in the ramp, so finding it at index 50 shows that nothing was written
        // after the 25th frame.
        std::vector<int> samples(200, -7);
        EXPECT_EQ(truncated->ReadSamples(samples.data(), 100), 25);
        EXPECT_EQ(samples[49], 49);
        EXPECT_EQ(samples[50], -7);
        float minMax[4];
        // The read above used up the frames; ReadMinMax scans from the current position and would
        // otherwise find none.
        truncated->SeekFrame(0);
        EXPECT_EQ(truncated->ReadMinMax(minMax, 100), 25);
    }
    // Not one whole frame: a file without frames, as an empty one.
    Bytes cut = Wave(1, 2, 44100, 16, Ramp16(100));
    cut.resize(44 + 3);
    auto empty = OpenWave(cut);
    ASSERT_TRUE(empty->IsOk());
    EXPECT_EQ(empty->GetFrameCnt(), 0);
}

TEST(WaveFile, SizesThatWereNeverWrittenHoldTheWholeFramesThatAreThere) {
    // A recorder stopped before it wrote its sizes: 25 stereo frames and part of one more
    // follow the data chunk's header, whose length, like the form's, cannot be right.
    const Bytes fmt = Chunk("fmt ", FmtRecord(1, 2, 44100, 16));
    const Bytes frames = Ramp16(25) + "\x01";
    // Both lengths are passed in rather than derived from the content, so each case can claim
    // whatever it likes about the same bytes.
    const auto file = [&](uint32_t riffLength, uint32_t dataLength) {
        return ChunkWithLength("RIFF", riffLength, "WAVE" + fmt + "data" + LE(dataLength, 4) + frames, false,
                               false);
    };
    // The correct form length: 4 for the type, 24 for the format chunk, 8 for the data header and
    // 101 for the frames, 137 in all.
    const uint32_t written = static_cast<uint32_t>(4 + fmt.size() + 8 + frames.size());
    struct SCase {
        const char* what;
        Bytes file;
    };
    // A data length that cannot be right is replaced by what the file really holds: 101 bytes give
    // 25 frames and one spare byte. The 36 is 4 + 24 + 8, a form that ends right behind the data
    // header, so there the frames lie beyond the form and must still be found.
    const SCase cases[] = {
        {"both all ones", file(0xFFFFFFFF, 0xFFFFFFFF)},
        {"data all ones", file(written, 0xFFFFFFFF)},
        {"both 0", file(0, 0)},
        {"the sizes of an empty file", file(36, 0)},
        {"data 0 in a form that holds the frames", file(written, 0)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto wave = OpenWave(c.file);
        ASSERT_TRUE(wave->IsOk());
        EXPECT_EQ(wave->GetFrameCnt(), 25);
        std::vector<int> samples(60, -7);
        EXPECT_EQ(wave->ReadSamples(samples.data(), 30), 25);
        EXPECT_EQ(samples[49], 49);
        EXPECT_EQ(samples[50], -7);
    }
    // An empty data chunk that a chunk of the form follows was written so: no frames.
    auto empty =
        OpenWave(Riff("WAVE", {fmt, Chunk("data", ""), Riff("INFO", {Chunk("ISFT", "tool")}, "LIST")}));
    // This is the limit of the recovery: a length of 0 is taken literally once another chunk of
    // the form comes after it. Otherwise the LIST chunk would be read as audio.
    ASSERT_TRUE(empty->IsOk());
    EXPECT_EQ(empty->GetFrameCnt(), 0);
}

TEST(WaveFile, DepthsTheConvertersRefuseStillReadRaw) {
    for (unsigned bits : {12u, 20u}) {
        // Rounds up to the bytes that hold one sample: (12 + 7) / 8 is 2 and (20 + 7) / 8 is 3.
        // This is also the block align of the mono file.
        const unsigned bytes = (bits + 7) / 8;
        auto wave = OpenWave(Riff("WAVE", {Chunk("fmt ", FmtRecord(1, 1, 44100, bits, int(bytes))),
                                           Chunk("data", Bytes(bytes * 4, 'x'))}));
        // The file itself counts as usable; only the converting reads are refused, each returning
        // 0.
        ASSERT_TRUE(wave->IsOk());
        float samples[4];
        float minMax[2] = {5, 5};
        EXPECT_EQ(wave->ReadSamples(samples, 4), 0);
        EXPECT_EQ(wave->ReadMinMax(minMax, 4), 0);
        // A refused read must not move the position. The raw read below depends on that, as it
        // expects all 4 frames without a seek.
        EXPECT_EQ(wave->TellFrame(), 0);
        bool all = true;
        EXPECT_EQ(wave->ReadSamplesMask(samples, 4, &all), 0);
        char raw[16];
        EXPECT_EQ(wave->ReadSamplesRaw(raw, 4), 4);
    }
    // A block align that does not hold whole samples of every channel cannot be converted either.
    auto odd =
        OpenWave(Riff("WAVE", {Chunk("fmt ", FmtRecord(1, 2, 44100, 16, 2)), Chunk("data", Ramp16(4))}));
    // Two 16-bit channels need 4 bytes a frame but the block align says 2. Converting would take
    // samples from the neighbouring frame, so it is refused although the depth is supported.
    ASSERT_TRUE(odd->IsOk());
    int samples[8];
    EXPECT_EQ(odd->ReadSamples(samples, 4), 0);
}

TEST(WaveFile, MaskSelectsChannelsInOrder) {
    auto wave =
        OpenWave(Riff("WAVE", {Chunk("fmt ", FmtRecord(1, 3, 44100, 16)), Chunk("data", Ramp16(4, 3))}));
    ASSERT_TRUE(wave->IsOk());
    const bool firstAndLast[3] = {true, false, true};
    int samples[12] = {};
    ASSERT_EQ(wave->ReadSamplesMask(samples, 4, firstAndLast), 4);
    // Each frame contributes two values next to each other: frame 0 holds 0, 1, 2 and gives 0, 2.
    // Eight of the twelve slots are used.
    EXPECT_EQ(std::vector<int>(samples, samples + 8), (std::vector<int>{0, 2, 3, 5, 6, 8, 9, 11}));
    const bool none[3] = {false, false, false};
    wave->SeekFrame(0);
    // The result counts frames passed over, not samples stored, so an empty mask still returns 4.
    EXPECT_EQ(wave->ReadSamplesMask(samples, 4, none), 4);
    double asDouble[4];
    wave->SeekFrame(3);
    // Frame 3 holds 9, 10, 11 and is the only one left, so the mask stores just 9 and 11, scaled
    // by 1/32768.
    ASSERT_EQ(wave->ReadSamplesMask(asDouble, 4, firstAndLast), 1);
    EXPECT_EQ(asDouble[1], 11.0 / 32768.0);
}

TEST(WaveFile, MinMaxScansEveryFrameReadPerChannel) {
    // Longer than one scan block, with each extreme in the second block.
    const int frames = 40000;
    // Both channels keep a steady level on one side of zero, so the two samples changed below are
    // the only extremes.
    std::vector<int16_t> samples(size_t(frames) * 2, 100);
    for (size_t i = 0; i < samples.size(); i += 2)
        samples[i + 1] = -50;
    samples[2 * 35000] = 16384;      // channel 0 maximum 0.5
    // This is the very last frame, so a scan that drops the end of its final block would miss it.
    samples[2 * 39999 + 1] = -32768; // channel 1 minimum -1.0
    Bytes data;
    for (int16_t s : samples)
        PutLE(data, static_cast<uint16_t>(s), 2);
    auto wave = OpenWave(Riff("WAVE", {Chunk("fmt ", FmtRecord(1, 2, 44100, 16)), Chunk("data", data)}));
    // Minima of all channels come first, then the maxima: min 0, min 1, max 0, max 1. The extremes
    // start from 0, so a channel that stays at 100 or above still reports a minimum of 0.
    float minMax[4];
    ASSERT_EQ(wave->ReadMinMax(minMax, frames + 500), frames);
    EXPECT_EQ(minMax[0], 0.0f); // channel 0 never goes below 0
    EXPECT_EQ(minMax[1], -1.0f);
    EXPECT_EQ(minMax[2], 0.5f);
    EXPECT_EQ(minMax[3], 0.0f); // channel 1 never goes above 0
    // Scanning moves the position like a read, so a caller that wants the samples afterwards has
    // to seek back.
    EXPECT_EQ(wave->TellFrame(), frames);
}

TEST(WaveFile, ChunkPushedInFrontOfATakeKeepsItReadable) {
    TestSupport::CScratchDir dir;
    const std::string path = dir / "take.wav";
    {
        CWaveFile take(path, 1, 2, 44100, FormatCode_kPCM);
        // The temporary from Ramp16 lives until the end of this statement, long enough for the
        // write to use its data.
        take.WriteSamplesRaw(Ramp16(4, 1).data(), 4);
        CChunk junk(Endian_kLittle, MakeId("JUNK"));
        take.PushFront(junk);
    }
    const std::string disk = TestSupport::ReadFileBytes(path);
    // Offset 12 is directly behind the 8-byte RIFF header and the form type, where the format
    // chunk stood before. What was written earlier must move back, and the form length must grow
    // with it.
    EXPECT_EQ(disk.substr(12, 4), "JUNK");
    EXPECT_EQ(LE32At(disk, 4), disk.size() - 8);
    CWaveFile wave(path, "rb");
    ASSERT_TRUE(wave.IsOk());
    int samples[4];
    ASSERT_EQ(wave.ReadSamples(samples, 4), 4);
    EXPECT_EQ(samples[3], 3);
}

TEST(WaveFile, FormReadAgainRepeatsTheChunkSearch) {
    // CWave is given the address of this object, so the file is declared first and is destroyed
    // last.
    CRiffFile file(
        Store(Riff("WAVE", {Chunk("fmt ", FmtRecord(1, 2, 44100, 16)), Chunk("data", Ramp16(5))})));
    CWave wave(&file);
    ASSERT_TRUE(wave.IsValid());
    int samples[10];
    // Reading three of the five frames leaves the position in the middle, so the form is read
    // again from a used object, not a fresh one.
    EXPECT_EQ(wave.ReadSamples(samples, 3), 3);
    wave.ReadFromMedia(&file);
    ASSERT_TRUE(wave.IsValid());
    // The second search has to replace the result of the first rather than add to it.
    EXPECT_EQ(wave.GetFrameCnt(), 5);
    ASSERT_TRUE(wave.SeekFrame(0));
    // The array has room for the five stereo frames that exist, so the request for 10 again relies
    // on the read stopping at the end.
    EXPECT_EQ(wave.ReadSamples(samples, 10), 5);
    EXPECT_EQ(samples[9], 9);
}
