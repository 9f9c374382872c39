#include "tests/app/kbd/KeyboardWindow.h"
#include "tests/app/kbd/KbdFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

// The keyboard in a shown frame, following a real project through the engine.
class KeyboardWindowTest : public TestSupport::KbdProjectTest {
protected:
    void SetUp() override {
        KbdProjectTest::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "keyboard", wxPoint(0, 0), wxSize(1280, 720));
        keyboard = new CKeyboardWindow(frame, Engine());
        frame->Show();
        keyboard->FitToWidth(frame->GetClientSize().x);
        // The frame is on screen once its keyboard has been exposed and painted.
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return keyboard->GetPaintCount() > 0; }));
    }
    void TearDown() override {
        // Off the screen at once, so that the next test's screenshot cannot catch it.
        frame->Hide();
        frame->Destroy();
        wxTheApp->ProcessIdle();
        KbdProjectTest::TearDown();
    }

    // Repaints and answers whether a new frame was painted.
    bool Painted() {
        const int before = keyboard->GetPaintCount();
        keyboard->Refresh();
        keyboard->Update();
        return TestSupport::RunEventsUntil([&] { return keyboard->GetPaintCount() > before; });
    }

    wxFrame* frame = nullptr;
    CKeyboardWindow* keyboard = nullptr;
};

TEST_F(KeyboardWindowTest, ZonesTakesHeaderPlayedAndHighlightedKeys) {
    const int media = AddMedia("/tmp/a.wav");
    for (int root : {29, 36, 43, 48, 55, 60, 67, 72, 79, 84, 91, 96, 103})
        AddTake(root, media, 0.0);
    AddTake(60, media, 100.0);
    AddTake(60, media, 200.0);
    project.Zone_Set(Zone(91), Project::EParamZone::m_isEnabled, Project::SValue(false));
    FocusNote(60);
    Engine().SetKeyPlayed(45, true);
    Engine().SetKeyHL(76, true);
    ASSERT_TRUE(Painted());

    // The drawing fills the frame's width; the white keys keep a sixth of the window's height.
    const Kbd::SSize& size = keyboard->GetBase().GetKbdSize();
    EXPECT_EQ(size.whiteWidth, 22);
    EXPECT_LE(size.whiteHeight, frame->GetSize().y / 6);
    EXPECT_EQ(keyboard->GetSize().y, size.takeRowHeight + size.headerHeight + size.whiteHeight);

    const Kbd::CVisualState& state = Engine().GetVisualState();
    ASSERT_EQ(state.GetZones().size(), 12u);
    Kbd::CVisualState::SZone focused;
    ASSERT_TRUE(state.GetFocusedZone(focused));
    EXPECT_EQ(focused.label, "C4");
    EXPECT_EQ(focused.takes.size(), 3u);
    // Neighbouring zones alternate their colours.
    EXPECT_NE(state.GetColor(48).fill.GetColour(), state.GetColor(55).fill.GetColour());
    EXPECT_EQ(state.GetColor(48).fill.GetColour(), state.GetColor(72).fill.GetColour());
    Kbd::CZoneBorder border;
    EXPECT_TRUE(keyboard->GetBase().GetPainter().GetFocusedZoneBorder(state, border));
    EXPECT_EQ(keyboard->GetBase().GetTakeArea(wxPoint(-10, -10)), Kbd::kTakeNone);

    EXPECT_FALSE(TestSupport::SaveScreenshot(*keyboard, "kbd-zones").empty());
}

TEST_F(KeyboardWindowTest, AnEmptyProjectShowsTheImportHint) {
    Engine().RebuildKeyVector(project);
    ASSERT_TRUE(Painted());
    EXPECT_TRUE(Engine().GetVisualState().GetZones().empty());
    EXPECT_FALSE(TestSupport::SaveScreenshot(*keyboard, "kbd-empty").empty());
}
