// The result dialog of a conversion and the question before one, as the program shows them
// (its in-house message box) and as a user answers them with the mouse.
#include "converter/ConversionDialog.h"

#include "app/controls/WidgetDialogs.h"
#include "converter/htmlReport.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/widget/DlgMsg.h"
#include "tests/app/audio/gui/UserInput.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

namespace {

using namespace programConverter;
using Quarn::CDlgMsg;

// One report without issues and one with a single issue, so the dialog must count 1 program with
// minor issues, not 2.
std::vector<SProgramReport> TwoPrograms() {
    SProgramReport clean("Clean");
    clean.get("Zezud A");
    // A name in the C library's multibyte encoding, UTF-8 as the program runs.
    SProgramReport fluegel("Fl\xC3\xBCgel");
    fluegel.m_result = EConversionResult_ConvertedWithIssues;
    fluegel.get("Zezud A").m_issues = {"Unable to identify piano"};
    return {clean, fluegel};
}

// The program's dialog service and a recorder of the documents asked to be opened.
class ConversionDialogTest : public testing::Test {
protected:
    // Both hooks are set outside the fixture and refer to its members, so they must be taken back
    // before the fixture goes.
    ConversionDialogTest() {
        Quarn::SetDialogService(&m_dialogs);
        htmlReport::SetDocumentOpener([this](const wxString& path) {
            // Only the path is noted; no viewer is started, and the caller is told that opening
            // worked.
            m_opened.push_back(path);
            return true;
        });
    }
    // The body runs before the members are destroyed, so neither hook is left pointing at a dead
    // m_dialogs or m_opened.
    ~ConversionDialogTest() override {
        htmlReport::SetDocumentOpener({});
        Quarn::SetDialogService(nullptr);
    }

    // Shows the result dialog of the reports and clicks the button; what the dialog showed
    // is kept in m_shown.
    int AnswerResultDialog(CDlgMsg::EButton button, const wxString& screenshot = {}) {
        std::vector<SProgramReport> reports = TwoPrograms();
        // The script has to exist before the dialog is created, because the call at the end blocks
        // until a button is clicked. The first step answers false until the dialog is on screen.
        UserInput::CScript script({
            [] {
                const CDlgMsg* dialog = UserInput::ShownModal<CDlgMsg>();
                return dialog && dialog->IsShownOnScreen();
            },
            [this, button, screenshot] {
                // No null test is needed here: the step before has already found the dialog.
                CDlgMsg& dialog = *UserInput::ShownModal<CDlgMsg>();
                m_shown.title = dialog.GetTitle();
                // A button the dialog lacks is noted as "-", so one call adds exactly four
                // entries, in the order Ok, Yes, No, Cancel. Buttons and texts are appended: a
                // second call in the same test adds to them, while the title is replaced.
                for (const CDlgMsg::EButton b : {CDlgMsg::kOk, CDlgMsg::kYes, CDlgMsg::kNo, CDlgMsg::kCancel})
                    m_shown.buttons.push_back(dialog.GetBtn(b) ? dialog.GetBtn(b)->GetLabel()
                                                               : wxString("-"));
                m_shown.texts.push_back(dialog.GetShownMessage());
                if (!screenshot.empty()) {
                    EXPECT_FALSE(TestSupport::SaveScreenshot(dialog, screenshot).empty());
                }
                // The click comes last, as the dialog may close on it and everything to be
                // recorded must have been read by then.
                UserInput::Click(*dialog.GetBtn(button));
                return true;
            },
        });
        return CreatePostConvertDialog("program", reports, EConversionResult_Converted);
    }

    struct SShown {
        wxString title;
        std::vector<wxString> buttons, texts;
    } m_shown;
    std::vector<wxString> m_opened;
    CWidgetDialogs m_dialogs;
};

TEST_F(ConversionDialogTest, ViewLogWritesTheReportAndOpensIt) {
    EXPECT_EQ(AnswerResultDialog(CDlgMsg::kYes, "conversion_result_dialog"), 0);
    EXPECT_EQ(m_shown.title, "Program Converter");
    // There is no kOk button: "View Log" sits on kYes and "Ok" on kNo. That is why the next test
    // presses kNo to answer Ok.
    EXPECT_EQ(m_shown.buttons, (std::vector<wxString>{"-", "View Log", "Ok", "Cancel"}));
    bool counted = false;
    for (const wxString& text : m_shown.texts)
        counted = counted || text.Contains("1 program converted with minor issues.");
    EXPECT_TRUE(counted);
    // An assertion rather than an expectation, because the lines below read the first element.
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(m_opened[0].EndsWith("/Conversion-Report.html"));
    const std::string page = TestSupport::ReadFileBytes(m_opened[0].ToStdString());
    // The name must reach the page with its UTF-8 bytes unchanged (C3 BC for the u with two dots),
    // in the cell right before its issue.
    EXPECT_NE(page.find("<td>Fl\xC3\xBCgel</td>\n      <td>Unable to identify piano</td>"),
              std::string::npos);
}

TEST_F(ConversionDialogTest, OkGoesOnAndCancelDropsTheDownload) {
    // Ok returns 0 just as View Log does; the difference is that no document is opened, which the
    // last check covers for both answers.
    EXPECT_EQ(AnswerResultDialog(CDlgMsg::kNo), 0);
    EXPECT_EQ(AnswerResultDialog(CDlgMsg::kCancel), 1);
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(ConversionDialogTest, QuestionBeforeADownload) {
    TestSupport::CScratchDir dir;
    Quarn::FileManager::CLocalFileCollection files;
    // The test creates no such file: the collection only needs the path, from which the question
    // takes "Strings" without folder or extension.
    files.Add(wxString(dir / "Strings.vk3f"));
    CPreConvertDialog dialog("vk3f", files, false);
    wxString message;
    // The last static text among the children wins, so the message must stay the last one added to
    // the dialog for this check to hold.
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            message = text->GetLabel();
    EXPECT_TRUE(
        message.EndsWith(" does not support programs in .vk3f format.\n\n"
                         "Do you want to convert \"Strings\" to the supported format before download?"))
        << message;
    EXPECT_GE(dialog.GetSize().x, 500);
    EXPECT_GE(dialog.GetSize().y, 200);

    wxCheckBox* samples = nullptr;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* box = dynamic_cast<wxCheckBox*>(child))
            samples = box;
    // The script below dereferences the box, so the test has to stop here if there is none.
    ASSERT_NE(samples, nullptr);
    EXPECT_EQ(samples->GetLabel(), "Upgrade samples to newest version");
    // The steps capture the dialog and the box by reference; both are declared earlier in this
    // test and so outlive the script.
    UserInput::CScript script({
        [&] { return dialog.IsModal() && dialog.IsShownOnScreen(); },
        [&] {
            UserInput::Click(*samples);
            return true;
        },
        [&] {
            // The tick may still be there right after the click, so this step answers false until
            // it is gone. The screenshot then shows the box unticked, and OK is pressed only after
            // the change.
            if (samples->GetValue())
                return false;
            EXPECT_FALSE(TestSupport::SaveScreenshot(dialog, "conversion_question_dialog").empty());
            UserInput::Click(*dialog.FindWindow(wxID_OK));
            return true;
        },
    });
    EXPECT_EQ(TestSupport::ShowModalAsTheProgram(dialog), wxID_OK);
    // The answer follows the box: false after the click here, true for the untouched second dialog
    // below.
    EXPECT_FALSE(dialog.getHandleSamples());

    // The collection now holds two files, so the question gives their number in place of a name.
    files.Add(wxString(dir / "Brass.vk3f"));
    CPreConvertDialog two("vk3fb", files, true);
    for (wxWindow* child : two.GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            message = text->GetLabel();
    EXPECT_TRUE(message.Contains(" does not support bundles in .vk3fb format.\n\n"
                                 "Do you want to convert these 2 programs to the supported format"))
        << message;
    EXPECT_TRUE(two.getHandleSamples());
}

} // namespace
