#include "tests/Src/Panel/Graph/GraphWindow.h"

#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/audiohandler/AudioHandler.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Sync.h"
#include "tests/app/audio/FakeStream.h"
#include "tests/app/audio/RenderFixture.h"
#include "tests/app/audiohandler/Clients.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

class PlayPositionTest : public testing::Test, public GraphWindow::CGraphWindow {
protected:
    void SetUp() override {
        Open();
        ShowFake(10);
        plot->Bind(wxEVT_PLAYPOS, [this](CPlayPosEvent& event) {
            ++delivered;
            event.Skip();
        });
        plot->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
    }
    void TearDown() override { Close(); }

    // Events queued and not yet handled; read in this order, never more than one.
    int InFlight() const {
        const int posted = plot->PlayPosition_Get().posted.load();
        return posted - plot->PlayPosition_Get().handled.load();
    }

    int delivered = 0;
    int paints = 0;
};

// The audio thread reports a new pixel every 200 us, far more often than a display shows frames:
// the main loop takes an event no more than once a frame (16 ms), and the line ends at the newest.
TEST_F(PlayPositionTest, AThreadMovingThePositionNeverHasMoreThanOneEventInFlight) {
    graph->PlayPosition_Enable(true);
    std::atomic<bool> done{false};
    std::atomic<int> most{0};
    const int width = plot->Strip_GetInnerArea(0).width;
    const auto frameOf = [width](int i) { return (i * 37) % (10 * width); };
    constexpr int kPositions = 3000;
    const auto start = std::chrono::steady_clock::now();
    std::thread audio([&] {
        for (int i = 0; i < kPositions; ++i) {
            graph->PlayPosition_Draw(frameOf(i));
            most.store(std::max(most.load(), InFlight()));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        done = true;
    });
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] {
        most.store(std::max(most.load(), InFlight()));
        return done.load();
    }));
    audio.join();
    const int takenWhileMoving = plot->PlayPosition_Get().handled.load();
    const double frames = std::chrono::duration<double>(std::chrono::steady_clock::now() - start) / 16ms;
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] {
        return InFlight() == 0 && Drawn() == plot->Frame2Coord(frameOf(kPositions - 1));
    })) << "the newest position was painted: the line is at "
        << Drawn() << ", " << InFlight() << " in flight";
    EXPECT_LE(most.load(), 1);
    EXPECT_GT(delivered, 1) << "the line moved more than once";
    EXPECT_LE(takenWhileMoving, frames + 1) << "events taken in " << frames << " frames";
}

TEST_F(PlayPositionTest, DrawingReturnsAtOnceWhileTheDataIsBeingReplaced) {
    graph->PlayPosition_Enable(true);
    graph->GetDataLock().Lock();
    std::thread audio([this] { graph->PlayPosition_Draw(500); });
    audio.join();
    EXPECT_EQ(plot->PlayPosition_Get().posted.load(), 0) << "the position was dropped";
    graph->GetDataLock().Unlock();
    std::thread again([this] { graph->PlayPosition_Draw(500); });
    again.join();
    EXPECT_EQ(plot->PlayPosition_Get().posted.load(), 1);
}

TEST_F(PlayPositionTest, SwitchingTheLineOffFromEitherThreadRemovesIt) {
    for (bool fromAudio : {true, false}) {
        graph->PlayPosition_Enable(true);
        graph->PlayPosition_Draw(5000);
        ASSERT_TRUE(TestSupport::RunEventsUntil([this] { return Drawn() == plot->Frame2Coord(5000); }));
        const int before = paints;
        if (fromAudio) {
            std::thread audio([this] { graph->PlayPosition_Enable(false); });
            audio.join();
        } else {
            graph->PlayPosition_Enable(false);
        }
        EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return paints > before; })) << fromAudio;
        EXPECT_EQ(Drawn(), -2) << fromAudio;
        EXPECT_FALSE(graph->PlayPosition_IsEnabled());
    }
}

// Switching the line off and on (as every project sync does) between positions of the audio
// thread, with a position event queued or not: each step is 'p' a position from the audio thread,
// 'e' and 'd' switching on and off, 'r' until the queued event has arrived.
TEST_F(PlayPositionTest, SwitchingOffAndOnLeavesTheLineMovingWhetherOrNotAnEventIsQueued) {
    const char* const cases[] = {
        "epde",   // the event queued while switched off and on is handled with the line on
        "epdre",  // it arrives while the line is off
        "eprde",  // nothing queued at the switch
        "epdep",  // a new position meets the queued one
        "epdede", // off and on twice over one queued event
        "epdpe",  // a position while off
    };
    const int width = plot->Strip_GetInnerArea(0).width;
    int frame = 0;
    // A position at a pixel the line has not been at, from the audio thread.
    auto position = [&] {
        frame = (frame + 10 * (width / 7)) % (10 * width);
        std::thread audio([&] { graph->PlayPosition_Draw(frame); });
        audio.join();
    };
    for (const char* steps : cases) {
        for (const char* step = steps; *step; ++step) {
            if (*step == 'p') {
                position();
            } else if (*step == 'r') {
                const int before = delivered;
                ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return delivered > before; })) << steps;
            } else {
                graph->PlayPosition_Enable(*step == 'e');
            }
        }
        for (int next = 0; next < 3; ++next) {
            position();
            EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return Drawn() == plot->Frame2Coord(frame); }))
                << steps << ": the line stayed at " << Drawn() << " after " << next << " moves";
        }
        graph->PlayPosition_Enable(false);
    }
}

// A stroke played through the audio handler, the graph as its play-position target.
class PlayThroughHandlerTest : public TestSupport::RenderTest,
                               public Project::IProjectOwner,
                               public GraphWindow::CGraphWindow {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Open();
        Project::IProjectOwner::S_Register(this);
    }
    void TearDown() override {
        Project::IProjectOwner::S_Register(nullptr);
        Close();
        RenderTest::TearDown();
    }
    Project::CProject* GetProject() override { return &project; }
    void SetProject(const Project::CProject&) override {}
};

TEST_F(PlayThroughHandlerTest, ThePlayedStrokeMovesTheLine) {
    const int32_t stroke =
        AddStroke(WriteWave("take.wav", 1, 48000, TestSupport::Sine(96000, 220.0, 48000.0)), 60,
                  {{Project::EParamStroke::m_end, 96000}, {Project::EParamStroke::m_stop, 96000}});
    project.Focus_SetStroke(stroke, Project::CProject::kExclusive);
    project.System_Set(Project::EParamSystem::tabFocus, Project::SValue(1));
    graph->SetConfig(Config());
    graph->PlotCurve(VAudio::GetStroke(project, *project.Stroke_GetX(stroke)));
    Settle();

    TestSupport::CAudioClients clients;
    CAudioHandler handler(clients, clients);
    auto* stream = new TestSupport::CFakeStream(TestSupport::FakeSpec(0, 2));
    handler.GetDevice().SetStream(stream);
    handler.Create();
    handler.OnSynchronize(project, Project::CSync(Project::ESync::kAll), graph);
    handler.Play(VAudio::kPlayNormal, 0, -1, 0);
    ASSERT_TRUE(graph->PlayPosition_IsEnabled());

    std::vector<int16_t> output(2 * 480);
    std::vector<int> lines;
    std::atomic<bool> played{false};
    std::thread audio([&] {
        for (int block = 0; block < 60; ++block) {
            stream->ProcessAudio(nullptr, output.data(), 480);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        played = true;
    });
    TestSupport::RunEventsUntil([&] {
        if (lines.empty() || lines.back() != Drawn())
            lines.push_back(Drawn());
        return played.load();
    });
    audio.join();
    handler.Stop();
    Settle();
    std::erase(lines, -2);
    ASSERT_GE(lines.size(), 2u) << "the line was drawn and moved";
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << "forwards through the stroke";
}

} // namespace
