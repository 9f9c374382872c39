/*
 * Drives the shared progress object through its public calls and checks both sides of each call:
 * what the controls of the bound panel show, and which state events a recording handler hears. The
 * layouts are XML strings held in memory, so a test loads one, builds a panel from it and connects
 * that panel before it looks at any control. The handler is registered after the preparing calls,
 * because events sent earlier would upset the counts. Cancelling travels the other way: a click or
 * a direct call sets a flag that comes back as the result of the next progress report. The fixture
 * gives each test a new frame and unloads the layouts afterwards, since the resource store is
 * global to the process.
 */
#include "Src/Framework/Progress.h"

#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>

#include <cmath>
#include <memory>
#include <vector>

using Progress::CProgress;

namespace {

// A copy of one event's contents, kept because the event itself does not outlive its handling. The
// two flags say whether the value beside them was given, so a progress of 0 differs from no
// progress at all.
struct SSeen {
    EAppState state;
    bool hasMsg;
    wxString msg;
    bool hasProgress;
    int progress;
};

// Stands where the single-page editor's status machine will: records every state event.
class CReceiver : public wxEvtHandler {
public:
    CReceiver() { Bind(wxEVT_APPSTATE, &CReceiver::OnAppState, this); }
    std::vector<SSeen> seen;

private:
    // The values are read even when their flags are false, so a test should look at the flag
    // before it trusts the value. The event is not skipped and ends here.
    void OnAppState(CEventAppState& event) {
        seen.push_back(
            {event.GetAppState(), event.IsMsg(), event.GetMsg(), event.IsProgress(), event.GetProgress()});
    }
};

// The name is the key by which TearDown unloads the document. A failed ASSERT leaves just this
// function, and the calling test runs on.
void LoadLayout(const wxString& name, const wxString& xml) {
    wxStringInputStream stream(xml);
    auto* doc = new wxXmlDocument;
    ASSERT_TRUE(doc->Load(stream));
    // The resource store takes ownership of the document, so there is no delete here.
    ASSERT_TRUE(wxXmlResource::Get()->LoadDocument(doc, name));
}

// The gauge's range of 100 makes its value equal to the percentage, which lets the tests compare
// the two directly. The label "C" is deliberately unlike the text the panel shows once it is
// bound.
const wxString kProgressLayout = R"(<?xml version="1.0"?>
<resource version="2.5.3.0">
  <object class="wxPanel" name="ID_DIALOG_PROGRESS">
    <object class="wxBoxSizer"><orient>wxHORIZONTAL</orient>
      <object class="sizeritem"><object class="wxStaticText" name="wxID_TEXT_GLOBAL"><label>Ready</label></object></object>
      <object class="sizeritem"><object class="wxGauge" name="ID_GAUGE_GLOBAL"><range>100</range></object></object>
      <object class="sizeritem"><object class="wxButton" name="ID_BUTTON_GLOBALPROGRESS_CANCEL"><label>Cancel</label></object></object>
      <object class="sizeritem"><object class="wxStaticText" name="wxID_STATIC_CONNECTED"><label>C</label></object></object>
    </object>
  </object>
</resource>)";

// A frame whose layout holds the progress panel under the name "ID_PROGRESS_BASE".
const wxString kFrameLayout = R"(<?xml version="1.0"?>
<resource version="2.5.3.0">
  <object class="wxFrame" name="ID_TEST_FRAME">
    <object class="CPnlCustomBase" name="ID_PROGRESS_BASE" subclass="CProgressPnl"/>
  </object>
</resource>)";

class ProgressTest : public testing::Test {
protected:
    void SetUp() override {
        // The handlers live in the global resource store, so the static initialiser adds them once
        // per process; adding them for each test would pile up duplicates.
        static bool s_handlers = [] {
            wxXmlResource::Get()->InitAllHandlers();
            wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
            return true;
        }();
        (void)s_handlers;
        CProgress::S_Init();
        progress = CProgress::S_Get();
        frame = new wxFrame(nullptr, wxID_ANY, "progress");
    }
    void TearDown() override {
        Quarn::SetDialogService(nullptr);
        // Destroying a frame merely queues its deletion. The idle pass that follows carries it
        // out, so that the frame and its panel are gone before the next test starts.
        frame->Destroy();
        wxTheApp->ProcessIdle();
        // Layouts stay loaded for the whole process; the next test starts without them.
        wxXmlResource::Get()->Unload("progress");
        // Just one test loads "frame". For the others Unload returns false, which is ignored.
        wxXmlResource::Get()->Unload("frame");
    }

    // A panel built from the test layout, bound to the progress object.
    CProgressPnl* MakeLaidOutPanel() {
        LoadLayout("progress", kProgressLayout);
        // The layout has to be loaded by now, as the panel takes its controls from it. The frame
        // is the parent and deletes the panel.
        auto* panel = new CProgressPnl(frame, wxID_ANY);
        progress->ConnectPnl(panel);
        return panel;
    }

    CProgress* progress = nullptr;
    wxFrame* frame = nullptr;
    CReceiver receiver;
};

TEST_F(ProgressTest, StatusTextsOfEveryState) {
    // Pins the numbers of the states as well as their texts. The values 12 and -1 lie outside the
    // named ones and must give "Unknown" instead of reading past a table.
    const std::pair<int, const char*> table[] = {{0, "Idle"},           {1, "Project opened"},
                                                 {2, "Generating"},     {3, "Generate complete"},
                                                 {4, "Downloading"},    {5, "Download complete"},
                                                 {6, "Project closed"}, {7, "Error"},
                                                 {8, "Cancel"},         {9, "Cnt"},
                                                 {12, "Unknown"},       {-1, "Unknown"}};
    for (const auto& [state, text] : table) {
        EXPECT_EQ(CEventAppState::S_GetStatusString(EAppState(state)), text) << state;
    }
}

TEST_F(ProgressTest, EventsCarryOnlyWhatTheyWereGiven) {
    const CEventAppState none;
    EXPECT_FALSE(none.IsAppState());
    EXPECT_FALSE(none.IsMsg());
    EXPECT_FALSE(none.IsProgress());
    EXPECT_EQ(none.GetEventType(), wxEVT_APPSTATE);
    EXPECT_EQ(none.GetId(), -1);

    const CEventAppState withMsg(kAppStateError, wxString("disk full"));
    EXPECT_TRUE(withMsg.IsAppState());
    EXPECT_EQ(withMsg.GetMsg(), "disk full");
    EXPECT_FALSE(withMsg.IsProgress());

    // Zero is the edge case: a progress of 0 was given and must count as present, so presence
    // cannot be judged by the value being non-zero.
    const CEventAppState withProgress(kAppStateGenerating, 0);
    EXPECT_TRUE(withProgress.IsProgress());
    EXPECT_EQ(withProgress.GetProgress(), 0);
    EXPECT_FALSE(withProgress.IsMsg());

    // Queued events are delivered as clones, so a field that Clone loses would reach the receiver
    // empty. The cast holds because a clone has the class of its source.
    std::unique_ptr<wxEvent> clone(withMsg.Clone());
    const auto& copy = static_cast<const CEventAppState&>(*clone);
    EXPECT_EQ(copy.GetAppState(), kAppStateError);
    EXPECT_EQ(copy.GetMsg(), "disk full");
}

TEST_F(ProgressTest, StateChangeReachesTheReceiverAsExactlyOneEvent) {
    CProgressPnl* panel = MakeLaidOutPanel();
    progress->AddEvtHandler(true, &receiver);

    // One call sets the state, the label and the gauge. Announcing each would give three events;
    // the receiver must get a single one that carries all three.
    progress->SetAppState(kAppStateGenerating, "Generating sample", 0);
    ASSERT_EQ(receiver.seen.size(), 1u);
    EXPECT_EQ(receiver.seen[0].state, kAppStateGenerating);
    EXPECT_TRUE(receiver.seen[0].hasMsg);
    EXPECT_EQ(receiver.seen[0].msg, "Generating sample");
    EXPECT_TRUE(receiver.seen[0].hasProgress);
    EXPECT_EQ(receiver.seen[0].progress, 0);
    EXPECT_EQ(panel->GetStatusText()->GetLabel(), "Generating sample");
    EXPECT_EQ(progress->GetAppState(), kAppStateGenerating);

    // Without a receiver only the panel changes.
    progress->AddEvtHandler(false, &receiver);
    progress->SetAppState(kAppStateGenerateComplete, "Done", 100);
    EXPECT_EQ(receiver.seen.size(), 1u);
    EXPECT_EQ(panel->GetStatusText()->GetLabel(), "Done");
    EXPECT_EQ(panel->GetGauge()->GetValue(), 100);
}

TEST_F(ProgressTest, StateWithoutMessageOrProgressLeavesThePanelAlone) {
    CProgressPnl* panel = MakeLaidOutPanel();
    progress->SetLabel("Busy");
    progress->SetProgress(40);
    progress->AddEvtHandler(true, &receiver);

    // kNoMsg and -1 mean "not given". The event then carries the state alone, and the panel keeps
    // "Busy" and 40 from the calls above.
    progress->SetAppState(kAppStateIdle, Progress::kNoMsg, -1);
    ASSERT_EQ(receiver.seen.size(), 1u);
    EXPECT_EQ(receiver.seen[0].state, kAppStateIdle);
    EXPECT_FALSE(receiver.seen[0].hasMsg);
    EXPECT_FALSE(receiver.seen[0].hasProgress);
    EXPECT_EQ(panel->GetStatusText()->GetLabel(), "Busy");
    EXPECT_EQ(panel->GetGauge()->GetValue(), 40);
}

TEST_F(ProgressTest, LabelAndProgressEventsCarryTheCurrentState) {
    MakeLaidOutPanel();
    // Set before the receiver is registered, so the two events counted below come from SetLabel
    // and SetProgress.
    progress->SetAppState(kAppStateDownloading);
    progress->AddEvtHandler(true, &receiver);

    progress->SetLabel("Sending");
    // The result tells whether a cancel is pending, not whether the gauge was changed.
    EXPECT_FALSE(progress->SetProgress(55));
    ASSERT_EQ(receiver.seen.size(), 2u);
    EXPECT_EQ(receiver.seen[0].state, kAppStateDownloading);
    EXPECT_EQ(receiver.seen[0].msg, "Sending");
    EXPECT_FALSE(receiver.seen[0].hasProgress);
    EXPECT_EQ(receiver.seen[1].state, kAppStateDownloading);
    EXPECT_FALSE(receiver.seen[1].hasMsg);
    EXPECT_EQ(receiver.seen[1].progress, 55);
}

TEST_F(ProgressTest, CancelCountsOnceUntilEnabledAgain) {
    CProgressPnl* panel = MakeLaidOutPanel();
    progress->CancelEnable(true);
    wxButton* cancel = panel->GetCancelButton();
    // Handles the click at once, without the event loop. It goes straight to the button's handler,
    // so it arrives even when the button is disabled, as in the second call.
    auto click = [&] {
        wxCommandEvent event(wxEVT_BUTTON, cancel->GetId());
        event.SetEventObject(cancel);
        cancel->GetEventHandler()->ProcessEvent(event);
    };

    click();
    EXPECT_FALSE(cancel->IsEnabled());
    click();
    // Reading the flag does not clear it: the reports of 10 and 20 both return true after the
    // click.
    EXPECT_TRUE(progress->SetProgress(10));
    EXPECT_TRUE(progress->SetProgress(20)) << "the cancel stays until the button is enabled again";

    // Enabling the button is what clears the pending cancel, so a new operation must do this first
    // or it would stop at its first report.
    progress->CancelEnable(true);
    EXPECT_TRUE(cancel->IsEnabled());
    EXPECT_FALSE(progress->SetProgress(30));
    EXPECT_EQ(progress->OnProgress({}), 0);
    // Cancels without the button. OnProgress reports the same flag as a number, 0 to go on and 1
    // to stop.
    progress->Cancel();
    EXPECT_EQ(progress->OnProgress({}), 1);
}

TEST_F(ProgressTest, ProtocolProgressIsCutToWholePercent) {
    CProgressPnl* panel = MakeLaidOutPanel();
    progress->AddEvtHandler(true, &receiver);
    // Called through the interface, the way a protocol run sees the object.
    Quarn::ProtocolManager::IProgress& sink = *progress;

    Quarn::ProtocolManager::IProgress::SProgress report;
    // The fraction is cut, not rounded: 99.9 gives 99, so the gauge does not reach 100 before the
    // work is complete.
    report.m_percent = 99.9;
    EXPECT_EQ(sink.OnProgress(report), 0);
    EXPECT_EQ(panel->GetGauge()->GetValue(), 99);
    ASSERT_EQ(receiver.seen.size(), 1u);
    EXPECT_EQ(receiver.seen[0].progress, 99);

    // Reports no gauge can show are brought into its range.
    for (double odd : {1e12, -5.0, std::nan("")}) {
        // 1e12 does not fit an int, -5 is below the gauge's range, and NaN fails every ordered
        // comparison, so the range check must come before the conversion. Which end of the range
        // each one lands on is left open.
        report.m_percent = odd;
        sink.OnProgress(report);
        EXPECT_GE(panel->GetGauge()->GetValue(), 0);
        EXPECT_LE(panel->GetGauge()->GetValue(), 100);
    }

    sink.OnStatusLabel("Reading bank 3");
    EXPECT_EQ(panel->GetStatusText()->GetLabel(), "Reading bank 3");
    sink.OnCancelEnable(false);
    EXPECT_FALSE(panel->GetCancelButton()->IsEnabled());
}

TEST_F(ProgressTest, ErrorBoxOnlyWithMessageAndCaption) {
    TestSupport::CScriptedDialogs dialogs;
    // As its callers show it: a nested loop of the connection.
    const Quarn::CLoopOwner connection;
    const auto errorBox = [&](const wxString& text, const wxString& title) {
        connection.Dialogs(nullptr).Run([&] { progress->OnErrorDialog(text, title); });
    };

    // Either text being empty suppresses the box; the list must still be empty after both calls.
    errorBox("Transfer failed", "");
    errorBox("", "USB");
    EXPECT_TRUE(dialogs.boxes.empty());

    errorBox("Transfer failed", "USB");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message, "Transfer failed");
    EXPECT_EQ(dialogs.boxes[0].caption, "USB");
    EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_ERROR | wxCENTRE);
    EXPECT_EQ(dialogs.boxes[0].parent, nullptr);
}

TEST_F(ProgressTest, PanelFromTheFrameLayoutIsBound) {
    LoadLayout("progress", kProgressLayout);
    LoadLayout("frame", kFrameLayout);
    // Created in two steps: the default constructor makes no window yet, and LoadFrame then
    // creates it from the layout.
    auto* laidOut = new wxFrame;
    ASSERT_TRUE(wxXmlResource::Get()->LoadFrame(laidOut, nullptr, "ID_TEST_FRAME"));

    CProgress* bound = CProgress::S_CreateFromXML(*laidOut);
    EXPECT_EQ(bound, progress);
    CProgressPnl* panel = progress->GetPnl();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), wxXmlResource::GetXRCID("ID_PROGRESS_BASE"));
    // The layout says "C", so this text shows that binding has written the label for a missing
    // connection.
    EXPECT_EQ(panel->GetConnectedText()->GetLabel(), "Connected: ----");
    EXPECT_TRUE(panel->GetCancelButton()->IsShown()) << "the layout's own button, not a stand-in";

    progress->SetConnectedLabel("Connected: Korvo 4");
    EXPECT_EQ(panel->GetConnectedText()->GetLabel(), "Connected: Korvo 4");
    progress->Show(false);
    EXPECT_FALSE(panel->IsShown());
    // This frame is not the fixture's own, so the test has to destroy it; the idle pass in
    // TearDown deletes it.
    laidOut->Destroy();
}

TEST_F(ProgressTest, MissingLayoutIsLoggedAndHiddenControlsStandIn) {
    wxLogBuffer* log = new wxLogBuffer;
    // SetActiveTarget hands back the former target, which the caller then owns and deletes.
    delete wxLog::SetActiveTarget(log);
    CProgress::S_CreateFromXML(*frame);
    // Copied now, because the next line deletes the buffer together with its target.
    const wxString logged = log->GetBuffer();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    EXPECT_NE(logged.Find("Missing wxXmlResource::Get()->Load() in OnInit()?"), wxNOT_FOUND) << logged;

    CProgressPnl* panel = progress->GetPnl();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    for (wxWindow* control :
         {static_cast<wxWindow*>(panel->GetCancelButton()), static_cast<wxWindow*>(panel->GetStatusText()),
          static_cast<wxWindow*>(panel->GetGauge()), static_cast<wxWindow*>(panel->GetConnectedText())}) {
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->IsShown());
    }
    // The object must stay usable without a layout: the hidden controls take the label and the
    // progress, and the label can be read back.
    progress->SetAppState(kAppStateError, "No layout", 50);
    progress->CancelEnable(true);
    EXPECT_FALSE(progress->SetProgress(60));
    EXPECT_EQ(panel->GetStatusText()->GetLabel(), "No layout");
}

TEST_F(ProgressTest, YieldingProgressSeesTheCancelClick) {
    CProgressPnl* panel = MakeLaidOutPanel();
    progress->CancelEnable(true);
    wxButton* cancel = panel->GetCancelButton();
    // Unlike a processed click, a queued one has no effect until something runs the event loop.
    auto queueClick = [&] {
        auto* event = new wxCommandEvent(wxEVT_BUTTON, cancel->GetId());
        event->SetEventObject(cancel);
        cancel->GetEventHandler()->QueueEvent(event);
    };

    queueClick();
    EXPECT_FALSE(progress->SetProgress(10)) << "without yielding the click waits in the queue";
    {
        // Within this scope SetProgress lets waiting events run before it answers, so the click
        // queued above is seen by this very call.
        Progress::CScopedYieldEnable yield(*progress);
        EXPECT_TRUE(progress->SetProgress(20));
    }
    progress->CancelEnable(true);
    queueClick();
    EXPECT_FALSE(progress->SetProgress(30)) << "yielding ended with the scope";
    // Delivers the click still waiting while its button exists.
    wxTheApp->ProcessPendingEvents();
}

// A state set by an event handled while another state change lets the event loop run (say the
// end of an encode) is a change of its own: the receiver hears both, in order, and the texts
// and gauge it brings along are not announced.
TEST_F(ProgressTest, StateChangeMadeWhileAnotherYieldsReachesTheReceiver) {
    CProgressPnl* panel = MakeLaidOutPanel();
    progress->AddEvtHandler(true, &receiver);
    Progress::CScopedYieldEnable yield(*progress);
    wxEvtHandler pending;
    // Runs when the outer SetAppState below yields, so the inner change happens in the middle of
    // the outer one.
    pending.CallAfter(
        [this] { progress->SetAppState(kAppStateGenerateComplete, "Generate completed.", 100); });

    // The outer call must not write its own text, gauge or state after yielding: the inner change
    // is the later one, so "Generate completed." and 100 have to remain, not "Buffering..." and 0.
    progress->SetAppState(kAppStateGenerating, "Buffering...", 0);
    ASSERT_EQ(receiver.seen.size(), 2u);
    EXPECT_EQ(receiver.seen[0].state, kAppStateGenerating);
    EXPECT_EQ(receiver.seen[0].msg, "Buffering...");
    EXPECT_EQ(receiver.seen[1].state, kAppStateGenerateComplete);
    EXPECT_EQ(receiver.seen[1].msg, "Generate completed.");
    EXPECT_EQ(receiver.seen[1].progress, 100);
    EXPECT_EQ(progress->GetAppState(), kAppStateGenerateComplete);
    EXPECT_EQ(panel->GetStatusText()->GetLabel(), "Generate completed.");
    EXPECT_EQ(panel->GetGauge()->GetValue(), 100);

    // Once the outer change is done, labels and progress are announced again.
    progress->SetLabel("Ready");
    ASSERT_EQ(receiver.seen.size(), 3u);
    EXPECT_EQ(receiver.seen[2].msg, "Ready");
}

TEST_F(ProgressTest, GoneReceiverAndPanelAreNotUsed) {
    MakeLaidOutPanel();
    {
        // Destroyed at the end of the block while still registered. The progress object must
        // notice this, as the SetAppState below would otherwise send to a dead handler.
        CReceiver shortLived;
        progress->AddEvtHandler(true, &shortLived);
    }
    // Deletes the panel behind the progress object's back; GetPnl must then return null, and
    // reports go on without a cancel.
    frame->DestroyChildren();
    progress->SetAppState(kAppStateError, "after the window closed", 5);
    EXPECT_EQ(progress->GetPnl(), nullptr);
    EXPECT_FALSE(progress->SetProgress(7));
}

TEST_F(ProgressTest, SoloCancelReactsOnlyOnTheButton) {
    CProgressPnl* panel = MakeLaidOutPanel();
    // The button gets a real position and size only after the frame has a size and the panel is
    // laid out.
    frame->SetSize(600, 200);
    frame->Show();
    panel->SetSize(frame->GetClientSize());
    panel->Layout();
    progress->CancelEnable(true);
    progress->SoloEnableCancelButton(true);

    // Goes through screen coordinates, so the rectangle is in the panel's own coordinates whatever
    // the button's parent is.
    const wxRect button(panel->ScreenToClient(panel->GetCancelButton()->GetScreenPosition()),
                        panel->GetCancelButton()->GetSize());
    EXPECT_TRUE(panel->IsCancelButtonHit(button.x, button.y));
    // The right and bottom edges are inclusive here, unlike in wxRect::Contains, where x + width
    // is already outside.
    EXPECT_TRUE(panel->IsCancelButtonHit(button.x + button.width, button.y + button.height)) << "edges count";
    EXPECT_FALSE(panel->IsCancelButtonHit(button.x - 1, button.y));

    auto leftDown = [&](wxPoint at) {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetPosition(at);
        event.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(event);
    };
    // While solo mode is on, the panel holds the mouse capture, so presses anywhere arrive at it
    // and it decides by position whether the button was meant.
    ASSERT_TRUE(panel->HasCapture());
    leftDown(wxPoint(button.x - 5, button.y - 5));
    EXPECT_FALSE(progress->SetProgress(1));
    leftDown(button.GetPosition() + wxPoint(2, 2));
    EXPECT_TRUE(progress->SetProgress(2));
    // The capture has to be released before the panel is destroyed.
    progress->SoloEnableCancelButton(false);
    EXPECT_FALSE(panel->HasCapture());
}

} // namespace
