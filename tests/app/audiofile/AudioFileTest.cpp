/*
 * Writes small WAV and AIFF files into a scratch directory and reads them back through CAudioFile.
 * The tests check that the extension alone picks the reader, that more than two channels are
 * refused, and that reads are counted in frames and stop at the end. Samples16 and MonoWave supply
 * the sample bytes, which the shared builders wrap into whole files. A CAudioFile keeps a read
 * position that its reads move on, so the order of seeks and reads within a test matters.
 */
#include "app/audiofile/AudioFile.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace AudioFixtures;

namespace {

// Frames of 16-bit samples, channel by channel, from the values given.
Bytes Samples16(const std::vector<int>& values) {
    Bytes out;
    // The cast keeps the low 16 bits, so a negative value comes out in two's complement: -1 is
    // stored as FF FF.
    for (int v : values)
        PutLE(out, static_cast<uint16_t>(v), 2);
    return out;
}

Bytes MonoWave(int frames, uint32_t rate = 48000) {
    return Wave(1, 1, rate, 16, Samples16(std::vector<int>(frames, 100)));
}

} // namespace

TEST(AudioFile, TheExtensionChoosesTheReaderWhateverItsCase) {
    TestSupport::CScratchDir dir;
    // Four mono frames with the values 1 to 4, high byte first as AIFF stores them.
    const Bytes aiff = Aiff(1, 4, 16, 44100, BE(1, 2) + BE(2, 2) + BE(3, 2) + BE(4, 2));
    TestSupport::WriteFileBytes(dir / "Take.WAV", MonoWave(10));
    TestSupport::WriteFileBytes(dir / "Take.Aif", aiff);
    TestSupport::WriteFileBytes(dir / "Take.aiff", aiff);
    TestSupport::WriteFileBytes(dir / "Take.mp3", MonoWave(10));
    // The bytes of a WAV file behind an AIFF name are read as AIFF, and fail.
    TestSupport::WriteFileBytes(dir / "Wave.aif", MonoWave(10));

    // The kind follows from the name even where opening fails: "Wave.aif" and "Missing.wav" keep
    // theirs, while rate and frame count are 0.
    struct SCase {
        const char* name;
        CAudioFile::EKind kind;
        bool ok;
        unsigned rate;
        int frames;
    };
    const SCase cases[] = {
        {"Take.WAV", CAudioFile::kWav, true, 48000, 10},  {"Take.Aif", CAudioFile::kAiff, true, 44100, 4},
        {"Take.aiff", CAudioFile::kAiff, true, 44100, 4}, {"Take.mp3", CAudioFile::kNone, false, 0, 0},
        {"Wave.aif", CAudioFile::kAiff, false, 0, 0},     {"Missing.wav", CAudioFile::kWav, false, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CAudioFile file(dir / c.name);
        EXPECT_EQ(file.GetKind(), c.kind);
        EXPECT_EQ(file.IsOk(), c.ok);
        EXPECT_EQ(file.GetSampleRate(), c.rate);
        EXPECT_EQ(file.GetFrameCnt(), c.frames);
        // The name is kept for files that could not be opened too.
        EXPECT_EQ(file.GetFileName(), wxString(dir / c.name));
        float buffer[64] = {};
        // A file that is not usable reads 0 frames; the caller gets no other sign from the read.
        EXPECT_EQ(file.ReadSamples(buffer, 2), c.ok ? 2 : 0);
    }
}

TEST(AudioFile, FilesWithMoreThanTwoChannelsAreRefused) {
    TestSupport::CScratchDir dir;
    for (unsigned channels : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(channels);
        const std::string path = dir / ("take" + std::to_string(channels) + ".wav");
        // Eight frames whatever the channel count: with 3 channels that makes 24 samples.
        TestSupport::WriteFileBytes(
            path, Wave(1, channels, 44100, 16, Samples16(std::vector<int>(8 * channels, 7))));
        CAudioFile file(path);
        const bool usable = channels <= 2;
        EXPECT_EQ(file.IsOk(), usable);
        // A refused file reports 0 usable channels but still tells how many it stores, so a caller
        // can say why it was refused. A file with 3 channels gives 0 here and 3 below.
        EXPECT_EQ(file.GetChannelCnt(), usable ? static_cast<int>(channels) : 0);
        EXPECT_EQ(file.GetStoredChannelCnt(), static_cast<int>(channels));
        // ReadSamples takes a count of frames, so the buffer needs room for that many times the
        // channels.
        std::vector<int> buffer(8 * channels);
        EXPECT_EQ(file.ReadSamples(buffer.data(), 8), usable ? 8 : 0);
    }
}

TEST(AudioFile, MinMaxStartsAtZeroAndReadsStopAtTheEnd) {
    TestSupport::CScratchDir dir;
    // Mono samples between 0.25 and 0.5 of full scale.
    TestSupport::WriteFileBytes(dir / "level.wav",
                                Wave(1, 1, 44100, 16, Samples16({8192, 16384, 12000, 8192})));
    CAudioFile level(dir / "level.wav");
    // Preset to a value that the file cannot give, so both places must have been written.
    float minMax[2] = {-1.0f, -1.0f};
    EXPECT_EQ(level.ReadMinMax(minMax, 4), 4);
    // The lowest sample is 8192 / 32768 = 0.25, yet the minimum is 0: the range begins at zero and
    // only widens from there. The maximum is 16384 / 32768 = 0.5.
    EXPECT_EQ(minMax[0], 0.0f);
    EXPECT_EQ(minMax[1], 0.5f);

    TestSupport::WriteFileBytes(dir / "long.wav", MonoWave(2000));
    CAudioFile longFile(dir / "long.wav");
    ASSERT_TRUE(longFile.SeekFrame(1700));
    std::vector<float> buffer(1000);
    // 2000 - 1700 = 300 frames are left, so the read comes back short, and the next one gives 0.
    EXPECT_EQ(longFile.ReadSamples(buffer.data(), 1000), 300);
    EXPECT_EQ(longFile.ReadSamples(buffer.data(), 1000), 0);

    const bool mask[2] = {true, false};
    // The reads above left the position at the end; without going back the masked read would find
    // nothing.
    ASSERT_TRUE(longFile.SeekFrame(0));
    EXPECT_EQ(longFile.ReadSamplesMask(buffer.data(), 10, mask), 10);
}

TEST(AudioFile, SupportedExtensionsAndDialogFilter) {
    using Quarn::FileSystem::CFileExtension;
    ASSERT_EQ(CAudioFile::S_GetSupportedExts().size(), 3u);
    // The order counts, since the dialog filter below lists the extensions in the same order.
    EXPECT_EQ(CAudioFile::S_GetSupportedExts()[0].GetString(), "wav");
    EXPECT_EQ(CAudioFile::S_GetSupportedExts()[1].GetString(), "aiff");
    EXPECT_EQ(CAudioFile::S_GetSupportedExts()[2].GetString(), "aif");
    EXPECT_TRUE(CAudioFile::S_IsExtSupported(CFileExtension("AIFF")));
    EXPECT_TRUE(CAudioFile::S_IsExtSupported(CFileExtension("Wav")));
    EXPECT_FALSE(CAudioFile::S_IsExtSupported(CFileExtension("mp3")));
    // The whole extension has to match; the beginning of one is not enough.
    EXPECT_FALSE(CAudioFile::S_IsExtSupported(CFileExtension("wa")));
    EXPECT_EQ(CAudioFile::S_GetExtWildcard(), "Audio Files (*.wav;*.aiff;*.aif)|*.wav;*.aiff;*.aif");
}
