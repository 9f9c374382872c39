/*
 * Runs the spin control in a window and checks what it reports to its owner through
 * EVENT_CUSTOM_SPINCTRL. Input queues an event with the new value, but the label stays as it is
 * until the owner calls a setter, and the setters send nothing. The log listens on the parent
 * frame, and its Count delivers the queued events, so it has to run before the list is read. The
 * drag test also sets up a project owner and the undo handler.
 */
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/ValueControlsDriver.h"

#include "app/controls/SpinCtrlCustom.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/UndoHandler.h"

namespace {

using namespace ValueControlsDriver;
using Request = CSpinCtrlCustomEvent::ERequest;

// Acts as the registered project owner for as long as it lives. m_project is complete before the
// constructor body registers the object, and the destructor unregisters it before m_project goes
// away, so a registered owner has a usable project.
class CCurrentProject : public Project::IProjectOwner {
public:
    CCurrentProject() { S_Register(this); }
    ~CCurrentProject() override { S_Register(nullptr); }
    Project::CProject* GetProject() override { return &m_project; }
    void SetProject(const Project::CProject&) override {}

private:
    Project::CProject m_project{"spinner"};
};

class SpinCtrlCustomTest : public ControlsFixture {
protected:
    // The base SetUp comes first, since the spinner and the log both need its frame. At the start
    // value of 950 the step is 50, so one step up reports 1000 and one step down 900.
    void SetUp() override {
        ControlsFixture::SetUp();
        spinner = new CSpinCtrlCustom(frame, 815, wxDefaultPosition, wxSize(110, 25));
        spinner->Config(CSpinCtrlCustomModel::kTypeMs, 0, 60000, 1, false, CSpinCtrlCustomModel::kShowDashes);
        spinner->SetValue(950);
        log = std::make_unique<TEventLog<CSpinCtrlCustomEvent>>(*frame, EVENT_CUSTOM_SPINCTRL);
    }

    CButtonSegment2* Text() const { return spinner->GetTextSegment(); }

    CSpinCtrlCustom* spinner = nullptr;
    std::unique_ptr<TEventLog<CSpinCtrlCustomEvent>> log;
};

TEST_F(SpinCtrlCustomTest, SegmentsSplitTheWidthInFifths) {
    // Each side takes one fifth, 110 / 5 = 22, and the text the other three, 66. ChangeSize splits
    // anew: a width of 100 gives 20, 60 and 20.
    EXPECT_EQ(spinner->GetSegment(CSpinCtrlCustom::kButtonLeft)->GetSize(), wxSize(22, 25));
    EXPECT_EQ(Text()->GetSize(), wxSize(66, 25));
    EXPECT_EQ(spinner->GetSegment(CSpinCtrlCustom::kButtonRight)->GetId(), CSpinCtrlCustom::kIdRight);
    spinner->ChangeSize(wxSize(100, 20));
    EXPECT_EQ(spinner->GetSegment(CSpinCtrlCustom::kButtonRight)->GetSize(), wxSize(20, 20));
    EXPECT_EQ(Text()->GetSize(), wxSize(60, 20));
}

TEST_F(SpinCtrlCustomTest, SideClicksStepAndReportTheValue) {
    EXPECT_EQ(spinner->GetLabel(), "950 ms");
    Click(spinner->GetSegment(CSpinCtrlCustom::kButtonRight));
    EXPECT_TRUE(log->events.empty()) << "queued for the event loop";
    ASSERT_EQ(log->Count(), 1u);
    EXPECT_EQ(log->events[0].GetValue(), 1000);
    EXPECT_EQ(log->events[0].GetRequest(), Request::kValueChanged);
    EXPECT_EQ(log->events[0].GetId(), 815);
    EXPECT_EQ(spinner->GetLabel(), "950 ms") << "the owner sets the shown value";
    // This is the owner's part; without it the label would stay at 950 ms. From 1000 the step is
    // 100, so the next click reports 1100.
    spinner->SetValue(log->events[0].GetValue());
    Click(spinner->GetSegment(CSpinCtrlCustom::kButtonRight));
    ASSERT_EQ(log->Count(), 2u);
    spinner->SetValue(log->events[1].GetValue());
    EXPECT_EQ(spinner->GetLabel(), "1.1 s");
    Click(spinner->GetSegment(CSpinCtrlCustom::kButtonLeft));
    ASSERT_EQ(log->Count(), 3u);
    EXPECT_EQ(log->events[2].GetValue(), 1000);
}

TEST_F(SpinCtrlCustomTest, SettersSendNothing) {
    spinner->SetValue(10);
    spinner->SetIndeterminate();
    spinner->Inc();
    spinner->Dec();
    EXPECT_EQ(log->Count(), 0u);
    // Inc and Dec leave the label alone, so the dashes from SetIndeterminate are still shown.
    EXPECT_EQ(spinner->GetLabel(), "-----");
}

TEST_F(SpinCtrlCustomTest, WheelStepsOnlyWhileEnabled) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    // A rotation of 0 counts as one step down: 950 - 50 = 900.
    wheel.m_wheelRotation = 0;
    wheel.m_wheelDelta = 120;
    spinner->GetEventHandler()->ProcessEvent(wheel);
    ASSERT_EQ(log->Count(), 1u);
    EXPECT_EQ(log->events[0].GetValue(), 900);
    // A negative rotation steps up, and four notches make two steps. The control goes on from 900
    // although the owner has not set that value: 900 + 2 * 50 = 1000.
    wheel.m_wheelRotation = -480;
    spinner->GetEventHandler()->ProcessEvent(wheel);
    ASSERT_EQ(log->Count(), 2u);
    EXPECT_EQ(log->events[1].GetValue(), 1000);
    EXPECT_TRUE(spinner->Enable(false));
    spinner->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(log->Count(), 2u);
    EXPECT_FALSE(spinner->Enable(false)) << "no segment changed";
}

TEST_F(SpinCtrlCustomTest, DragStepsFromTheStartValueAndMakesOneUndoPoint) {
    // Declared before the undo handler is created, the project is still there when the handler is
    // destroyed at the end of the test.
    CCurrentProject project;
    CUndoHandler::S_Create();
    spinner->Config(CSpinCtrlCustomModel::kTypeCent, -50, 50, 1, false, CSpinCtrlCustomModel::kShowDashes);
    spinner->SetValue(10);
    Mouse(Text(), wxEVT_LEFT_DOWN, wxPoint(30, 10), true);
    // Five pixels make one step, so 12 pixels to the right give 10 + 2 = 12. Each move is counted
    // from the point and value of the press, which is why returning to x 30 reports 10 again
    // instead of adding up.
    Mouse(Text(), wxEVT_MOTION, wxPoint(42, 10), true);
    Mouse(Text(), wxEVT_MOTION, wxPoint(42, 0), true);
    Mouse(Text(), wxEVT_MOTION, wxPoint(30, 10), true);
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), 0u) << "no point while the drag goes on";
    Mouse(Text(), wxEVT_LEFT_UP, wxPoint(30, 10));
    ASSERT_EQ(log->Count(), 3u);
    EXPECT_EQ(log->events[0].GetValue(), 12);
    EXPECT_EQ(log->events[1].GetValue(), 12) << "the horizontal axis is kept";
    EXPECT_EQ(log->events[2].GetValue(), 10);
    // The drag makes its undo point on release, even though it ended on the value it began with.
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), 1u);
    EXPECT_FALSE(spinner->IsDragging());

    // A first move of exactly 45 degrees keeps to the vertical axis: moving up steps up.
    Mouse(Text(), wxEVT_LEFT_DOWN, wxPoint(30, 20), true);
    // Screen y grows downward, so going from 20 to 15 is 5 pixels up, one step from 10 to 11. The
    // next 25 pixels sideways change nothing, as the axis is locked.
    Mouse(Text(), wxEVT_MOTION, wxPoint(35, 15), true);
    Mouse(Text(), wxEVT_MOTION, wxPoint(60, 15), true);
    Mouse(Text(), wxEVT_LEFT_UP, wxPoint(60, 15));
    ASSERT_EQ(log->Count(), 5u);
    EXPECT_EQ(log->events[3].GetValue(), 11);
    EXPECT_EQ(log->events[4].GetValue(), 11);
    CUndoHandler::S_Destroy();
}

TEST_F(SpinCtrlCustomTest, DoubleClickAndMenuRequests) {
    Mouse(Text(), wxEVT_LEFT_DCLICK, wxPoint(30, 10), true);
    Mouse(Text(), wxEVT_LEFT_UP, wxPoint(30, 10));
    spinner->EnableCustomContextItem(0, "Set All", true);
    spinner->EnableCustomContextItem(1, "Copy", true);
    // Only slots 0 and 1 give an entry, so this call adds none. The ids follow the list from 1:
    // Reset 1, Set All 2, Copy 3.
    spinner->EnableCustomContextItem(2, "Ignored", true);
    const std::vector<std::pair<int, wxString>> items = spinner->GetContextItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], std::make_pair(1, wxString("Reset")));
    EXPECT_EQ(items[2], std::make_pair(3, wxString("Copy")));
    for (const auto& [id, label] : items) {
        // The command goes straight to the control, so no pop-up opens. The double click above
        // accounts for the first of the four requests.
        wxCommandEvent menu(wxEVT_MENU, id);
        spinner->GetEventHandler()->ProcessEvent(menu);
    }
    ASSERT_EQ(log->Count(), 4u);
    const unsigned int requests[] = {Request::kReset, Request::kReset, Request::kCustom0, Request::kCustom1};
    for (size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(log->events[index].GetRequest(), requests[index]);
    }
}

TEST_F(SpinCtrlCustomTest, WithoutResetOrEntriesRightClickAndDoubleClickDoNothing) {
    // The fifth argument, true here, takes away the reset, both as a menu entry and as the answer
    // to a double click.
    spinner->Config(CSpinCtrlCustomModel::kTypeMs, 0, 60000, 1, true, CSpinCtrlCustomModel::kShowDashes);
    EXPECT_TRUE(spinner->GetContextItems().empty());
    Mouse(Text(), wxEVT_RIGHT_DOWN, wxPoint(30, 10));
    Mouse(Text(), wxEVT_LEFT_DCLICK, wxPoint(30, 10), true);
    Mouse(Text(), wxEVT_LEFT_UP, wxPoint(30, 10));
    EXPECT_EQ(log->Count(), 0u);
}

TEST_F(SpinCtrlCustomTest, VisualIncAnimatesTheSideAndReports) {
    // Takes the same step as a click on the right segment, 950 to 1000, without a mouse event.
    spinner->VisualInc(CSpinCtrlCustom::kButtonRight);
    EXPECT_EQ(spinner->GetSegment(CSpinCtrlCustom::kButtonRight)->GetColorState(), 2);
    ASSERT_EQ(log->Count(), 1u);
    EXPECT_EQ(log->events[0].GetValue(), 1000);
}

} // namespace
