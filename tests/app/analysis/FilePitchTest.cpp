#include "app/analysis/Envelope.h"
#include "app/analysis/EstimatePitchFile.h"
#include "app/audiofile/AudioFile.h"
#include "tests/app/analysis/ToneFixture.h"
#include "tests/app/audio/RenderFixture.h"

namespace {

using namespace Algorithm;

using TestSupport::kToneRate;

class FilePitchTest : public TestSupport::RenderTest {
protected:
    // Silence, then the tone for the frames, then silence again.
    std::string WriteTone(int lead, int frames, int tail,
                          const std::vector<std::pair<double, double>>& partials) {
        std::vector<float> samples(static_cast<size_t>(lead), 0.0f);
        const auto tone = TestSupport::Tone(frames, kToneRate, partials);
        samples.insert(samples.end(), tone.begin(), tone.end());
        samples.resize(samples.size() + static_cast<size_t>(tail), 0.0f);
        return WriteWave("tone.wav", 1, 44100, samples);
    }
};

TEST_F(FilePitchTest, ToneAfterSilenceIsEstimatedAfterItsOnset) {
    CAudioFile file(WriteTone(22050, 88200, 22050, {{220, 0.02}, {440, 0.4}, {660, 0.35}, {880, 0.3}}));
    ASSERT_TRUE(file.IsOk());
    const CEstimatePitchFile e(file, 0, 0, 0);
    EXPECT_NEAR(e.GetPitch(), 220.0, 220.0 * 0.005);
    EXPECT_GE(e.GetQuality(), 0.85f);
}

struct RegionCase {
    int frames; // of tone, the whole file
    bool estimated;
};

TEST_F(FilePitchTest, ShortRegionsUseAHalfBlockOrNone) {
    // 10000 frames: the block would start before the region, so half a block
    // (8192 frames) ending at the offset; 5000 frames: not even that fits.
    for (const RegionCase& c : {RegionCase{10000, true}, RegionCase{5000, false}}) {
        CAudioFile file(WriteTone(0, c.frames, 0, {{441, 0.5}}));
        const CEstimatePitchFile e(file, 0, 0, 0);
        if (c.estimated) {
            EXPECT_NEAR(e.GetPitch(), 441.0, 1.0);
        } else {
            EXPECT_EQ(e.GetPitch(), 0.0);
            EXPECT_EQ(e.GetQuality(), 0.0f);
        }
    }
}

TEST_F(FilePitchTest, BadRegionsGiveNoEstimate) {
    CAudioFile file(WriteTone(0, 44100, 0, {{441, 0.5}}));
    for (const auto& [begin, end] : {std::pair{-5, 100}, std::pair{500, 100}, std::pair{0, 90000}}) {
        const CEstimatePitchFile e(file, begin, end, 0);
        EXPECT_EQ(e.GetPitch(), 0.0) << begin << ".." << end;
    }
}

TEST(Envelope, OnsetAndOffsetAfterTenQuietBlocks) {
    // Loud from block 3; quiet blocks 6, 7, loud 8, then quiet from 9 on.
    const std::vector<float> peaks = {0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    int asked = 0;
    const SEnvelope e = FollowEnvelope(static_cast<int32_t>(peaks.size()), 0.5f, [&](int32_t i) {
        ++asked;
        return peaks[static_cast<size_t>(i)];
    });
    EXPECT_EQ(e.onsetBlock, 3);
    EXPECT_EQ(e.offsetBlockEnd, 10);
    EXPECT_EQ(asked, 19); // the walk ends with the tenth quiet block
}

TEST(Envelope, NoSoundLeavesBothUnfound) {
    const SEnvelope e = FollowEnvelope(5, 0.5f, [](int32_t) { return 0.1f; });
    EXPECT_EQ(e.onsetBlock, -1);
    EXPECT_EQ(e.offsetBlockEnd, -1);
}

} // namespace
