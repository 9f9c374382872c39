/*
 * Reads whole media files through CAFile and checks samples, peak values and result codes. The
 * fixture registers a wave file in the project and hands the resulting media entry to CAFile,
 * which the tests then read by frame range or step through with GetNextMinMax. Positions outside
 * the file give silence.
 */
#include "RenderFixture.h"

#include "app/audio/AFile.h"

using namespace VAudio;
using TestSupport::RenderTest;

namespace {

class FileRenderTest : public RenderTest {
protected:
    const Project::CMediaFile& Media(const std::string& path) {
        // Media_Add yields the key for Media_Get, so the returned reference is to the project's
        // own entry and not to the temporary.
        return *project.Media_Get(project.Media_Add(Project::CMediaFile(path)));
    }
};

TEST_F(FileRenderTest, ReadsTheWholeFileWithSilenceAround) {
    std::vector<float> samples;
    for (int i = 0; i < 1000; ++i) {
        samples.push_back(i / 1000.0f);
        samples.push_back(-i / 1000.0f);
    }
    const std::string path = WriteWave("st.wav", 2, 48000, samples);
    CAFile file(Media(path));
    EXPECT_EQ(file.GetLength(), 1000);
    EXPECT_EQ(file.GetChannelCount(), 2);
    EXPECT_EQ(file.GetSampleRate(), 48000.0);
    EXPECT_EQ(file.GetRootKeyCycle(), -1);
    int result = 1;
    // The output is interleaved and starts two frames early, so index 2 * k + c is channel c of
    // file frame k - 2: k = 3 is frame 1, and k = 1003 is frame 1001, past the end.
    const std::vector<float> out = Read(file, -2, 1004, &result);
    EXPECT_EQ(result, kReadOk);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[2 * 2 + 0], 0.0f);
    EXPECT_EQ(out[2 * 3 + 0], 1 / 1000.0f);
    EXPECT_EQ(out[2 * 3 + 1], -1 / 1000.0f);
    EXPECT_EQ(out[2 * 1003], 0.0f);
    const std::vector<float> right = Read(file, 10, 2, nullptr, kReadCh1);
    EXPECT_EQ(right[0], -10 / 1000.0f);
    EXPECT_EQ(right[1], -11 / 1000.0f);
    EXPECT_FLOAT_EQ(file.GetMaxMagnitude(), 999 / 1000.0f);
    // The range excludes its end, so frame 10 is the last and loudest one in it.
    EXPECT_FLOAT_EQ(file.GetMaxMagnitudeInRange({0, 11}), 10 / 1000.0f);

    // A copy shares the buffer.
    const CAFile copy(file);
    EXPECT_EQ(copy.GetLength(), 1000);
}

TEST_F(FileRenderTest, MinMaxOutsideTheLoadedFileReportsNoAudio) {
    const std::string path = WriteWave("m.wav", 1, 44100, TestSupport::Sine(4410, 100.0, 44100.0));
    CAFile file(Media(path));
    float lowest[1];
    float highest[1];
    file.InitBufferRead(kReadAll, 0);
    EXPECT_EQ(file.GetNextMinMax(4410.0, lowest, highest), kReadOk);
    EXPECT_NEAR(lowest[0], -0.5f, 1e-4);
    EXPECT_NEAR(highest[0], 0.5f, 1e-4);
    // Each call goes on where the previous one stopped. The first took all 4410 frames, so this
    // one starts at the end of the file and has to reset both values to zero.
    EXPECT_EQ(file.GetNextMinMax(10.0, lowest, highest), kReadNoAudio);
    EXPECT_EQ(lowest[0], 0.0f);
    EXPECT_EQ(highest[0], 0.0f);
    int result = 0;
    Read(file, 0, 4, &result, kReadCh1);
    // The file is mono: asking for its second channel reports no audio, even for frames that
    // exist.
    EXPECT_EQ(result, kReadNoAudio);
}

TEST_F(FileRenderTest, AMissingFileGivesSilence) {
    CAFile file(Media(dir / "missing.wav"));
    int result = 0;
    const std::vector<float> out = Read(file, 0, 4, &result);
    EXPECT_EQ(result, kReadNoAudio);
    EXPECT_EQ(file.GetLength(), 0);
    EXPECT_EQ(file.GetMaxMagnitude(), 0.0f);
}

} // namespace
