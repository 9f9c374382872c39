// The nested loop rule where loops run, on the test display: each kind of loop the toolkit runs
// (a modal dialog, a nested event loop, a yield, a box of the service) is a breach when entered
// without the dialog service's grant and none with it, also one inside another; and the end of the
// program ends the open dialogs innermost first, shows no new box and acts from the outermost loop.
#include "app/core/LoopRule.h"
#include "app/core/DialogService.h"
#include "app/core/LogBoxes.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Quarn::AppLoops;
namespace LoopRule = Quarn::LoopRule;

class LoopRuleTest : public testing::Test {
public:
    void SetUp() override {
        LoopRule::SetBreachHandler([this](const std::string& breach) { breaches.push_back(breach); });
        frame = new wxFrame(nullptr, wxID_ANY, "Loops");
        frame->Show();
    }
    void TearDown() override {
        frame->Destroy();
        TestSupport::RunEventPasses(2);
        LoopRule::ResetForTests();
        LoopRule::SetBreachHandler([](const std::string& breach) { ADD_FAILURE() << breach; });
    }

    // A modal dialog that runs inside() from its own loop, then ends.
    int ShowDialog(const wxString& title, const std::function<void()>& inside) {
        wxDialog dialog(frame, wxID_ANY, title);
        dialog.CallAfter([&] {
            inside();
            if (dialog.IsModal())
                dialog.EndModal(wxID_OK);
        });
        return dialog.ShowModal();
    }

    std::vector<std::string> breaches;
    TestSupport::CScriptedDialogs script;
    wxFrame* frame = nullptr;
};

// Something queued, so that a loop or a yield has an event to dispatch.
void QueueSomething() {
    wxTheApp->CallAfter([] {});
}

struct SLoop {
    const char* name;
    std::function<void(LoopRuleTest&)> enter;
    // What a breach names, or nothing when the loop came through the service.
    const char* breach;
};

TEST_F(LoopRuleTest, ALoopIsABreachUnlessTheServiceGrantedIt) {
    const SLoop loops[] = {
        {"a modal dialog shown directly", [](LoopRuleTest& t) { t.ShowDialog("Direct", [] {}); },
         "the modal dialog \"Direct\" (wxDialog)"},
        {"a modal dialog through an owner",
         [](LoopRuleTest& t) {
             wxDialog dialog(t.frame, wxID_ANY, "Owned");
             dialog.CallAfter([&] { dialog.EndModal(wxID_OK); });
             EXPECT_EQ(AppLoops().Dialogs(t.frame).ShowModal(dialog), wxID_OK);
         },
         nullptr},
        {"a box of the service asked directly",
         [](LoopRuleTest&) { Quarn::GetDialogService().MessageBox("Text", "Plain", wxOK, nullptr); },
         "the box \"Plain\" was entered outside the dialog service's grant, from "},
        {"a box through an owner",
         [](LoopRuleTest&) { EXPECT_TRUE(AppLoops().Dialogs(nullptr).MessageBox("Text", "Owned", wxOK)); },
         nullptr},
        {"a yield",
         [](LoopRuleTest&) {
             QueueSomething();
             wxTheApp->Yield(true);
         },
         "a yield"},
        {"a yield through an owner",
         [](LoopRuleTest&) {
             QueueSomething();
             EXPECT_TRUE(AppLoops().Dialogs(nullptr).Yield());
         },
         nullptr},
        {"a nested event loop",
         [](LoopRuleTest&) {
             wxGUIEventLoop loop;
             wxTheApp->CallAfter([&] { loop.Exit(); });
             loop.Run();
         },
         "a nested event loop"},
        {"a box asked directly inside an owner's dialog",
         [](LoopRuleTest& t) {
             wxDialog dialog(t.frame, wxID_ANY, "Outer");
             dialog.CallAfter([&] {
                 Quarn::GetDialogService().MessageBox("Text", "Inner", wxOK, nullptr);
                 dialog.EndModal(wxID_OK);
             });
             AppLoops().Dialogs(t.frame).ShowModal(dialog);
         },
         "the box \"Inner\""},
        {"a box through an owner inside an owner's dialog",
         [](LoopRuleTest& t) {
             wxDialog dialog(t.frame, wxID_ANY, "Outer");
             dialog.CallAfter([&] {
                 AppLoops().Dialogs(&dialog).MessageBox("Text", "Inner", wxOK);
                 dialog.EndModal(wxID_OK);
             });
             AppLoops().Dialogs(t.frame).ShowModal(dialog);
         },
         nullptr},
    };
    for (const SLoop& loop : loops) {
        SCOPED_TRACE(loop.name);
        breaches.clear();
        loop.enter(*this);
        TestSupport::RunEventPasses(1);
        EXPECT_EQ(LoopRule::Depth(), 0);
        if (!loop.breach) {
            EXPECT_TRUE(breaches.empty()) << breaches.front();
            continue;
        }
        ASSERT_EQ(breaches.size(), 1u);
        EXPECT_NE(breaches[0].find(loop.breach), std::string::npos) << breaches[0];
    }
    // The breach of a box asked directly names its caller.
    breaches.clear();
    Quarn::GetDialogService().MessageBox("Text", "Plain", wxOK, nullptr);
    ASSERT_EQ(breaches.size(), 1u);
    EXPECT_NE(breaches[0].find("LoopRuleTest.cpp"), std::string::npos) << breaches[0];
}

// The toolkit's log shows a warning in a box of its own: in the program that box goes through the
// service as a loop the application owns, and is not shown once the program is ending.
TEST_F(LoopRuleTest, TheLogsBoxesGoThroughTheService) {
    wxLog* const previous = wxLog::SetActiveTarget(new CLogBoxes);
    wxLogWarning("The catalogue could not be refreshed.");
    wxLog::FlushActive();
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].message, "The catalogue could not be refreshed.");
    EXPECT_TRUE(script.boxes[0].caption.Contains("Warning")) << script.boxes[0].caption;

    LoopRule::BeginEnd();
    wxLogWarning("Another warning.");
    wxLog::FlushActive();
    EXPECT_EQ(script.boxes.size(), 1u);
    delete wxLog::SetActiveTarget(previous);
    EXPECT_TRUE(breaches.empty()) << breaches.front();
}

// A signal that comes inside two nested dialogs: both end with their safe answer, innermost first,
// no box opens meanwhile, and the end's action runs only once the stack is back at the outermost loop.
TEST_F(LoopRuleTest, TheEndClosesTheOpenDialogsAndActsFromTheOutermostLoop) {
    std::vector<std::string> events;
    std::optional<int> outerAnswer, innerAnswer;
    wxDialog outer(frame, wxID_ANY, "Outer");
    outer.CallAfter([&] {
        wxDialog inner(&outer, wxID_ANY, "Inner");
        inner.CallAfter([&] {
            LoopRule::BeginEnd();
            LoopRule::WhenOutermost(
                [&] { events.push_back("end at depth " + std::to_string(LoopRule::Depth())); });
        });
        innerAnswer = AppLoops().Dialogs(&outer).ShowModal(inner);
        events.push_back("inner returned");
        const std::optional<int> box =
            AppLoops().Dialogs(&outer).MessageBox("Sure?", "Save Changes", wxYES_NO);
        events.push_back(box ? "a box answered" : "no box");
    });
    outerAnswer = AppLoops().Dialogs(frame).ShowModal(outer);
    events.push_back("outer returned");
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return events.size() == 4; }));
    EXPECT_EQ(events,
              (std::vector<std::string>{"inner returned", "no box", "outer returned", "end at depth 0"}));
    EXPECT_FALSE(innerAnswer) << "a dialog the end closed answers nothing";
    EXPECT_FALSE(outerAnswer);
    EXPECT_TRUE(script.boxes.empty());
    // The service answers what is asked of it directly with the answer that changes nothing.
    EXPECT_EQ(Quarn::GetDialogService().MessageBox("Save?", "Save Changes", wxYES_NO | wxCANCEL, nullptr),
              wxCANCEL);
    EXPECT_EQ(Quarn::GetDialogService().MessageBox("Sure?", "Delete", wxYES_NO, nullptr), wxNO);
    EXPECT_TRUE(script.boxes.empty());
    EXPECT_TRUE(breaches.empty()) << breaches.front();
}

} // namespace
