/*
 * Checks the min/max table behind the thumbnails: how many entries it gets, when a request is
 * answered from it and when the audio is read, and what it answers where nothing was read. The
 * first tests use a fake source with constant values that counts its reads, so the table's
 * arithmetic shows without any audio. The later ones build tables from real files and compare them
 * with a reference that reads entry by entry, and the last reads a stroke through the stroke
 * cache. In all of them Create has to fill a table before its entries mean anything, except for
 * the stroke, whose constructor leaves it ready.
 */
#include "RenderFixture.h"

#include "app/audio/AThumb.h"
#include "app/audio/StrokeCache.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace VAudio;
using Project::EParamStroke;
using TestSupport::RenderTest;

namespace {

// A table over a source of any length whose frames all hold -0.25 .. 0.5;
// counts its direct reads.
class CFakeThumb : public CAThumbBase {
public:
    explicit CFakeThumb(int32_t length, int32_t offset = 0)
        : CAThumbBase(kReqSize, "fake"), m_length(length), m_offset(offset) {}

    int32_t GetLength() const override { return m_length; }
    int32_t GetChannelCount() const override { return 1; }
    int32_t GetOffset() const override { return m_offset; }
    // The range is ignored, so the values tell only whether something was read; how often is told
    // by the counter.
    int ReadMinMax(const SFrmRange&, float* lowest, float* highest) const override {
        ++reads;
        lowest[0] = -0.25f;
        highest[0] = 0.5f;
        return kReadOk;
    }

    // Mutable because ReadMinMax is const.
    mutable int reads = 0;

private:
    int32_t m_length;
    int32_t m_offset;
};

struct SizeCase {
    int32_t frames;
    uint32_t entries;
    float framesPerEntry;
};

TEST(Thumb, EntriesCoverAtLeast100FramesUpToTheRequestedSize) {
    // 1000000 frames fit at 100 per entry. 20000000 would need 200000 entries, so the table stops
    // at 131072 and each entry covers 20000000 / 131072 = 152.5879 frames. 99 frames do not fill
    // one entry, and the table stays empty.
    for (const SizeCase& c :
         {SizeCase{1000000, 10000, 100.0f}, SizeCase{20000000, 131072, 152.5879f}, SizeCase{99, 0, 0.0f}}) {
        CFakeThumb thumb(c.frames);
        thumb.Create();
        EXPECT_EQ(thumb.GetEntryCount(), c.entries) << c.frames;
        EXPECT_NEAR(thumb.GetFramesPerEntry(), c.framesPerEntry, 1e-3) << c.frames;
        // Create reads the source once per entry.
        EXPECT_EQ(thumb.reads, static_cast<int>(c.entries));
    }
}

TEST(Thumb, WideColumnsUseTheTableNarrowOnesReadTheAudio) {
    CFakeThumb thumb(1000000);
    thumb.Create();
    // Drops the 10000 reads of Create, so that only those of GetMinMax count.
    thumb.reads = 0;
    float lowest = 0.0f;
    float highest = 0.0f;
    thumb.GetMinMax({1000, 1050}, &lowest, &highest);
    EXPECT_EQ(thumb.reads, 1);
    // 80 frames are fewer than the 100 of an entry and still come from the table, while 50 did
    // not: the switch lies between the two widths.
    thumb.GetMinMax({1000, 1080}, &lowest, &highest);
    EXPECT_EQ(thumb.reads, 1);
    EXPECT_EQ(lowest, -0.25f);
    EXPECT_EQ(highest, 0.5f);
}

TEST(Thumb, NoEntriesMeansNothingKnownFromTheTable) {
    CFakeThumb thumb(99);
    thumb.Create();
    const SThumbMinMax none = thumb.GetMinMaxThumb(0, 99);
    // A lowest of 2 above a highest of -2 is an inverted pair that no real range can give. It
    // marks "nothing known", and a minimum or maximum taken with any sample in -1 .. 1 replaces
    // it.
    EXPECT_EQ(none.lowest[0], 2.0f);
    EXPECT_EQ(none.highest[0], -2.0f);
    float lowest = 0.0f;
    float highest = 0.0f;
    thumb.GetMinMax({0, 99}, &lowest, &highest);
    // With no entries even a request for the whole source goes to the audio, in a single read.
    EXPECT_EQ(thumb.reads, 1);
    EXPECT_EQ(highest, 0.5f);
}

TEST(Thumb, OffsetTableReadsOnlyFrom8192FramesBeforeIt) {
    CFakeThumb thumb(1000000, 500000);
    thumb.Create();
    // 82 entries of 100 frames before the offset's entry 4999.
    EXPECT_EQ(thumb.reads, 10000 - (4999 - 82));
    // Frame 100000 lies far before entry 4917, the first one read, and keeps the inverted pair.
    // Frame 492500 falls in entry 4924 and has values. Frame 2000000 is beyond the end of the
    // source.
    EXPECT_EQ(thumb.GetMinMaxThumb(100000, 1000).highest[0], -2.0f);
    EXPECT_EQ(thumb.GetMinMaxThumb(492500, 1000).highest[0], 0.5f);
    EXPECT_EQ(thumb.GetMinMaxThumb(2000000, 100).highest[0], -2.0f);
}

class ThumbStrokeTest : public RenderTest {};

// The table as reading entry after entry from the whole file in memory gives it.
class CInMemoryThumb : public CAThumbBase {
public:
    explicit CInMemoryThumb(const Project::CMediaFile& media)
        : CAThumbBase(kReqSize, "in memory"), m_file(media) {}

    int32_t GetLength() const override { return m_file.GetLength(); }
    int32_t GetChannelCount() const override { return m_file.GetChannelCount(); }
    // Passes each entry's range straight to the audio file, which makes this the plain reference
    // for the streamed table.
    int ReadMinMax(const SFrmRange& range, float* lowest, float* highest) const override {
        return m_file.ReadMinMax(range, lowest, highest);
    }

private:
    CAFile m_file;
};

// A file's table, built while the file is read through once (in stretches side by
// side when it is long), holds bit for bit what the table read from the whole file
// in memory holds: zeros keep the sign of the first one met, NaNs are passed over.
TEST_F(ThumbStrokeTest, FileTableIsTheTableOfTheWholeFileInMemory) {
    // Float frames whose lowest (first half) or highest (second half) value is zero,
    // of either sign, with NaNs between.
    std::vector<float> floats = TestSupport::Sine(100057, 440.0, 44100.0);
    // The first half is folded to values of at least zero and the second to values of at most
    // zero. Every seventh frame is then replaced, in turn by -0.0, 0.0 and NaN (frames 0, 7 and
    // 14), so an entry of about 100 frames meets all three.
    for (size_t i = 0; i < floats.size(); ++i) {
        floats[i] = i < floats.size() / 2 ? std::fabs(floats[i]) : -std::fabs(floats[i]);
        if (i % 7 == 0)
            floats[i] = i % 3 == 0 ? -0.0f : i % 3 == 1 ? 0.0f : std::nanf("");
    }
    // Long enough for several stretches; 16-bit stereo of a pseudo-random walk.
    constexpr int kLongFrames = (1 << 23) + 1001;
    std::string pcm(size_t{kLongFrames} * 4, '\0');
    for (size_t i = 0; i < pcm.size(); i += 2) {
        // The remainder stays below 65521 and fits 16 bits; the two lines below store it with the
        // low byte first, as a wave file has it.
        const auto v = static_cast<uint16_t>(i * 7919 % 65521);
        pcm[i] = static_cast<char>(v & 0xff);
        pcm[i + 1] = static_cast<char>(v >> 8);
    }
    const std::string longPath = dir / "long.wav";
    TestSupport::WriteFileBytes(longPath, AudioFixtures::Wave(1, 2, 48000, 16, pcm));
    for (const std::string& path : {WriteWave("float.wav", 1, 44100, floats), longPath}) {
        const Project::CMediaFile& media = *project.Media_Get(project.Media_Add(Project::CMediaFile(path)));
        CAThumbFile streamed(media);
        streamed.Create();
        // Clears the media cache between the two builds, so that the reference does not start from
        // anything the first one left there.
        Media_ClearCache();
        CInMemoryThumb reference(media);
        reference.Create();
        ASSERT_TRUE(streamed.IsReadable()) << path;
        const int32_t n = static_cast<int32_t>(reference.GetEntryCount());
        ASSERT_EQ(streamed.GetEntryCount(), static_cast<uint32_t>(n)) << path;
        // The frame formula below divides by n - 1.
        ASSERT_GT(n, 1) << path;
        // 64 bits, because i * length goes far beyond 32 bits for the long file.
        const int64_t length = reference.GetLength();
        int differing = 0;
        // The formula rounds i * length / (n - 1) up. With 100057 frames and 1000 entries, entry 1
        // starts at frame 101, as frame 100 still maps to entry 0. The check inside the loop
        // confirms it against GetMinMaxIdx.
        for (int32_t i = 0; i < n; ++i) {
            // The first frame that GetMinMaxIdx maps to entry i.
            const auto frame = static_cast<int32_t>((i * length + n - 2) / (n - 1));
            ASSERT_EQ(reference.GetMinMaxIdx(frame), i) << path;
            const SThumbMinMax a = streamed.GetMinMaxThumb(frame, 0);
            const SThumbMinMax b = reference.GetMinMaxThumb(frame, 0);
            // Comparing bytes tells -0.0 from 0.0, which == would not. Differences are counted and
            // reported once per file.
            differing += std::memcmp(&a, &b, sizeof a) != 0 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << path;
    }
}

TEST_F(ThumbStrokeTest, FileThumbnailAnswersWideReadsFromItsTable) {
    const std::string path = WriteWave("sine.wav", 1, 44100, TestSupport::Sine(44100, 1000.0, 44100.0));
    CAThumbFile thumb(*project.Media_Get(project.Media_Add(Project::CMediaFile(path))));
    thumb.Create();
    EXPECT_EQ(thumb.GetEntryCount(), 441u);
    float lowest = 0.0f;
    float highest = 0.0f;
    thumb.InitBufferRead(kReadAll, 0);
    // 4410 frames are 100 periods of the sine and 10 entries wide, so both peaks of 0.5 are in
    // range.
    EXPECT_EQ(thumb.GetNextMinMax(4410.0, &lowest, &highest), kReadOk);
    EXPECT_NEAR(lowest, -0.5f, 1e-3);
    EXPECT_NEAR(highest, 0.5f, 1e-3);
}

TEST_F(ThumbStrokeTest, StrokeThumbnailReportsZeroOutsideItsFrames) {
    CStrokeCache cache;
    const std::string path = WriteWave("sine.wav", 1, 44100, TestSupport::Sine(88200, 1000.0, 44100.0));
    const int32_t id = AddStroke(path, 60,
                                 {{EParamStroke::m_begin, 0},
                                  {EParamStroke::m_start, 0},
                                  {EParamStroke::m_end, 88200},
                                  {EParamStroke::m_stop, 87000}});
    SRenderState state;
    state.m_noDCRemover = 1;
    CAThumbStroke thumb(project, *project.Stroke_Get(id), state, 0.0);
    EXPECT_EQ(thumb.GetId(), static_cast<uint32_t>(id));
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_GT(thumb.GetEntryCount(), 0u);

    // Started at 1 so that the zeros expected below must have been written by the call.
    float lowest = 1.0f;
    float highest = 1.0f;
    // The read position may lie before the stroke; every GetNextMinMax moves it on by the frames
    // it was asked for.
    thumb.InitBufferRead(kReadAll, -1000);
    for (int i = 0; i < 2; ++i) {
        thumb.GetNextMinMax(500.0, &lowest, &highest);
        EXPECT_EQ(lowest, 0.0f);
        EXPECT_EQ(highest, 0.0f);
    }
    // Two reads of 500 frames reached frame 0.
    thumb.GetNextMinMax(2000.0, &lowest, &highest);
    EXPECT_NEAR(highest, 0.5f, 0.02);
}

} // namespace
