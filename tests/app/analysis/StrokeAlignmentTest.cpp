#include "app/analysis/EnvFollow.h"
#include "app/analysis/LoopPreset.h"
#include "app/analysis/PhaseLock.h"
#include "tests/app/audio/RenderFixture.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Algorithm;
using Project::EParamStroke;

constexpr int kNoiseFrames = 44100;

// Deterministic white noise of the amplitude.
std::vector<float> Noise(int frames, double amplitude, uint32_t seed) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (float& v : samples) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<float>(amplitude * (static_cast<double>(seed >> 8) / (1 << 23) - 1.0));
    }
    return samples;
}

// The frames delayed by the count (silence before), interleaved into the
// channels: every channel carries the same source, the second one inverted.
std::vector<float> Delayed(const std::vector<float>& source, int delay, unsigned channels) {
    std::vector<float> out(source.size() * channels, 0.0f);
    for (size_t n = static_cast<size_t>(delay); n < source.size(); ++n)
        for (unsigned c = 0; c < channels; ++c)
            out[n * channels + c] = (c == 0 ? 1.0f : -1.0f) * source[n - static_cast<size_t>(delay)];
    return out;
}

class StrokeAlignmentTest : public TestSupport::RenderTest {
protected:
    struct STake {
        int32_t kind = 0;
        double strength = 0;
        bool enabled = true;
        double start = 0;
    };

    // A take of the audio at the key, cut at frame 0 with the start given and
    // room for its start to move. Its kind, strength and enabling are set by
    // Settle, after adding takes has sorted and validated the zones.
    int32_t AddTake(int32_t key, const std::vector<float>& samples, unsigned channels, const STake& take) {
        const std::string path =
            WriteWave("take" + std::to_string(++files) + ".wav", channels, 44100, samples);
        const double frames = static_cast<double>(samples.size() / channels);
        const int32_t id = AddStroke(path, key,
                                     {{EParamStroke::m_begin, 0},
                                      {EParamStroke::m_start, take.start},
                                      {EParamStroke::m_startSecondary, 10000},
                                      {EParamStroke::m_loopStart, 20000},
                                      {EParamStroke::m_stop, frames - 1000},
                                      {EParamStroke::m_end, frames}});
        pending.emplace_back(id, take);
        return id;
    }

    void Settle() {
        Delivered();
        for (const auto& [id, take] : pending)
            Set(id, {{EParamStroke::m_strokeType, take.kind},
                     {EParamStroke::m_relStrength, take.strength},
                     {EParamStroke::m_isEnabled, take.enabled ? 1.0 : 0.0}});
        pending.clear();
    }

    // Whether the change set edits the parameter of the take.
    static bool Edits(Project::CSync sync, int32_t id, EParamStroke p) {
        sync.Flt_Focus(Project::EClass::kStroke, id);
        return sync[p];
    }

    double Start(int32_t id) const { return project.Stroke_Get(id)->Get(EParamStroke::m_start).GetNumber(); }

    int files = 0;
    std::vector<std::pair<int32_t, STake>> pending;
};

TEST_F(StrokeAlignmentTest, PhaseLockMovesTheStartToWhereTheReferenceAudioLies) {
    // Each row is a zone of a reference take (noise from its start point on)
    // and a take of the same noise delayed: the take's new start is the frame
    // where the reference's start-point audio lies in it.
    struct Case {
        const char* name;
        int referenceDelay;
        double referenceStart;
        int delay;
        double start;
        double amplitude;
        unsigned channels;
        double expected;
    };
    const Case cases[] = {
        {"later", 0, 0, 40, 0, 0.5, 1, 40},
        {"earlier", 0, 0, 975, 1000, 0.5, 1, 975},
        {"in phase", 0, 0, 300, 300, 0.5, 1, 300},
        {"reference cut late", 200, 250, 0, 0, 0.5, 1, 50},
        // Correlations far below 1 still find the best offset.
        {"quiet", 0, 0, 60, 0, 0.003, 1, 60},
        {"stereo", 0, 0, 120, 0, 0.5, 2, 120},
    };
    std::vector<int32_t> ids;
    int32_t key = 40;
    for (const auto& c : cases) {
        const auto noise = Noise(kNoiseFrames, c.amplitude, static_cast<uint32_t>(key));
        AddTake(key, Delayed(noise, c.referenceDelay, c.channels), c.channels,
                {.strength = 20000, .start = c.referenceStart});
        ids.push_back(AddTake(key, Delayed(noise, c.delay, c.channels), c.channels,
                              {.strength = 10000, .start = c.start}));
        key += 2;
    }
    Settle();
    CPhaseLock lock(project);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(Start(ids[i]), cases[i].expected, 1.0) << cases[i].name;
}

TEST_F(StrokeAlignmentTest, PhaseLockAlignsEveryEnabledTakeButKind2ToTheStrongestOfKind0) {
    const auto noise = Noise(kNoiseFrames, 0.5, 7);
    struct Case {
        const char* name;
        int32_t key;
        STake take;
        int delay;
        double expected;
    };
    const Case cases[] = {
        {"reference", 60, {.kind = 0, .strength = 20000}, 0, 0},
        {"weaker of kind 0", 60, {.kind = 0, .strength = 10000}, 40, 40},
        {"kind 1", 60, {.kind = 1, .strength = 30000}, 40, 40},
        {"kind 2", 60, {.kind = 2, .strength = 30000}, 40, 0},
        {"disabled", 60, {.kind = 0, .strength = 30000, .enabled = false}, 40, 0},
        // A zone whose only take of kind 0 has no strength has no reference.
        {"no strength", 64, {.kind = 0, .strength = 0}, 0, 0},
        {"without reference", 64, {.kind = 1, .strength = 30000}, 40, 0},
    };
    std::vector<int32_t> ids;
    for (const auto& c : cases)
        ids.push_back(AddTake(c.key, Delayed(noise, c.delay, 1), 1, c.take));
    Settle();
    CPhaseLock lock(project);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(Start(ids[i]), cases[i].expected, 1.0) << cases[i].name;
}

TEST_F(StrokeAlignmentTest, EnvFollowMovesEveryEnabledStartToTheOnsetInOneChange) {
    // A tone at full height from its onset on, silence before it.
    struct Case {
        const char* name;
        int onset;
        STake take;
        double expected;
    };
    const Case cases[] = {
        {"silent", kNoiseFrames, {}, 0},
        {"after the start", 1000, {}, 1000},
        {"after a later start", 3000, {.start = 1000}, 3000},
        // 4,000 rendered frames reach about 5,040 frames at 44.1 kHz.
        {"too late", 6000, {}, 0},
        {"disabled", 1000, {.enabled = false}, 0},
    };
    std::vector<int32_t> ids;
    for (const auto& c : cases) {
        std::vector<float> samples(kNoiseFrames, 0.0f);
        for (int n = c.onset; n < kNoiseFrames; ++n)
            samples[static_cast<size_t>(n)] =
                static_cast<float>(0.5 * std::cos(2.0 * std::numbers::pi * 441.0 * (n - c.onset) / 44100.0));
        ids.push_back(AddTake(60, samples, 1, c.take));
    }
    Settle();
    CEnvFollow follow(project);
    const auto delivered = Delivered();
    ASSERT_EQ(delivered.size(), 1u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(Start(ids[i]), cases[i].expected, 2.0) << cases[i].name;
        EXPECT_EQ(Edits(delivered[0], ids[i], EParamStroke::m_start),
                  cases[i].expected != cases[i].take.start)
            << cases[i].name;
    }
}

TEST_F(StrokeAlignmentTest, LoopPresetTurnsTheLoopOnForEveryTakeButKind2InOneChange) {
    struct Case {
        STake take;
        bool looped;
    };
    const Case cases[] = {
        {{.kind = 0}, true},
        {{.kind = 1}, true},
        {{.kind = 2}, false},
        {{.kind = 0, .enabled = false}, true},
    };
    const std::vector<float> silence(kNoiseFrames, 0.0f);
    std::vector<int32_t> ids;
    for (const auto& c : cases)
        ids.push_back(AddTake(60, silence, 1, c.take));
    Settle();
    CLoopPreset preset(project);
    const auto delivered = Delivered();
    ASSERT_EQ(delivered.size(), 1u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(project.Stroke_Get(ids[i])->Get(EParamStroke::m_loopEnabled).ToBool(), cases[i].looped)
            << i;
        EXPECT_EQ(Edits(delivered[0], ids[i], EParamStroke::m_loopEnabled), cases[i].looped) << i;
    }
}

} // namespace
