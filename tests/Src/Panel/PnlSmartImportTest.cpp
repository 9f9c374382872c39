// The "Add Files" dialog on the test display: the file chooser it opens at once and
// its buttons answered through the scripted dialog service, its texts and counters,
// and the OK button's check that the chosen files are still there.
#include "Src/Panel/PnlSmartImport.h"

#include "app/core/Registry.h"
#include "tests/Src/Panel/DialogApp.h"
#include "tests/app/audio/gui/UserInput.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using TestSupport::RunEventsUntil;

// The dialog opens its first file chooser by itself, without a click, so Open builds it and it is
// not a plain member: the answer has to be waiting by then. Touch places the files, the scripted
// dialogs answer the choosers, and the tests read the texts, counters and paths that result. The
// dialog is declared last and so is destroyed before the scripted service and the scratch folder.
class PnlSmartImportTest : public testing::Test {
protected:
    // The registry belongs to the application and outlives each test; setting the media folder
    // here makes the chooser's starting folder predictable.
    void SetUp() override { CApp::S_Get()->GetRegistry()->SetMediaDir(wxString(files.Path().string())); }

    std::string Touch(const std::string& name) {
        const fs::path path = files.Path() / name;
        fs::create_directories(path.parent_path());
        // Four bytes hold no audio; a chosen file like this still counts as parsed, with 0 samples
        // identified.
        TestSupport::WriteFileBytes(path.string(), "RIFF");
        return path.string();
    }
    // The dialog, made after the first chooser's answer is queued.
    void Open(const std::vector<std::string>& first) {
        wxArrayString answer;
        for (const std::string& path : first)
            answer.Add(path);
        // An empty answer stands for a cancelled chooser.
        dialogs.files.push_back(answer);
        dialog = std::make_unique<CPnlSmartImport>(CApp::S_Get()->GetMainFrame());
        dialog->Show();
        ASSERT_TRUE(RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    }
    template <class T> T& Control(const char* name) {
        return *wxStaticCast(dialog->FindWindow(wxXmlResource::GetXRCID(name)), T);
    }
    wxString Text(const char* name) { return Control<wxStaticText>(name).GetLabel(); }
    std::vector<wxString> Counters() {
        return {Text("ID_STATIC_TEXT_SMART_FILES"), Text("ID_STATIC_TEXT_SMART_STROKES"),
                Text("ID_CSTATIC_TEXT_PE_FAIL"), Text("ID_STATIC_TEXT_SMART_COL")};
    }
    wxButton& Ok() { return Control<wxButton>("wxID_OK_SMART_DLG"); }
    void ClickFolder(const std::string& folder) {
        dialogs.folders.push_back(folder);
        // Taken before the click, so the wait ends with this chooser and not with an earlier one,
        // such as the one from opening.
        const size_t asked = dialogs.choosers.size();
        UserInput::Click(Control<wxButton>("ID_BUTTON_BROWSE_SMART_FOLDER"));
        ASSERT_TRUE(RunEventsUntil([&] { return dialogs.choosers.size() > asked; }));
    }

    TestSupport::CScratchDir files;
    TestSupport::CScriptedDialogs dialogs;
    std::unique_ptr<CPnlSmartImport> dialog;
};

TEST_F(PnlSmartImportTest, ACancelledFirstChooserLeavesTheLayoutsTexts) {
    Open({});
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    const TestSupport::CScriptedDialogs::SChooser& asked = dialogs.choosers.front();
    EXPECT_EQ(asked.message, "Select Files to Import...");
    EXPECT_EQ(asked.defaultDir, files.Path().string());
    EXPECT_EQ(asked.style, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    EXPECT_EQ(dialog->GetTitle(), "Add Files");
    EXPECT_EQ(Text("ID_STATIC_TEXT_SMART_FILENAME"), "Please browse for file(s)");
    // Dashes mark that nothing has been counted yet; after a choice the counters show numbers,
    // even if these are 0.
    EXPECT_EQ(Counters(), (std::vector<wxString>{"Files parsed: -", "Samples identified: -",
                                                 "Pitch estimates failed: -", "Collisions detected: -"}));
    EXPECT_FALSE(Ok().IsEnabled());
}

TEST_F(PnlSmartImportTest, OneChosenFileShowsItsFolderAndCounts) {
    const std::string path = Touch("Strings/C4.wav");
    Open({path});
    EXPECT_EQ(Text("ID_STATIC_TEXT_SMART_FILENAME"), "Strings/C4.wav");
    EXPECT_EQ(Counters(), (std::vector<wxString>{"Files parsed: 1", "Samples identified: 0",
                                                 "Pitch estimates failed: 0", "Collisions detected: 0"}));
    EXPECT_TRUE(Ok().IsEnabled());
    EXPECT_TRUE(RunEventsUntil([&] { return wxWindow::FindFocus() == &Ok(); }));
    EXPECT_FALSE(dialog->GetIsDir());
    EXPECT_EQ(dialog->GetPath(), path);
    EXPECT_FALSE(TestSupport::SaveScreenshot(*dialog, "add-files").empty());
}

TEST_F(PnlSmartImportTest, AFolderKeepsItsAudioFilesAndFilesAfterwardsClearTheFolderFlag) {
    const std::string folder = (files.Path() / "Kit").string();
    // The folder is searched with its subfolders: a.wav and sub/b.aif are kept and notes.txt is
    // dropped, which gives 2 paths.
    Touch("Kit/a.wav");
    Touch("Kit/sub/b.aif");
    Touch("Kit/notes.txt");
    Open({Touch("x.wav"), Touch("y.wav")});
    EXPECT_EQ(Text("ID_STATIC_TEXT_SMART_FILENAME"), "2 files selected");

    ClickFolder(folder);
    EXPECT_EQ(dialogs.choosers.back().message, "Adding folder...");
    EXPECT_TRUE(dialog->GetIsDir());
    EXPECT_EQ(dialog->GetDirPath(), folder);
    EXPECT_EQ(Text("ID_STATIC_TEXT_SMART_FILENAME"), folder);
    wxArrayString paths;
    dialog->GetPaths(paths);
    EXPECT_EQ(paths.size(), 2u);
    EXPECT_EQ(Text("ID_STATIC_TEXT_SMART_FILES"), "Files parsed: 2");

    // Choosing files clears the folder flag but leaves the old folder path in place, so GetDirPath
    // describes the current choice only while GetIsDir is true.
    dialogs.files.push_back(wxArrayString(1, wxString(Touch("z.wav"))));
    UserInput::Click(Control<wxButton>("ID_BUTTON_BROWSE_SMART_FILE"));
    ASSERT_TRUE(RunEventsUntil([&] { return !dialog->GetIsDir(); }));
    EXPECT_EQ(dialog->GetDirPath(), folder);
    EXPECT_EQ(Text("ID_STATIC_TEXT_SMART_FILENAME"), files.Path().filename().string() + "/z.wav");
}

TEST_F(PnlSmartImportTest, AFolderWithoutAudioStillEndsWithOk) {
    const std::string folder = (files.Path() / "Empty").string();
    Touch("Empty/readme.txt");
    Open({});
    ClickFolder(folder);
    // Choosing a folder enables OK even when no audio file is in it.
    EXPECT_TRUE(Ok().IsEnabled());
    // Open has shown the dialog without a modal loop. It is hidden so that the modal call shows it
    // anew, which is what the script's first step waits for.
    dialog->Hide();
    UserInput::CScript script({[&] { return dialog->IsShownOnScreen(); },
                               [&] {
                                   UserInput::Click(Ok());
                                   return true;
                               }});
    EXPECT_EQ(TestSupport::ShowModalAsTheProgram(*dialog), wxID_OK);
    // The old entry proves that GetPaths replaces the contents of the array instead of adding to
    // them.
    wxArrayString paths(1, wxString("stale"));
    dialog->GetPaths(paths);
    EXPECT_TRUE(paths.empty());
}

TEST_F(PnlSmartImportTest, OkWithARemovedFileEmptiesTheChoiceAndStaysOpen) {
    const std::string path = Touch("gone.wav");
    Open({path});
    // Removed only after the dialog has accepted it, so the check on OK is what notices.
    fs::remove(path);
    dialog->Hide();
    bool stayedOpen = false;
    UserInput::CScript script({[&] { return dialog->IsShownOnScreen(); },
                               [&] {
                                   UserInput::Click(Ok());
                                   return true;
                               },
                               [&] {
                                   // OK turning disabled is the sign that the click was handled
                                   // and the choice dropped; until then the step returns false and
                                   // is tried again.
                                   if (Ok().IsEnabled())
                                       return false;
                                   stayedOpen = dialog->IsModal();
                                   UserInput::Click(Control<wxButton>("wxID_CANCEL"));
                                   return true;
                               }});
    EXPECT_EQ(TestSupport::ShowModalAsTheProgram(*dialog), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    // Here a refused OK drops the choice, while the manual import dialog keeps its own and can
    // accept it later.
    EXPECT_EQ(Text("ID_STATIC_TEXT_SMART_FILENAME"), "Please browse for file(s)");
    EXPECT_EQ(Text("ID_STATIC_TEXT_SMART_FILES"), "Files parsed: 1") << "the result panel keeps its numbers";
}

TEST_F(PnlSmartImportTest, KeysGoToTheMainView) {
    Open({});
    DialogAppFixture::CViewFrame& frame = DialogAppFixture::App().Frame();
    frame.keys.clear();
    // Sent straight to a button: wxWidgets does not pass key events up to parents, so 'A' reaches
    // the frame only by being forwarded. The wheel event, sent to the dialog itself, is recorded
    // as 0.
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = 'A';
    Control<wxButton>("ID_BUTTON_BROWSE_SMART_FILE").ProcessWindowEvent(down);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    dialog->ProcessWindowEvent(wheel);
    EXPECT_EQ(frame.keys, (std::vector<int>{'A', 0}));
}

} // namespace
