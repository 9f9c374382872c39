// The end of the program where a level is held by a loop under it that the rule was not told of:
// a question of GTK's own inside a chooser is answered with its safe answer, as is the chooser's
// own message over it, a dialog held by any other loop is a breach, and a plain nested loop entered
// once the end has begun is ended.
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

#include <functional>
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

// What became of a chooser shown through the service while the user acts in it.
struct SAsked {
    bool asked = false;
    bool guarded = false;
    std::optional<int> answer;
};

// Shows the chooser through the service; once it shows, the user acts in it every half second (a
// chooser that has not yet read its folder on a loaded machine lets an action go by) until a question
// or message shows over it, and the end begins then.
SAsked ShowUntilAsked(wxFrame* frame, wxFileDialog& chooser, const std::function<void()>& act) {
    SAsked result;
    int ticks = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (result.asked)
            return;
        if (QuestionOver(chooser)) {
            result.asked = true;
            Rule::BeginEnd();
        } else if (gtk_widget_get_mapped(chooser.GetHandle()) && ticks++ % 50 == 0) {
            act();
        }
    });
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        result.guarded = true;
        if (GtkDialog* question = QuestionOver(chooser))
            gtk_dialog_response(question, GTK_RESPONSE_CANCEL);
        if (chooser.IsModal())
            chooser.EndModal(wxID_CANCEL);
    });
    watch.Start(10);
    guard.StartOnce(kHeldGuardMs);
    result.answer = Quarn::AppLoops().Dialogs(frame).ShowModal(chooser);
    watch.Stop();
    guard.Stop();
    return result;
}

TEST_F(HeldLevelsTest, GtksOwnQuestionInsideAChooserIsAnsweredWithCancel) {
    TestSupport::CScratchDir folder;
    TestSupport::WriteFileBytes(folder.Path() / "Taken.vsmpproj", "another project");
    wxFileDialog chooser(frame, "Consolidate Project..", folder.Path().string(), "Taken.vsmpproj",
                         "Vesk Sample Project file (*.vsmpproj)|*.vsmpproj",
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The user takes the proposed file.
    const SAsked asked = ShowUntilAsked(
        frame, chooser, [&] { gtk_dialog_response(GTK_DIALOG(chooser.GetHandle()), GTK_RESPONSE_ACCEPT); });
    EXPECT_TRUE(asked.asked) << "GTK asked nothing";
    EXPECT_FALSE(asked.guarded) << "the end did not answer GTK's question";
    EXPECT_FALSE(asked.answer);
    EXPECT_EQ(TestSupport::ReadFileBytes(folder.Path() / "Taken.vsmpproj"), "another project");
    EXPECT_TRUE(breaches.empty()) << breaches.front();
}

// The chooser's own widget, where its keys and its location field are.
GtkWidget* ChooserWidget(GtkWidget* widget) {
    if (GTK_IS_FILE_CHOOSER_WIDGET(widget))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* const children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = ChooserWidget(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

// A name that names no file, typed into the import chooser's location field and taken: the chooser
// shows its own message over itself, which is within the chooser's grant, and the end answers it and
// then the chooser with Cancel.
TEST_F(HeldLevelsTest, TheChoosersOwnMessageIsWithinItsGrantAndEndedBeforeIt) {
    TestSupport::CScratchDir folder;
    wxFileDialog chooser(frame, "Select Files to Import", folder.Path().string(), wxString(),
                         "Audio Files (*.wav)|*.wav", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    const std::string missing = (folder.Path() / "Missing.wav").string();
    // The name goes into the field as the chooser's key for a typed path puts it there, and Return
    // takes it.
    const SAsked asked = ShowUntilAsked(frame, chooser, [&] {
        g_signal_emit_by_name(ChooserWidget(chooser.GetHandle()), "location-popup", missing.c_str());
        if (GtkWidget* field = gtk_window_get_focus(GTK_WINDOW(chooser.GetHandle())); GTK_IS_ENTRY(field))
            gtk_widget_activate(field);
    });
    EXPECT_TRUE(asked.asked) << "the chooser showed no message";
    EXPECT_FALSE(asked.guarded) << "the end did not answer the chooser's message";
    EXPECT_FALSE(asked.answer);
    EXPECT_EQ(Rule::Depth(), 0);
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
