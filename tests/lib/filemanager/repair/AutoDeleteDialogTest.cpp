// The auto-delete dialog of the repair on the test display: its texts, the enabling of its
// options and buttons, and its answers, driven by synthesized clicks and keys.
#include "lib/filemanager/repair/AutoDeleteDialog.h"
#include "converter/htmlReport.h"
#include "lib/filemanager/repair/Restore.h"
#include "tests/app/audio/gui/UserInput.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/repair/SuggestionFixture.h"
#include "tests/support/Screenshot.h"

#include <wx/app.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

namespace RepairTest {
namespace {

using namespace Quarn::FileManager::Util;

// Receives what the restore object reports. Texts and progress are dropped, since these tests
// judge the dialog alone; what counts is the dialog service, given without a parent window,
// through which Run shows the dialog.
class CTextsOwner : public IRestore {
public:
    void Restore_OnText(const wxString&) override {}
    void Restore_OnProgress(unsigned) override {}
    Quarn::CDialogsOf Restore_Dialogs() override { return m_loops.Dialogs(nullptr); }

private:
    Quarn::CLoopOwner m_loops;
};

// The first window below the parent whose label starts with the text (line breaks of
// wrapped labels read as spaces).
template <typename TWindow> TWindow* Find(wxWindow* parent, const wxString& label) {
    // The search goes depth first: a child is tested before its own descendants, and the parent
    // itself is not tested. Null means no match, so a caller that dereferences the result relies
    // on the label being there.
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* found = dynamic_cast<TWindow*>(child); found) {
            wxString text = found->GetLabel();
            text.Replace("\n", " ");
            // A prefix is enough, so "Samp lib: 12.5 MB" also finds a label that goes on after the
            // size.
            if (text.StartsWith(label))
                return found;
        }
        if (TWindow* below = Find<TWindow>(child, label))
            return below;
    }
    return nullptr;
}

// The labels of the shown static texts below the parent.
std::vector<std::string> ShownTexts(wxWindow* parent) {
    std::vector<std::string> texts;
    for (wxWindow* child : parent->GetChildren()) {
        // IsShown tells of the text's own flag and not of its parents, so a text inside a hidden
        // panel would still be counted.
        if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->IsShown())
            texts.push_back(text->GetLabel().ToStdString());
        for (const std::string& below : ShownTexts(child))
            texts.push_back(below);
    }
    return texts;
}

// Suggest fills the list inside m_restore and Run shows a new dialog over that list, so a test
// calls them in this order. One Suggest can serve several runs.
class AutoDeleteDialogTest : public SuggestionTest {
protected:
    void SetUp() override {
        SuggestionTest::SetUp();
        m_restore.Hack_ConnectCommandEx(&m_cache);
        // A report asked for by the dialog ends here as a recorded path instead of in a viewer;
        // answering true tells the launcher that it was opened.
        programConverter::htmlReport::SetDocumentOpener([this](const wxString& path) {
            m_opened.push_back(path);
            return true;
        });
        // Two sounds of 8 and 6 MiB in an empty sample library.
        Add({{"Strings", 0, 0, 8 * kMiB}, {"Pad", 0, 1, 6 * kMiB}}, {});
    }
    // The opener captures this fixture, so it is replaced before the fixture goes.
    void TearDown() override { programConverter::htmlReport::SetDocumentOpener({}); }

    // The need is in bytes. The list is cleared first, so that suggestions of an earlier call do
    // not mix with the new ones.
    void Suggest(int64_t need) {
        m_restore.ClearSuggestedDeleteList();
        m_restore.BuildSuggestedDeleteList(Sounds(), {});
        m_restore.PopulateSuggestedDeleteList(Sounds(), need);
    }
    // Shows the dialog modally while the steps run in turn from the event loop, once it is
    // on the screen; a step answers false to be asked again, the last one ends the dialog.
    // Answers what ShowModal gave (-1 if the steps did not end it within a minute).
    int Run(const std::vector<std::function<bool(CAutoDeleteDialog&)>>& steps) {
        CAutoDeleteDialog dialog(&m_restore, m_restore.GetSuggestedDeleteList(), "sample", "samples");
        // This first entry holds the test's steps back until the modal loop runs and there is a
        // visible window to click.
        std::vector<std::function<bool()>> script{
            [&] { return dialog.IsModal() && dialog.IsShownOnScreen(); }};
        // The dialog is captured by reference because it outlives the script, which is declared
        // after it; the step is copied.
        for (const auto& step : steps)
            script.push_back([&dialog, step] { return step(dialog); });
        UserInput::CScript run(std::move(script));
        // Without this guard a step that keeps answering false would leave the modal loop running
        // for good. After 60 seconds the dialog ends with -1, which is neither wxID_OK nor
        // wxID_CANCEL, so the caller's expectation fails.
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(-1); });
        guard.StartOnce(60000);
        const int answer = m_owner.Restore_Dialogs().ShowModal(dialog).value_or(-1);
        // Catches a dialog that closed before the last step had run, even if its answer happens to
        // be the expected one.
        EXPECT_TRUE(run.IsDone());
        return answer;
    }
    // The id must belong to a wxButton of the dialog, because the result of the cast is
    // dereferenced without a test.
    static wxButton& Button(CAutoDeleteDialog& dialog, int id) {
        return *dynamic_cast<wxButton*>(dialog.FindWindow(id));
    }
    static void Click(CAutoDeleteDialog& dialog, int id) { UserInput::Click(Button(dialog, id)); }

    FileManagerTest::CInstalledModel m_model{m_cache};
    CTextsOwner m_owner;
    // Declared after m_owner, whose address it takes, so it is also destroyed before it.
    CRestore m_restore{&m_owner, m_library.get()};
    std::vector<wxString> m_opened;
};

// Two dialogs are run over the same suggestions. With the manual option, Ok still answers Cancel,
// as nothing is to be deleted for the user; only the automatic option makes Ok answer wxID_OK.
TEST_F(AutoDeleteDialogTest, ManualFirstThenTheAutomaticOptionAnswersOk) {
    // 13107200 / 1048576 = 12.5, the size shown in the dialog. Neither the 8 MiB nor the 6 MiB
    // sound covers it alone, but together they give 14 MiB.
    Suggest(13107200);
    EXPECT_EQ(Run({[&](CAutoDeleteDialog& dialog) {
                  EXPECT_EQ(dialog.GetTitle(), "Restore Samples");
                  EXPECT_TRUE(Find<wxStaticText>(&dialog, "Samp lib: 12.5 MB"));
                  EXPECT_TRUE(
                      Find<wxStaticText>(&dialog, "Manually remove Samples until enough free memory"));
                  EXPECT_TRUE(Button(dialog, CAutoDeleteDialog::kIdOk).IsEnabled());
                  EXPECT_FALSE(Button(dialog, CAutoDeleteDialog::kIdDetails).IsEnabled());
                  TestSupport::SaveScreenshot(dialog, "auto-delete-dialog-manual");
                  Click(dialog, CAutoDeleteDialog::kIdOk);
                  return true;
              }}),
              wxID_CANCEL);

    EXPECT_EQ(
        Run({[&](CAutoDeleteDialog& dialog) {
                 UserInput::Click(
                     *Find<wxRadioButton>(&dialog, "Automatically remove the suggested Samples"));
                 return true;
             },
             [&](CAutoDeleteDialog& dialog) {
                 // The click of the step before is handled by the event loop some time later.
                 // Answering false has this step asked again until the option has taken effect and
                 // enabled the details button.
                 if (!Button(dialog, CAutoDeleteDialog::kIdDetails).IsEnabled())
                     return false;
                 EXPECT_TRUE(
                     Find<wxRadioButton>(&dialog, "Automatically remove the suggested Samples")->GetValue());
                 EXPECT_TRUE(Find<wxStaticText>(
                     &dialog, "Automatically remove the the content suggested in the Auto Delete List"));
                 TestSupport::SaveScreenshot(dialog, "auto-delete-dialog-automatic");
                 Click(dialog, CAutoDeleteDialog::kIdDetails);
                 return true;
             },
             [&](CAutoDeleteDialog& dialog) {
                 if (m_opened.empty())
                     return false;
                 // The step may be asked many times, but the details button was clicked once, so
                 // exactly one report is expected.
                 EXPECT_EQ(m_opened.size(), 1u);
                 EXPECT_TRUE(m_opened[0].EndsWith("/Auto-Remove-Report.html")) << m_opened[0];
                 Click(dialog, CAutoDeleteDialog::kIdOk);
                 return true;
             }}),
        wxID_OK);
}

// Whether the user clicks Cancel, presses Escape or closes the window, the dialog answers
// Cancel.
TEST_F(AutoDeleteDialogTest, SuggestionsThatCannotCoverTheNeedAllowOnlyCancel) {
    // All the suggestions together give 14 MiB, 6 short of this need, so neither option could
    // help.
    Suggest(20 * kMiB);
    const std::function<void(CAutoDeleteDialog&)> ways[] = {
        [](CAutoDeleteDialog& dialog) { Click(dialog, CAutoDeleteDialog::kIdCancel); },
        [](CAutoDeleteDialog&) { wxUIActionSimulator().Char(WXK_ESCAPE); },
        [](CAutoDeleteDialog& dialog) { dialog.Close(); },
    };
    // Each way needs a dialog of its own, since it ends the one it is used on.
    for (size_t i = 0; i < std::size(ways); ++i) {
        EXPECT_EQ(Run({[&](CAutoDeleteDialog& dialog) {
                      EXPECT_TRUE(Find<wxStaticText>(
                          &dialog, "The total size of the Samples required for restoring the "
                                   "selected Samples exceeds the capacity"));
                      // Only the title and the capacity text are shown.
                      EXPECT_EQ(ShownTexts(&dialog).size(), 2u)
                          << testing::PrintToString(ShownTexts(&dialog));
                      for (const char* option :
                           {"Manually remove Samples", "Automatically remove the suggested Samples"})
                          EXPECT_FALSE(Find<wxRadioButton>(&dialog, option)->IsEnabled()) << option;
                      EXPECT_FALSE(Button(dialog, CAutoDeleteDialog::kIdOk).IsEnabled());
                      EXPECT_FALSE(Button(dialog, CAutoDeleteDialog::kIdDetails).IsEnabled());
                      // The dialog looks the same in all three passes, so one picture is enough.
                      if (i == 0)
                          TestSupport::SaveScreenshot(dialog, "auto-delete-dialog-too-little");
                      ways[i](dialog);
                      return true;
                  }}),
                  wxID_CANCEL)
            << i;
    }
}

} // namespace
} // namespace RepairTest
