// The end of the program where a level is held by a loop under it that the rule was not told of:
// a question of GTK's own inside a chooser is answered with its safe answer, a dialog held by any
// other loop is a breach, and a plain nested loop entered once the end has begun is ended.
#include "app/core/DialogService.h"
#include "app/core/LoopRule.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/LoopRuleApp.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace Rule = Quarn::LoopRule;

// Only against an end that leaves a loop running, which would hold the test for ever.
constexpr int kHeldGuardMs = 60000;

class HeldLevelsTest : public testing::Test {
public:
    void SetUp() override {
        Rule::SetBreachHandler([this](const std::string& breach) { breaches.push_back(breach); });
        frame = new wxFrame(nullptr, wxID_ANY, "Held levels");
        frame->Show();
    }
    void TearDown() override {
        frame->Destroy();
        TestSupport::RunEventPasses(2);
        Rule::ResetForTests();
        Rule::SetBreachHandler(&TestSupport::FailTheRunningTest);
    }

    std::vector<std::string> breaches;
    wxFrame* frame = nullptr;
};

// The question GTK shows over the chooser, modal, once it shows; null before.
GtkDialog* QuestionOver(wxDialog& chooser) {
    GtkDialog* question = nullptr;
    GList* const toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_mapped(GTK_WIDGET(window)) &&
            GTK_WIDGET(gtk_window_get_transient_for(window)) == chooser.GetHandle())
            question = GTK_DIALOG(window);
    }
    g_list_free(toplevels);
    return question;
}

TEST_F(HeldLevelsTest, GtksOwnQuestionInsideAChooserIsAnsweredWithCancel) {
    TestSupport::CScratchDir folder;
    TestSupport::WriteFileBytes(folder.Path() / "Taken.vsmpproj", "another project");
    wxFileDialog chooser(frame, "Consolidate Project..", folder.Path().string(), "Taken.vsmpproj",
                         "Vesk Sample Project file (*.vsmpproj)|*.vsmpproj",
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The user takes the proposed file once the chooser shows; the end begins once GTK asks.
    // A chooser that has not yet read its folder on a loaded machine lets the answer go by: the
    // user takes the file again every half second until GTK asks.
    int ticks = 0;
    bool asked = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (asked)
            return;
        if (QuestionOver(chooser)) {
            asked = true;
            Rule::BeginEnd();
        } else if (gtk_widget_get_mapped(chooser.GetHandle()) && ticks++ % 50 == 0) {
            gtk_dialog_response(GTK_DIALOG(chooser.GetHandle()), GTK_RESPONSE_ACCEPT);
        }
    });
    bool guarded = false;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        guarded = true;
        if (GtkDialog* question = QuestionOver(chooser))
            gtk_dialog_response(question, GTK_RESPONSE_CANCEL);
        if (chooser.IsModal())
            chooser.EndModal(wxID_CANCEL);
    });
    watch.Start(10);
    guard.StartOnce(kHeldGuardMs);
    const std::optional<int> answer = Quarn::AppLoops().Dialogs(frame).ShowModal(chooser);
    watch.Stop();
    guard.Stop();
    EXPECT_TRUE(asked) << "GTK asked nothing";
    EXPECT_FALSE(guarded) << "the end did not answer GTK's question";
    EXPECT_FALSE(answer);
    EXPECT_EQ(TestSupport::ReadFileBytes(folder.Path() / "Taken.vsmpproj"), "another project");
    EXPECT_TRUE(breaches.empty()) << breaches.front();
}

TEST_F(HeldLevelsTest, ADialogHeldByALoopTheRuleWasNotToldOfIsABreach) {
    wxDialog dialog(frame, wxID_ANY, "Held");
    GMainLoop* const unknown = g_main_loop_new(nullptr, FALSE);
    dialog.CallAfter([&] {
        wxTheApp->CallAfter([&] {
            Rule::BeginEnd();
            g_main_loop_quit(unknown);
        });
        g_main_loop_run(unknown);
    });
    const std::optional<int> answer = Quarn::AppLoops().Dialogs(frame).ShowModal(dialog);
    g_main_loop_unref(unknown);
    EXPECT_FALSE(answer);
    ASSERT_EQ(breaches.size(), 1u) << testing::PrintToString(breaches);
    EXPECT_NE(breaches[0].find("the modal dialog \"Held\" (wxDialog), which the end cannot end,"),
              std::string::npos)
        << breaches[0];
}

TEST_F(HeldLevelsTest, APlainNestedLoopEnteredOnceTheEndHasBegunIsEnded) {
    Rule::BeginEnd();
    wxEventLoop nested;
    bool guarded = false;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        guarded = true;
        nested.ScheduleExit();
    });
    guard.StartOnce(kHeldGuardMs);
    {
        const Rule::CGrant grant;
        nested.Run();
    }
    guard.Stop();
    EXPECT_FALSE(guarded) << "the loop ran on";
    EXPECT_EQ(Rule::Depth(), 0);
    EXPECT_TRUE(breaches.empty()) << breaches.front();
}

} // namespace
