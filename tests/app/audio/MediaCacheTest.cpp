/*
 * Checks how media files are loaded into buffers, shared through the cache and read by media
 * vectors and strokes. Media_Create returns the one buffer of a file, widened to cover the
 * requested frames, and each such call is paired with a Media_Dispose. CVectorMedia sits on top
 * and limits what it delivers to the region of its stroke. Most tests write a ramp, so that a
 * sample's value tells where in the file it came from.
 */
#include "RenderFixture.h"

#include "app/audio/MediaBuffer.h"
#include "app/audio/MediaCache.h"
#include "app/audio/StrokeCache.h"
#include "app/audio/VectorMedia.h"

#include <algorithm>
#include <filesystem>
#include <thread>
#include <utility>

using namespace VAudio;
using TestSupport::RenderTest;

namespace {

class MediaCacheTest : public RenderTest {
protected:
    std::vector<float> Ramp(int frames) {
        std::vector<float> samples(static_cast<size_t>(frames));
        // Dividing by a power of two is exact in a float for these indexes, which is why the tests
        // can compare samples with EXPECT_EQ.
        for (int i = 0; i < frames; ++i)
            samples[static_cast<size_t>(i)] = static_cast<float>(i) / 65536.0f;
        return samples;
    }
};

TEST_F(MediaCacheTest, RequestsOfOneFileShareABufferThatGrowsContiguously) {
    const std::string path = WriteWave("a.wav", 1, 44100, Ramp(10000));
    CMediaBuffer* first = Media_Create(path, {0, 1000});
    CMediaBuffer* second = Media_Create(path, {5000, 9000});
    EXPECT_EQ(first, second);
    // The second request starts at 5000, but the frames between the two are loaded as well: a
    // buffer holds a single range without gaps. The total is therefore 9000 mono frames of four
    // bytes.
    EXPECT_EQ(first->GetLoadedRange(), (SFrmRange{0, 9000}));
    EXPECT_EQ(CCache::S_Get().GetTotalBytes(), 9000u * 4u);
    EXPECT_EQ(first->GetSample(7000), 7000.0f / 65536.0f);
    Media_Dispose(first);
    Media_Dispose(second);
    // The buffer leaves the cache only after both requests have been given back, although they
    // returned the same pointer.
    EXPECT_EQ(CCache::S_Get().GetCount(), 0u);
    EXPECT_EQ(CCache::S_Get().GetTotalBytes(), 0u);
}

TEST_F(MediaCacheTest, FilesOfTheSameNameInOtherFoldersKeepTheirOwnAudio) {
    const std::string a = WriteWave("one/C4.wav", 1, 44100, std::vector<float>(100, 0.25f));
    const std::string b = WriteWave("two/C4.wav", 1, 44100, std::vector<float>(100, -0.5f));
    CMediaBuffer* first = Media_Create(a, {0, 100});
    CMediaBuffer* second = Media_Create(b, {0, 100});
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetSample(10), 0.25f);
    EXPECT_EQ(second->GetSample(10), -0.5f);
    // The same file reached through another spelling of its path is shared.
    CMediaBuffer* third = Media_Create(dir / "one/../one/C4.wav", {0, 10});
    EXPECT_EQ(third, first);
    // The first and third pointers are equal, and disposing of that buffer twice is right because
    // it was requested twice.
    for (CMediaBuffer* buffer : {first, second, third})
        Media_Dispose(buffer);
}

TEST_F(MediaCacheTest, StatusCodesTellWhyAFileGivesNoAudio) {
    // A name without a supported extension gets a silent buffer.
    TestSupport::WriteFileBytes(dir.Path() / "take.mp3", "not audio");
    TestSupport::WriteFileBytes(dir.Path() / "broken.wav", "RIFF");
    struct SCase {
        std::string path;
        uint32_t status;
    };
    // The mp3 exists, so it is refused for its name and not as missing, while the truncated wave
    // file has a good name and fails on its content. In each case there is still a buffer, which
    // reads as silence and has to be disposed of.
    const SCase cases[] = {
        {"", CMediaBuffer::kUnsupported},
        {dir / "missing.wav", CMediaBuffer::kMissing},
        {dir / "take.mp3", CMediaBuffer::kUnsupported},
        {dir / "broken.wav", CMediaBuffer::kUnreadable},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.path);
        CMediaBuffer* buffer = Media_Create(c.path, {0, 100});
        EXPECT_EQ(buffer->GetStatus(), c.status);
        EXPECT_EQ(buffer->GetSample(0), 0.0f);
        Media_Dispose(buffer);
    }
}

TEST_F(MediaCacheTest, MoreThanTwoChannelsAreRefused) {
    const std::string path = WriteWave("quad.wav", 4, 44100, std::vector<float>(400, 0.5f));
    CMediaBuffer* buffer = Media_Create(path, {0, 100});
    // The file itself is well formed; its four channels alone make it unreadable here.
    EXPECT_EQ(buffer->GetStatus(), CMediaBuffer::kUnreadable);
    Media_Dispose(buffer);
}

TEST_F(MediaCacheTest, FramesOutsideTheLoadedPagesReadAsSilence) {
    const std::string path = WriteWave("s.wav", 2, 44100, std::vector<float>(2 * 40000, 0.5f));
    CMediaBuffer* buffer = Media_Create(path, {100, 200});
    EXPECT_EQ(buffer->GetFrame(150).m_ch[1], 0.5f);
    // Frames 99 and 200 are the direct neighbours of the loaded range and exist in the file, yet
    // read as silence. The last value, doubled for two channels, no longer fits into 32 bits, so
    // the sample index has to be wider than the frame number.
    for (int32_t f : {-40000, -1, 99, 200, 39999, 40000, 200000, 2000000000})
        EXPECT_EQ(buffer->GetFrame(f).m_ch[0], 0.0f) << f;
    // A request beyond the file reads what the file has.
    CMediaBuffer* wide = Media_Create(path, {0, 1000000});
    // The second request widens the same buffer, and its end is cut to the 40000 frames of the
    // file.
    EXPECT_EQ(wide->GetLoadedRange(), (SFrmRange{0, 40000}));
    EXPECT_EQ(wide->GetFrame(39999).m_ch[0], 0.5f);
    Media_Dispose(buffer);
    Media_Dispose(wide);
}

TEST_F(MediaCacheTest, TheSampleRangeIsReadAcrossPagesAndSilenceOutsideTheTable) {
    // Stereo: a page holds 32,768 frames; the falling ramp's low end lies in the second page.
    std::vector<float> samples = Ramp(70000);
    std::reverse(samples.begin(), samples.end());
    const std::string path = WriteWave("pages.wav", 2, 44100, samples);
    CMediaBuffer* buffer = Media_Create(path, {0, 35000});
    // Indexes count samples, so the second page begins at 65536. The cases cover the whole file, a
    // stretch across that border, one starting before the file, one running past its end, an empty
    // one, and one starting exactly on the second page.
    const std::pair<int64_t, int64_t> cases[] = {
        {0, 70000}, {65530, 65542}, {-40, 10}, {69990, 200000}, {300, 300}, {65536, 131072},
    };
    for (const auto& [first, end] : cases) {
        // The start values lie outside the ramp, whose peak is about 1.07, so the first sample
        // read replaces them. For the empty range they must come back unchanged.
        float lowest = 2.0f, highest = -2.0f;
        buffer->WidenSampleRange(first, end, lowest, highest);
        float expectLowest = 2.0f, expectHighest = -2.0f;
        for (int64_t i = first; i < end; ++i) {
            // GetSample returns zero outside the file, so the silence there counts towards the
            // expected extremes. In the range from -40 to 10 it supplies the lowest value.
            expectLowest = std::min(expectLowest, buffer->GetSample(i));
            expectHighest = std::max(expectHighest, buffer->GetSample(i));
        }
        EXPECT_EQ(lowest, expectLowest) << first << ".." << end;
        EXPECT_EQ(highest, expectHighest) << first << ".." << end;
    }
    Media_Dispose(buffer);
}

TEST_F(MediaCacheTest, TheMediaVectorKeepsAMonoFilesSecondChannelSilent) {
    const std::string path = WriteWave("m.wav", 1, 44100, Ramp(5000));
    const int32_t id =
        AddStroke(path, 60, {{Project::EParamStroke::m_begin, 100}, {Project::EParamStroke::m_end, 3000}});
    CVectorMedia media(path, "test");
    EXPECT_EQ(media.OnSynchronize(project, Project::CSync(Project::ESync::kAll), id), 1);
    // The first synchronisation reports a change, and repeating it with nothing edited reports
    // none.
    EXPECT_EQ(media.OnSynchronize(project, Project::CSync(Project::ESync::kAll), id), 0);
    EXPECT_TRUE(media.IsValid());
    EXPECT_EQ(media.GetChannelCnt(), 1);
    EXPECT_EQ(media.GetSampleRate(), 44100.0);
    EXPECT_EQ(media.GetBitDepth(), 32u);
    // The peak is that of frame 2999, the last one of the region, although the file goes on rising
    // to frame 4999.
    EXPECT_FLOAT_EQ(media.GetMaxMagnitude(), 2999.0f / 65536.0f);
    // An empty range answers with 2.0, not with zero, so a caller cannot take it for silence.
    EXPECT_EQ(media.GetMaxMagnitudeInRange(500.0, 500.0), 2.0f);
    media.Begin({200, 300});
    EXPECT_EQ(media.GetPrimary().At(250).m_ch[0], 250.0f / 65536.0f);
    EXPECT_EQ(media.GetPrimary().At(250).m_ch[1], 0.0f);
    // An emptied cache would start over at the region's begin.
    EXPECT_EQ(media.GetPrimary().GetValidRange().m_first, 200);
}

TEST_F(MediaCacheTest, ABufferStillUsedOutlivesTheCache) {
    const std::string path = WriteWave("k.wav", 1, 44100, Ramp(1000));
    CMediaBuffer* buffer = Media_Create(path, {0, 1000});
    // Clearing removes the cache's hold on the buffer but not this test's: it is the sole user
    // left, can still read the samples, and gives the buffer up with its own Media_Dispose.
    Media_ClearCache();
    EXPECT_FALSE(CCache::S_Get().IsInVector(buffer));
    EXPECT_TRUE(buffer->IsUnique());
    EXPECT_EQ(buffer->GetSample(999), 999.0f / 65536.0f);
    Media_Dispose(buffer);
}

TEST_F(MediaCacheTest, AMediaVectorReadsOnlyItsOwnRegion) {
    const std::string path = WriteWave("r.wav", 1, 44100, Ramp(20000));
    // Loads the whole file into the shared buffer first. Frames 999 and 5000 are then available
    // there, so the silence found below comes from the vector's own limits and not from missing
    // data.
    CMediaBuffer* wide = Media_Create(path, {0, 20000});
    const int32_t id =
        AddStroke(path, 60, {{Project::EParamStroke::m_begin, 1000}, {Project::EParamStroke::m_end, 5000}});
    CVectorMedia media(path, "test");
    media.OnSynchronize(project, Project::CSync(Project::ESync::kAll), id);
    // Asks for 100 frames more on each side than the region from 1000 to 5000.
    media.Begin({900, 5100});
    EXPECT_EQ(media.GetPrimary().At(999).m_ch[0], 0.0f);
    EXPECT_EQ(media.GetPrimary().At(1000).m_ch[0], 1000.0f / 65536.0f);
    EXPECT_EQ(media.GetPrimary().At(4999).m_ch[0], 4999.0f / 65536.0f);
    EXPECT_EQ(media.GetPrimary().At(5000).m_ch[0], 0.0f);
    Media_Dispose(wide);
}

// A stroke rendered on a worker, as the encoder renders it, reads the state of the file's buffer while the
// main thread goes on reading other stretches of the same file into it.
TEST_F(MediaCacheTest, AStrokeRendersOnAWorkerWhileTheMainThreadReadsMoreOfItsFile) {
    constexpr int kFrames = 8 * CMediaBuffer::kPageLength;
    const std::string path = WriteWave("w.wav", 1, 44100, Ramp(kFrames));
    const int32_t id =
        AddStroke(path, 60, {{Project::EParamStroke::m_end, 20000}, {Project::EParamStroke::m_stop, 20000}});
    // The private stroke is built on the main thread, before the worker exists; the worker only
    // reads from it.
    const std::shared_ptr<CAStroke> rendering =
        GetPrivateStroke(project, *project.Stroke_Get(id), "worker", SRenderState{});
    std::vector<float> rendered;
    int result = -1;
    std::thread worker([&] { rendered = Read(*rendering, 0, 10000, &result); });
    // The stretches begin at 20000, where the stroke's part of the file ends, and each is one page
    // long, so the shared buffer keeps growing while the worker renders.
    for (int32_t end = 20000 + CMediaBuffer::kPageLength; end <= kFrames; end += CMediaBuffer::kPageLength)
        Media_Dispose(Media_Create(path, {end - CMediaBuffer::kPageLength, end}));
    worker.join();
    // The result and the rendered samples are written by the worker, so they are looked at only
    // after the join.
    EXPECT_EQ(result, kReadOk);
    // The ramp is above zero here, so a render that fell back to silence would fail.
    EXPECT_GT(rendered[9999], 0.0f);
}

} // namespace
