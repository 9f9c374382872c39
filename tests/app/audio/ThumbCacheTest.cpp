/*
 * Checks that the cache hands out one shared min/max thumbnail per media file, drops it on a
 * removal or a full clear, and gives a thumbnail object even for files that are missing, damaged
 * or cut short. The fixture writes generated wave files, registers them in the project and passes
 * the registered media to a CThumbCache local to the test. The last two tests compare numbers:
 * stroke peaks without and with a thumbnail, and a thumbnail prepared in turns against one built
 * in one go.
 */
#include "RenderFixture.h"

#include "app/audio/AStroke.h"
#include "app/audio/AThumb.h"
#include "app/audio/StrokeCache.h"
#include "app/audio/ThumbCache.h"
#include "app/project/MediaFile.h"
#include "app/project/Sync.h"

using Project::EAction;
using Project::EClass;
using TestSupport::RenderTest;
using VAudio::CThumbCache;

namespace {

class ThumbCacheTest : public RenderTest {
protected:
    // A registered media file of a generated stereo file of the length.
    Project::CMediaFile Media(const std::string& name, int frames) {
        // Samples are interleaved, so i / 2 is the frame and i % 2 the channel. Both channels
        // repeat a ramp of 100 frames whose last step is 0.99: channel 0 peaks at 0.5 * 0.99 =
        // 0.495 and channel 1 dips to -0.25 * 0.99 = -0.2475. The removal test relies on both
        // numbers.
        std::vector<float> samples(2 * static_cast<size_t>(frames));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = (i % 2 ? -0.25f : 0.5f) * static_cast<float>((i / 2) % 100) / 100.0f;
        const int32_t id = project.Media_Add(Project::CMediaFile(WriteWave(name, 2, 48000, samples)));
        // Returned as a copy, so a test can hold it while it registers or removes further files.
        return *project.Media_Get(id);
    }
    static Project::CSync Removal(int32_t id) {
        Project::CSync sync;
        sync.Add(Project::CSyncItem(EClass::kMedia, EAction::kRemove, id));
        return sync;
    }
};

TEST_F(ThumbCacheTest, AFileIsBuiltOnceAndSharedByItsRequests) {
    CThumbCache cache;
    // S_Get answers the cache just constructed, although it is a local of the test.
    EXPECT_EQ(CThumbCache::S_Get(), &cache);
    const Project::CMediaFile media = Media("one.wav", 48000);
    const auto first = cache.Get(media);
    const auto second = cache.Get(media);
    // The pointers are compared: the second request must get the same object, not an equal one
    // built again.
    EXPECT_EQ(first, second);
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_TRUE(first->IsCreated());
    EXPECT_TRUE(first->IsReadable());
    // 48000 frames at 100 frames per entry.
    EXPECT_EQ(first->GetEntryCount(), 480u);
    EXPECT_EQ(first->GetID(), static_cast<uint32_t>(media.GetId()));
}

TEST_F(ThumbCacheTest, ARemovalDropsExactlyThatFileAndItsHolderCanStillReadIt) {
    CThumbCache cache;
    const Project::CMediaFile one = Media("one.wav", 48000);
    const Project::CMediaFile two = Media("two.wav", 24000);
    const auto held = cache.Get(one);
    const auto kept = cache.Get(two);
    Project::CSync edit;
    // The edit names a parameter of the same media that is removed below, so the two steps differ
    // in the action alone.
    edit.Add(Project::CSyncItem(one.GetId(), Project::EParamMedia::m_fullName));
    cache.OnSynchronize(project, edit);
    EXPECT_EQ(cache.GetCount(), 2u) << "an edit keeps the thumbnail";
    cache.OnSynchronize(project, Removal(one.GetId()));
    ASSERT_EQ(cache.GetCount(), 1u);
    // The same pointer as before shows that the other file's thumbnail was neither dropped nor
    // rebuilt.
    EXPECT_EQ(cache.Get(two), kept);
    float lowest[2] = {};
    float highest[2] = {};
    // The cache has let go of this thumbnail, and the test's own pointer keeps it alive. The range
    // is the whole file, so the answer is the peak values of the ramps that Media writes.
    held->GetMinMax({0, 48000}, lowest, highest);
    EXPECT_FLOAT_EQ(highest[0], 0.495f);
    EXPECT_FLOAT_EQ(lowest[1], -0.2475f);
}

TEST_F(ThumbCacheTest, ClearingTheCachesEmptiesTheThumbnailsToo) {
    CThumbCache thumbs;
    VAudio::CStrokeCache strokes;
    const auto held = thumbs.Get(Media("one.wav", 48000));
    VAudio::ClearCache();
    EXPECT_EQ(thumbs.GetCount(), 0u);
    EXPECT_EQ(strokes.GetCount(), 0u);
    EXPECT_EQ(VAudio::CCache::S_Get().GetCount(), 0u);
    EXPECT_EQ(held->GetLength(), 48000) << "a holder keeps its thumbnail";
}

TEST_F(ThumbCacheTest, AnUnreadableFileGivesAThumbnailWithoutAudio) {
    CThumbCache cache;
    const std::string damaged = dir / "damaged.wav";
    // The file starts with the tags of a wave file, but filler bytes stand where its format
    // description belongs.
    TestSupport::WriteFileBytes(damaged, "RIFF\xff\xff\xff\x7fWAVEfmt " + std::string(64, '\xee'));
    for (const std::string& path : {std::string(dir / "missing.wav"), damaged}) {
        const int32_t id = project.Media_Add(Project::CMediaFile(path));
        const auto thumb = cache.Get(*project.Media_Get(id));
        EXPECT_FALSE(thumb->IsReadable()) << path;
        EXPECT_EQ(thumb->GetLength(), 0) << path;
        float lowest[2] = {};
        float highest[2] = {};
        // The values are not checked here. The call has to cope with a range of 48000 frames on a
        // thumbnail of length 0.
        thumb->GetMinMax({0, 48000}, lowest, highest);
        // A second thumbnail made beside the cache, and without Create, has to report the failure
        // through the status of its sequential read.
        auto reader = std::make_shared<VAudio::CAThumbFile>(*project.Media_Get(id));
        reader->InitBufferRead(VAudio::kReadAll, 0);
        EXPECT_NE(reader->GetNextMinMax(100.0, lowest, highest), VAudio::kReadOk) << path;
    }
}

// A file cut short holds the whole frames that are there, and its thumbnail shows them.
TEST_F(ThumbCacheTest, AFileCutShortGivesAThumbnailOfTheFramesItHolds) {
    CThumbCache cache;
    const Project::CMediaFile good = Media("good.wav", 48000);
    const std::string bytes = TestSupport::ReadFileBytes(good.GetFullName().ToStdString());
    const std::string truncated = dir / "truncated.wav";
    // The first half of the bytes still holds the whole header, which takes its share of them, so
    // slightly fewer than 24000 of the 48000 frames remain. That gives the bounds below.
    TestSupport::WriteFileBytes(truncated, bytes.substr(0, bytes.size() / 2));
    const auto thumb = cache.Get(*project.Media_Get(project.Media_Add(Project::CMediaFile(truncated))));
    EXPECT_TRUE(thumb->IsReadable());
    EXPECT_GT(thumb->GetLength(), 20000);
    EXPECT_LT(thumb->GetLength(), 24000);
}

// Noise with a spike on channel 0 and, for stereo, a deeper one on channel 1, so that a
// stroke's peak changes when its range gains or loses a single frame next to a spike.
std::vector<float> SpikedNoise(int frames, unsigned channels) {
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    // A fixed seed gives the same noise on every run, and the unsigned arithmetic wraps by
    // definition. The upper 24 bits, divided by 2^24 and shifted by 0.5, lie in -0.5 .. 0.5, so
    // both spikes stand out from the noise.
    uint32_t state = 12345u;
    for (float& sample : samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
    samples[12345 * channels] = 0.9f;
    // The last channel of frame 20001: channel 1 for stereo, channel 0 for mono. The function
    // therefore needs more than 20001 frames.
    samples[20001 * channels + channels - 1] = -0.95f;
    return samples;
}

TEST_F(ThumbCacheTest, StrokePeaksFromTheThumbnailEqualThePeaksReadFromTheAudio) {
    constexpr int kFrames = 30011;
    // Ranges exclude their end. {12300, 12345} stops just before the first spike and {12345,
    // 12346} holds nothing else; {12346, 20001} and {12346, 20002} do the same for the second.
    // Others start or end inside a table entry, run past the last frame or are empty.
    const VAudio::SFrmRange ranges[] = {
        {0, kFrames},   {0, 40000},     {1234, 5678},     {12345, 12346},   {12300, 12345},
        {12345, 20000}, {12346, 20001}, {12346, 20002},   {20001, kFrames}, {5, 150},
        {100, 300},     {2000, 2000},   {29950, kFrames}, {29999, 35000},   {200, 12346},
    };
    for (const unsigned channels : {1u, 2u}) {
        SCOPED_TRACE(channels);
        const std::string path = WriteWave(wxString::Format("noise%u.wav", channels).ToStdString(), channels,
                                           44100, SpikedNoise(kFrames, channels));
        const int32_t media = project.Media_Add(Project::CMediaFile(path));
        std::vector<int32_t> strokes;
        // This pass has to finish before the cache below is constructed, or both sides of the
        // comparison would come from the thumbnail.
        std::vector<float> read; // the peaks read from the audio, with no thumbnail built
        for (const VAudio::SFrmRange& range : ranges) {
            // Each stroke gets a key of its own: 20 to 34 in the mono round and 40 to 54 in the
            // stereo round.
            const int32_t key = 20 + static_cast<int32_t>(strokes.size() + 20 * (channels - 1));
            AddZone(key);
            strokes.push_back(AddTake(key, media));
            Set(strokes.back(), {{Project::EParamStroke::m_begin, range.m_first},
                                 {Project::EParamStroke::m_end, range.m_end}});
            read.push_back(VAudio::CAStroke(project, project.Stroke_Get(strokes.back()), "test")
                               .Media_GetMaxMagnitude());
        }
        // The cache lives for one round only, so the stereo round again starts without a
        // thumbnail.
        CThumbCache cache;
        ASSERT_TRUE(cache.Get(*project.Media_Get(media))->IsReadable());
        for (size_t i = 0; i < strokes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << ranges[i].m_first << ".." << ranges[i].m_end);
            // The comparison is exact, with no tolerance: a thumbnail may speed up the peak but
            // not change it.
            EXPECT_EQ(
                VAudio::CAStroke(project, project.Stroke_Get(strokes[i]), "test").Media_GetMaxMagnitude(),
                read[i]);
        }
        // The indices follow the order of ranges: 3 is the first spike alone, 7 ends with the
        // second spike and 11 is {2000, 2000}.
        EXPECT_EQ(read[3], 0.9f);
        EXPECT_EQ(read[7], 0.95f);
        EXPECT_EQ(read[11], 2.0f) << "an empty range has no peak";
    }
}

// A thumbnail prepared for an import's end is read in rounds with a turn after each, and holds
// what one built in one go holds; a turn that answers "stop" leaves nothing in the cache.
TEST_F(ThumbCacheTest, APreparedThumbnailIsReadInTurnsAndStopsWhenATurnSaysSo) {
    constexpr int kFrames = 1 << 20;
    // A ramp up on the left and down on the right: every stretch has peaks of its own.
    std::vector<float> samples(2 * size_t{kFrames});
    for (size_t i = 0; i < kFrames; ++i) {
        samples[2 * i] = 0.9f * static_cast<float>(i) / kFrames;
        samples[2 * i + 1] = -samples[2 * i];
    }
    const int32_t id = project.Media_Add(Project::CMediaFile(WriteWave("long.wav", 2, 48000, samples)));
    const Project::CMediaFile media = *project.Media_Get(id);
    VAudio::CAThumbFile whole(media);
    whole.Create();
    struct SCase {
        int stopAtTurn; // 0: never
        bool kept;
    };
    for (const SCase c : {SCase{3, false}, SCase{0, true}}) {
        CThumbCache cache;
        int turns = 0;
        // The counter is raised before it is compared, so it starts at 1: with 3 the third turn
        // answers false, and with 0 no turn ever does.
        const auto thumb = cache.Prepare(media, [&] { return ++turns != c.stopAtTurn; });
        EXPECT_EQ(thumb != nullptr, c.kept) << c.stopAtTurn;
        EXPECT_EQ(cache.GetCount(), c.kept ? 1u : 0u);
        if (!c.kept) {
            EXPECT_EQ(turns, c.stopAtTurn) << "no read after the stop";
            continue;
        }
        // 2^20 frames make 8 rounds of 131,072. The bound of 7 leaves open whether a turn follows
        // the last one.
        EXPECT_GE(turns, 7) << "a turn for every 131,072 frames read";
        // A later request finds the prepared thumbnail itself and does not build another.
        EXPECT_EQ(cache.Get(media), thumb);
        ASSERT_EQ(thumb->GetEntryCount(), whole.GetEntryCount());
        for (const VAudio::SFrmRange range : {VAudio::SFrmRange{0, kFrames}, VAudio::SFrmRange{1000, 400000},
                                              VAudio::SFrmRange{kFrames - 300000, kFrames}}) {
            float lowest[2] = {};
            float highest[2] = {};
            float wholeLowest[2] = {};
            float wholeHighest[2] = {};
            thumb->GetMinMax(range, lowest, highest);
            whole.GetMinMax(range, wholeLowest, wholeHighest);
            for (int ch = 0; ch < 2; ++ch) {
                EXPECT_EQ(lowest[ch], wholeLowest[ch]) << range.m_first;
                EXPECT_EQ(highest[ch], wholeHighest[ch]) << range.m_first;
            }
        }
    }
}

} // namespace
