// The nested loop rule where loops run, on the test display: each kind of loop the toolkit runs
// (a modal dialog, a nested event loop, a yield, a box of the service, a pop-up menu, a drag) is a
// breach when entered without the dialog service's grant and none with it, also one inside
// another; and the end of the program ends the open loops innermost first (a plain nested loop as
// its own level, a native box of GTK's with its safe answer), shows no new box and acts from the
// outermost loop.
#include "app/core/LoopRule.h"
#include "app/core/DialogService.h"
#include "app/core/LogBoxes.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/LoopRuleApp.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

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
        guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            guarded = true;
            closeByGuard();
        });
    }
    void TearDown() override {
        frame->Destroy();
        TestSupport::RunEventPasses(2);
        LoopRule::ResetForTests();
        LoopRule::SetBreachHandler(&TestSupport::FailTheRunningTest);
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

    // A chooser through an owner, and inside it a box shown as the toolkit's chooser shows its own
    // message (over the chooser) or over the frame; the box is answered, then the chooser.
    void ShowBoxInsideAChooser(bool overTheChooser) {
        wxFileDialog chooser(frame, "Select Files to Import", wxString(), wxString(), "*", wxFD_OPEN);
        chooser.CallAfter([&] {
            wxMessageDialog box(overTheChooser ? static_cast<wxWindow*>(&chooser) : frame,
                                "Please choose an existing file.", "Error", wxOK | wxICON_ERROR);
            wxTheApp->CallAfter([&] { gtk_dialog_response(GTK_DIALOG(box.GetHandle()), GTK_RESPONSE_OK); });
            box.ShowModal();
            chooser.EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(AppLoops().Dialogs(frame).ShowModal(chooser), wxID_CANCEL);
    }

    // Who ends a pop-up menu or a drag once it has run what the test gives it.
    enum class EEnd { kTheUser, kTheService };

    // Run from inside a pop-up menu or a drag: inside(), then the end the user gives it with
    // close(); one left to the service is closed only by a guard against a test held for ever.
    void InsideThenEnd(const std::function<void()>& inside, EEnd end, const std::function<void()>& close) {
        inside();
        if (end == EEnd::kTheUser) {
            close();
            return;
        }
        guarded = false;
        closeByGuard = close;
        guard.StartOnce(kHangGuardMs);
    }

    // A pop-up menu over the frame that show() opens; once it is open it runs inside() and ends.
    void ShowMenu(
        const std::function<void(wxMenu&)>& show, const std::function<void()>& inside = [] {},
        EEnd end = EEnd::kTheUser) {
        wxMenu menu;
        menu.Append(wxID_ANY, "Entry");
        bool opened = false;
        menu.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
            event.Skip();
            opened = true;
            wxTheApp->CallAfter(
                [&] { InsideThenEnd(inside, end, [&menu] { gtk_menu_popdown(GTK_MENU(menu.m_menu)); }); });
        });
        show(menu);
        guard.Stop();
        EXPECT_TRUE(opened) << "the menu never opened";
    }

    // A drag that start() runs from the user's press on a panel of the frame; once it runs it
    // runs inside() and ends, by the user as the button is let go.
    void Drag(
        const std::function<void(wxDropSource&)>& start, const std::function<void()>& inside = [] {},
        EEnd end = EEnd::kTheUser) {
        static wxUIActionSimulator s_user;
        auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(120, 120));
        wxTextDataObject data("dragged");
        bool done = false;
        panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) {
            wxDropSource source(data, panel);
            wxTheApp->CallAfter(
                [this, inside, end] { InsideThenEnd(inside, end, [] { s_user.MouseUp(); }); });
            start(source);
            done = true;
        });
        ASSERT_TRUE(TestSupport::WaitUntilClickable(*panel));
        // Each press away from the one before, which the display would join to it into a double click.
        static bool s_left = false;
        s_left = !s_left;
        const wxPoint at = panel->ClientToScreen(wxPoint(s_left ? 30 : 90, 60));
        s_user.MouseMove(at);
        // As a person waits for what covers the panel (a menu closing) to go before pressing.
        GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
            return wxGetMousePosition() == at &&
                   gdk_device_get_window_at_position(pointer, nullptr, nullptr) ==
                       gtk_widget_get_window(panel->GetHandle());
        }));
        // The simulated pointer moves in a yield of the test's own, not the program's.
        breaches.clear();
        s_user.MouseDown();
        EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return done; })) << "the drag never ended";
        guard.Stop();
        if (end == EEnd::kTheService)
            s_user.MouseUp();
        panel->Destroy();
    }

    // Only against a loop the service fails to end, which would hold the test for ever.
    static constexpr int kHangGuardMs = 60000;
    wxTimer guard;
    std::function<void()> closeByGuard;
    bool guarded = false;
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
        {"a pop-up menu shown directly",
         [](LoopRuleTest& t) { t.ShowMenu([&](wxMenu& menu) { t.frame->PopupMenu(&menu); }); },
         "the pop-up menu"},
        {"a pop-up menu through an owner",
         [](LoopRuleTest& t) {
             t.ShowMenu(
                 [&](wxMenu& menu) { EXPECT_TRUE(AppLoops().Dialogs(t.frame).PopupMenu(*t.frame, menu)); });
         },
         nullptr},
        {"a box asked directly inside an owner's pop-up menu",
         [](LoopRuleTest& t) {
             t.ShowMenu([&](wxMenu& menu) { AppLoops().Dialogs(t.frame).PopupMenu(*t.frame, menu); },
                        [] { Quarn::GetDialogService().MessageBox("Text", "Inner", wxOK, nullptr); });
         },
         "the box \"Inner\""},
        {"a drag started directly",
         [](LoopRuleTest& t) { t.Drag([](wxDropSource& source) { source.DoDragDrop(wxDrag_CopyOnly); }); },
         "the drag and drop"},
        {"a drag through an owner",
         [](LoopRuleTest& t) {
             t.Drag([&](wxDropSource& source) {
                 EXPECT_TRUE(AppLoops().Dialogs(t.frame).DoDragDrop(source, wxDrag_CopyOnly));
             });
         },
         nullptr},
        {"the chooser's own box over it, inside a chooser through an owner",
         [](LoopRuleTest& t) { t.ShowBoxInsideAChooser(true); }, nullptr},
        {"a box not the chooser's own inside a chooser through an owner",
         [](LoopRuleTest& t) { t.ShowBoxInsideAChooser(false); },
         "the modal dialog \"Error\" (wxMessageDialog)"},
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
        ASSERT_EQ(breaches.size(), 1u) << testing::PrintToString(breaches);
        EXPECT_NE(breaches[0].find(loop.breach), std::string::npos) << breaches[0];
    }
    // The breach of a box asked directly names its caller.
    breaches.clear();
    Quarn::GetDialogService().MessageBox("Text", "Plain", wxOK, nullptr);
    ASSERT_EQ(breaches.size(), 1u);
    EXPECT_NE(breaches[0].find("LoopRuleTest.cpp"), std::string::npos) << breaches[0];
}

// A pop-up menu or a drag whose owner goes, or that is open as the program's end begins, is closed
// by the service: it answers nothing.
TEST_F(LoopRuleTest, AMenuOrADragIsClosedOnceItsOwnerGoesOrTheEndBegins) {
    const std::pair<const char*, std::function<void(Quarn::CLoopOwner&)>> goings[] = {
        {"the owner disposed of", [](Quarn::CLoopOwner& owner) { owner.Dispose(); }},
        {"the end begun", [](Quarn::CLoopOwner&) { LoopRule::BeginEnd(); }},
    };
    for (const auto& [name, go] : goings) {
        SCOPED_TRACE(name);
        Quarn::CLoopOwner menuOwner;
        bool shown = true;
        ShowMenu([&](wxMenu& menu) { shown = menuOwner.Dialogs(frame).PopupMenu(*frame, menu); },
                 [&] { go(menuOwner); }, EEnd::kTheService);
        EXPECT_FALSE(guarded) << "the menu stayed open";
        EXPECT_FALSE(shown);
        LoopRule::ResetForTests();

        Quarn::CLoopOwner dragOwner;
        std::optional<wxDragResult> dropped = wxDragCopy;
        Drag(
            [&](wxDropSource& source) {
                dropped = dragOwner.Dialogs(frame).DoDragDrop(source, wxDrag_CopyOnly);
            },
            [&] { go(dragOwner); }, EEnd::kTheService);
        EXPECT_FALSE(guarded) << "the drag went on";
        EXPECT_FALSE(dropped);
        LoopRule::ResetForTests();
    }
    EXPECT_TRUE(breaches.empty()) << breaches.front();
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

// Only against a broken end that would hold the test for ever: ends what still runs after it.
constexpr int kHangGuardMs = 60000;

TEST_F(LoopRuleTest, APlainNestedLoopIsEndedAsItsOwnLevelBeforeTheDialogUnderIt) {
    std::vector<std::string> events;
    wxDialog dialog(frame, wxID_ANY, "Under");
    wxEventLoop nested;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        events.push_back("guard");
        if (nested.IsRunning())
            nested.ScheduleExit();
    });
    dialog.CallAfter([&] {
        AppLoops().Dialogs(&dialog).Run([&] {
            wxTheApp->CallAfter([] { LoopRule::BeginEnd(); });
            guard.StartOnce(kHangGuardMs);
            nested.Run();
            events.push_back("loop returned");
        });
    });
    const std::optional<int> answer = AppLoops().Dialogs(frame).ShowModal(dialog);
    events.push_back("dialog returned");
    guard.Stop();
    EXPECT_EQ(events, (std::vector<std::string>{"loop returned", "dialog returned"}));
    EXPECT_FALSE(answer);
    EXPECT_TRUE(breaches.empty()) << breaches.front();
}

TEST_F(LoopRuleTest, ANativeBoxIsEndedWithItsSafeAnswer) {
    wxMessageDialog box(frame, "Keep the changes?", "Native", wxYES_NO | wxCANCEL);
    bool guarded = false;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        guarded = true;
        gtk_dialog_response(GTK_DIALOG(box.GetHandle()), GTK_RESPONSE_YES);
    });
    frame->CallAfter([&] {
        guard.StartOnce(kHangGuardMs);
        LoopRule::BeginEnd();
    });
    int shown = wxID_NONE;
    AppLoops().Dialogs(frame).Run([&] { shown = box.ShowModal(); });
    guard.Stop();
    EXPECT_FALSE(guarded) << "the end did not end the native box";
    EXPECT_EQ(shown, wxID_CANCEL);
    EXPECT_TRUE(breaches.empty()) << breaches.front();
}

} // namespace
