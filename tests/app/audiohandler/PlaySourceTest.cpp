/*
 * Checks how the audio handler picks its play source from the project's stroke focus and page, and
 * what a page change does to running playback. The fixture is itself the registered project owner;
 * tests set focus and page in its project, then either ask GetSrc about that project or let
 * OnSynchronize take the change in.
 */
#include "Clients.h"

#include "app/audiohandler/AudioHandler.h"

#include "app/audio/RealTimePlayer.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Sync.h"
#include "tests/app/audio/FakeStream.h"
#include "tests/app/audio/RenderFixture.h"
#include "tests/support/EventLoop.h"

using Project::EParamStroke;
using Project::EParamSystem;

namespace {

using TestSupport::CGraph;
using CClients = TestSupport::CAudioClients;

class PlaySourceTest : public TestSupport::RenderTest, public Project::IProjectOwner {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        TestSupport::EnsureToolkit();
        Project::IProjectOwner::S_Register(this);
        // The wave holds 44100 samples at 44100 Hz, one second, and m_end and m_stop carry the
        // same count.
        stroke = AddStroke(WriteWave("take.wav", 1, 44100, TestSupport::Sine(44100, 440.0, 44100.0)), 60,
                           {{EParamStroke::m_end, 44100}, {EParamStroke::m_stop, 44100}});
    }
    void TearDown() override {
        // The registration is a raw pointer to this fixture, so it is withdrawn before the fixture
        // goes away.
        Project::IProjectOwner::S_Register(nullptr);
        RenderTest::TearDown();
    }
    Project::CProject* GetProject() override { return &project; }
    void SetProject(const Project::CProject&) override {}

    void ShowPage(int32_t page) { project.System_Set(EParamSystem::tabFocus, Project::SValue(page)); }

    int32_t stroke = 0;
    CClients clients;
    CGraph graph;
};

TEST_F(PlaySourceTest, TheProjectAsksForTheSourceOfItsFocusAndPage) {
    CAudioHandler handler(clients, clients);
    struct Case {
        bool focused;
        int32_t page;
        int source;
    } const cases[] = {{true, 1, CAudioHandler::kSourceStroke},
                       {true, 0, CAudioHandler::kSourceMedia},
                       {false, 1, CAudioHandler::kSourceNone}};
    for (const Case& c : cases) {
        if (c.focused)
            project.Focus_SetStroke(stroke, Project::CProject::kExclusive);
        else
            project.Focus_SetInvalid();
        ShowPage(c.page);
        EXPECT_EQ(handler.GetSrc(project), c.source) << c.focused << " " << c.page;
    }
}

TEST_F(PlaySourceTest, LeavingTheStrokePagesStopsTheStrokePlayerAndThePlayPosition) {
    CAudioHandler handler(clients, clients);
    handler.GetDevice().SetStream(new TestSupport::CFakeStream(TestSupport::FakeSpec(0, 2)));
    handler.Create();
    project.Focus_SetStroke(stroke, Project::CProject::kExclusive);
    ShowPage(1);
    // kAll makes the handler take in both the focus and the page set above; only then does GetSrc
    // without arguments name the stroke.
    handler.OnSynchronize(project, Project::CSync(Project::ESync::kAll), &graph);
    ASSERT_EQ(handler.GetSrc(), CAudioHandler::kSourceStroke);
    handler.Play(VAudio::kPlayNormal, 0, -1, 0);
    EXPECT_TRUE(handler.IsPlaying());
    EXPECT_TRUE(graph.enabled);

    ShowPage(0);
    // Only tabFocus is reported as changed, so this item alone has to switch the source.
    Project::CSync page;
    page.Add(Project::CSyncItem(EParamSystem::tabFocus));
    handler.OnSynchronize(project, page, &graph);
    EXPECT_EQ(handler.GetSrc(), CAudioHandler::kSourceMedia);
    EXPECT_FALSE(handler.IsPlaying());
    EXPECT_FALSE(graph.enabled);
    // The test never asks for a stop, so the second word comes from the page change.
    EXPECT_EQ(clients.calls, "play played ");
}

} // namespace
