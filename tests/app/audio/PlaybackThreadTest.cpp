#include "RenderFixture.h"

#include "app/audio/MediaBuffer.h"

#include <thread>

using namespace VAudio;
using Project::EParamStroke;
using TestSupport::RenderTest;

// A playback clone is read on another thread while the main thread loads
// more of the same file into the shared media buffer and renders the
// original: the clone hears exactly what the original rendered before.
TEST_F(RenderTest, AClonePlaysOnItsOwnThreadWhileTheMainThreadLoadsMore) {
    constexpr int kFrames = 400000;
    const std::string path = WriteWave("long.wav", 2, 44100, TestSupport::Sine(2 * kFrames, 330.0, 88200.0));
    const int32_t first = AddStroke(path, 60, {{EParamStroke::m_end, 60000}, {EParamStroke::m_stop, 60000}});
    CAStroke stroke(project, project.Stroke_Get(first), "cache");
    const std::vector<float> expected = Read(stroke, 0, 40000);

    const std::shared_ptr<CAStroke> clone = stroke.Clone("player");
    clone->DisableCacheGrow();
    std::vector<float> played(2 * 40000);
    std::thread audio([&] {
        clone->InitBufferRead(kReadAll, 0);
        for (int32_t done = 0; done < 40000; done += 512)
            clone->GetNextBuffer(std::min(512, 40000 - done), played.data() + 2 * done);
    });
    // Main thread: a second stroke extends the shared buffer page by page.
    const int32_t second = AddStroke(path, 62,
                                     {{EParamStroke::m_begin, 50000},
                                      {EParamStroke::m_start, 50000},
                                      {EParamStroke::m_end, kFrames},
                                      {EParamStroke::m_stop, kFrames}});
    CAStroke other(project, project.Stroke_Get(second), "cache");
    Read(other, 0, 100000);
    Read(stroke, 20000, 10000);
    audio.join();
    for (int32_t i = 0; i < 2 * 40000; i += 11)
        ASSERT_EQ(played[i], expected[i]) << i;
}
