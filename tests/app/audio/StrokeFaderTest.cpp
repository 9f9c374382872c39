/*
 * Checks how a fader passes from one playing element to the next, compared sample by sample, with
 * waiting elements and across threads. Elements are made from strokes of two test tones and handed
 * to Play, while GenerateAudio pulls the mixed output. An element that arrives during a fade has
 * to wait, and its own fade starts once events are handled on the main thread. That is why these
 * tests run an event loop between rendering steps.
 */
#include "RenderFixture.h"

#include "app/audio/AudioElement.h"
#include "app/audio/StrokeFader.h"
#include "tests/support/EventLoop.h"

#include <wx/app.h>

#include <atomic>
#include <thread>

using namespace VAudio;
using Project::EParamStroke;
using TestSupport::RenderTest;

namespace {

constexpr int kBlock = 256;
constexpr int kToneFrames = 48000;

class StrokeFaderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The tests run an event loop and query wxAppConsole::GetInstance(), which is null without
        // an application object.
        TestSupport::EnsureToolkit();
        low = AddStroke(WriteWave("low.wav", 1, 44100, TestSupport::Sine(kToneFrames, 220.0, 44100.0)), 60,
                        {{EParamStroke::m_end, kToneFrames}, {EParamStroke::m_stop, kToneFrames}});
        // Two channels at 48000 Hz take 96000 interleaved samples per second. One sine generated
        // at 96000 Hz therefore gives each channel a 660 Hz tone, the second one half a frame
        // later than the first.
        high = AddStroke(WriteWave("high.wav", 2, 48000, TestSupport::Sine(2 * kToneFrames, 660.0, 96000.0)),
                         62, {{EParamStroke::m_end, kToneFrames}, {EParamStroke::m_stop, kToneFrames}});
    }

    // Returns a raw pointer that the caller must place: the tests pass it to Play or wrap it in a
    // unique_ptr. The stroke it is cloned from is a temporary, so the clone has to live on without
    // it.
    CAudioElement* Element(int32_t id) {
        auto stroke = CAStroke(project, project.Stroke_Get(id), "cache").Clone("Player");
        stroke->DisableCacheGrow();
        auto* element = new CAudioElement(stroke, nullptr, 48000.0);
        element->SetDetune(0.0);
        element->SetPlaybackParams(0, 0, -1, 0);
        return element;
    }

    // Frames in blocks as the audio thread asks for them; stereo.
    template <typename Source> static std::vector<float> Render(Source&& source, int frames) {
        std::vector<float> out(2 * size_t(frames));
        // The last block may be shorter. 5056 frames give 19 blocks of 256 and one of 192, each
        // written at twice its frame offset because a frame holds two floats.
        for (int done = 0; done < frames; done += kBlock)
            source(std::min(kBlock, frames - done), out.data() + 2 * done);
        return out;
    }

    int32_t low = 0;
    int32_t high = 0;
};

TEST_F(StrokeFaderTest, ANewElementIsCrossFadedInOverOneTenthOfASecond) {
    CStrokeFader fader(48000.0, 2);
    fader.Play(Element(low));
    const auto viaFader = [&](int n, float* out) { fader.GenerateAudio(n, out); };
    const std::vector<float> before = Render(viaFader, 1024);
    fader.Play(Element(high));
    EXPECT_TRUE(fader.IsFading());
    // The fade lasts 0.1 s, or 4800 frames at 48000 Hz; one extra block makes sure that its end
    // falls inside this stretch.
    const std::vector<float> during = Render(viaFader, 4800 + kBlock);
    EXPECT_FALSE(fader.IsFading());

    std::unique_ptr<CAudioElement> a(Element(low));
    std::unique_ptr<CAudioElement> b(Element(high));
    const auto viaA = [&](int n, float* out) { a->GetNextResampledBuffer(out, n); };
    const auto viaB = [&](int n, float* out) { b->GetNextResampledBuffer(out, n); };
    // The first element had nothing to fade from, so it must sound at full level from its first
    // frame.
    EXPECT_EQ(Render(viaA, 1024), before);
    // Has to happen before a renders on: the new element joins at the position the old one had
    // reached after 1024 frames.
    b->SetPos(a->GetPos());
    const std::vector<float> fromA = Render(viaA, 4800 + kBlock);
    const std::vector<float> fromB = Render(viaB, 4800 + kBlock);
    const float step = 1.0f / float(0.1 * 48000.0);
    float x = 0.0f;
    for (size_t i = 0; i < fromA.size() / 2; ++i) {
        // Since x reaches 1 around frame 4800, inside the block covering 4608 to 4863, the mix
        // runs on to 4864, and the remaining 192 frames come from the new element alone.
        const bool fading = i < 4864; // the fade ends with the block in which x reaches 1
        for (size_t c = 0; c < 2; ++c) {
            const float expected =
                fading ? (1.0f - x) * fromA[2 * i + c] + x * fromB[2 * i + c] : fromB[2 * i + c];
            ASSERT_FLOAT_EQ(during[2 * i + c], expected) << i;
        }
        // The weight grows by 1/4800 per frame, about 0.5 at frame 2400, and the clamp holds it at
        // 1 for the rest of the block.
        x = std::clamp(x + step, 0.0f, 1.0f);
    }
    // Lets queued events run out while the fader and both elements still exist.
    EXPECT_TRUE(
        TestSupport::RunEventLoopUntil([] { return !wxAppConsole::GetInstance()->HasPendingEvents(); }));
}

TEST_F(StrokeFaderTest, OnlyTheNewestWaitingElementIsFadedInAfterTheRunningFade) {
    CStrokeFader fader(48000.0, 1);
    fader.Play(Element(low));
    fader.Play(Element(high));
    fader.Play(Element(low));
    fader.Play(Element(high));
    std::vector<float> out(4900);
    // A single call of 4900 frames covers the whole 4800-frame fade. The waiting element does not
    // start within it, so no fade is running afterwards.
    EXPECT_FALSE(fader.GenerateAudio(4900, out.data()));
    EXPECT_FALSE(fader.IsFading());
    // The next fade begins only after the main thread has handled its events.
    EXPECT_TRUE(TestSupport::RunEventLoopUntil([&] { return fader.IsFading(); }));
    fader.Reset();
    EXPECT_FALSE(fader.IsFading());
}

// The audio thread renders while the main thread hands over new elements:
// each one starts where the playing one had got to.
TEST_F(StrokeFaderTest, AnElementHandedOverWhileTheAudioThreadPlaysStartsWhereThePlayingOneIs) {
    CStrokeFader fader(48000.0, 2);
    CAudioElement* playing = Element(high);
    fader.Play(playing);
    std::atomic<bool> done{false};
    // The main thread grants blocks by raising this count, and the audio thread stops when its own
    // count catches up. That makes the amount rendered after each hand-over known.
    std::atomic<int> allowed{0};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        std::vector<float> out(2 * kBlock);
        while (!done.load()) {
            if (blocks.load() < allowed.load()) {
                fader.GenerateAudio(kBlock, out.data());
                blocks.fetch_add(1);
            } else {
                std::this_thread::yield();
            }
        }
    });
    // Source frames of the 40 blocks granted after each hand-over (the stroke
    // is rendered at a lower rate than the output's).
    const double stepped = 40.0 * kBlock * playing->GetSampleRate() / 48000.0;
    for (int i = 0; i < 3; ++i) {
        allowed.fetch_add(100);
        // Continues up to 20 blocks early, so the hand-over can meet a thread that is still
        // rendering.
        ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return blocks.load() >= allowed.load() - 20; }));
        // The audio thread may move on right after this read, so the value is a lower bound and
        // the check below uses "at least".
        const int32_t reached = playing->GetPos();
        CAudioElement* next = Element(high);
        fader.Play(next);
        // 40 blocks are 10240 frames, more than twice the 4800 a fade needs, so the fade can
        // finish within the grant.
        allowed.fetch_add(40);
        // Once all granted blocks are used the audio thread merely yields, so the position read
        // next no longer moves.
        ASSERT_TRUE(TestSupport::RunEventLoopUntil(
            [&] { return blocks.load() == allowed.load() && !fader.IsFading(); }));
        EXPECT_GE(next->GetPos(), reached + int32_t(stepped) - 1) << i;
        // The element that was faded out is not touched after this point.
        playing = next;
    }
    // The thread's loop ends on this flag alone, so it is set before the join; the join must come
    // before the fader and the counters go out of scope, as the thread uses them by reference.
    done.store(true);
    audio.join();
}

} // namespace
