// Save And Transfer from the Instrument menu and by Ctrl+T does what the single page's button does:
// the project saved, its sample file generated in the format the connected instrument takes, in the
// project's folder, and transferred. The expert encode, whose format is fixed, is refused by an
// instrument that takes another, and a box says which it takes.
#include "Src/Panel/TopPanel.h"
#include "Src/View/View.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "tests/Src/Main/FrameFixture.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace MainFrameTest::SaveAndTransfer {
namespace {

namespace fs = std::filesystem;
using TestSupport::RunEventsUntil;

wxString SimplePageLine() {
    return Window("ID_TEXT_STATUS").GetLabel();
}

std::vector<TestSupport::CScriptedDialogs::SBox>& Boxes() {
    return dynamic_cast<TestSupport::CScriptedDialogs&>(Quarn::GetInstalledDialogService()).boxes;
}

// The names of the sample files in the folder.
std::vector<std::string> SampleFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension().string().starts_with(".vsmp") && entry.path().extension() != ".vsmpproj")
            names.push_back(entry.path().filename().string());
    return names;
}

constexpr int kTakeFrames = 22050;

// Whether the single page shows the size of the file, in the long form or, where that does not fit,
// the short one.
testing::AssertionResult ShowsSizeOf(const fs::path& file) {
    const wxString shown = Window("ID_TEXT_INSTR_SIZE").GetLabel();
    const uint64_t bytes = fs::file_size(file);
    for (const CTopPanel::ELength length : {CTopPanel::kLengthLong, CTopPanel::kLengthShort})
        if (shown == CTopPanel::S_GetSizeStr(bytes, length))
            return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the page shows \"" << shown << "\" for a file of " << bytes << " bytes";
}

class SaveAndTransferTest : public CFrameFixture {
protected:
    void SetUp() override {
        CFrameFixture::SetUp();
        CApp::S_Get()->GetRegistry()->SetProjectDir(dir.Path().string());
        Boxes().clear();
    }
    void LetGo() override {}

    // A project of two short takes under the name, saved in the scratch folder and open in the
    // frame, with an edit not yet saved.
    void OpenProject(const wxString& name) {
        Project::CProject project(name.ToStdString());
        for (const int root : {60, 64}) {
            const std::string wave = dir / ("take" + std::to_string(root) + ".wav");
            AudioFixtures::Bytes samples;
            for (int i = 0; i < kTakeFrames; ++i)
                AudioFixtures::PutLE(samples, uint16_t(int16_t(8000 * std::sin(0.01 * root * i))), 2);
            TestSupport::WriteFileBytes(wave, AudioFixtures::Wave(1, 1, 44100, 16, samples));
            AddTake(project, root, wave, kTakeFrames);
        }
        projectFile = dir / (name + ".vsmpproj").ToStdString();
        ASSERT_TRUE(SaveAndOpen(project, name, projectFile));
        Manager().GetProjectRef().Set(Project::EParamGlobal::m_gain, Project::SValue(0.8));
        ASSERT_TRUE(Manager().HasUnsavedChanges());
    }

    static void Command(const char* id) {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(id));
        event.SetEventObject(&Frame());
        Frame().GetEventHandler()->ProcessEvent(event);
    }

    TestSupport::CScratchDir dir;
    wxString projectFile;
};

TEST_F(SaveAndTransferTest, TheMenuItemAndItsKeySaveAndTransferTheFileTheInstrumentTakes) {
    struct SCase {
        const char* what;
        wxString project;
        std::function<void()> act;
    };
    const SCase cases[] = {
        {"Ctrl+T", "ByKey",
         [this] {
             ASSERT_NO_FATAL_FAILURE(FocusFrame());
             user.Char('t', wxMOD_CONTROL);
         }},
        {"Instrument > Save And Transfer", "ByMenu", [] { Command("ID_MENUITEM_ENCODE_AND_TRANSFER"); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenProject(c.project));
        ASSERT_TRUE(RunEventsUntil([] { return SimplePageLine() == "Unsaved Changes"; })) << SimplePageLine();
        c.act();
        ASSERT_TRUE(
            RunEventsUntil([] { return SimplePageLine() == "Vesk Synchronized"; }, std::chrono::minutes(5)))
            << SimplePageLine() << "; " << StatusLine();
        ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kIdle; }));
        EXPECT_FALSE(Manager().HasUnsavedChanges()) << "saved";
        EXPECT_EQ(Manager().GetProjectName(), projectFile);
        const std::vector<std::string> written = SampleFiles(dir.Path());
        EXPECT_NE(std::find(written.begin(), written.end(), (c.project + ".vsmp").ToStdString()),
                  written.end())
            << testing::PrintToString(written);
        for (const std::string& file : written)
            EXPECT_EQ(fs::path(file).extension(), ".vsmp") << "a file of another format";
        EXPECT_TRUE(Boxes().empty()) << Boxes()[0].caption << ": " << Boxes()[0].message;
        // The page's size is the sample file's.
        EXPECT_TRUE(ShowsSizeOf(dir / (c.project + ".vsmp").ToStdString()));
    }
}

// The expert encode (the progress panel's Generate) writes vsmp3 beside the project, which this
// instrument does not take.
TEST_F(SaveAndTransferTest, ATransferRefusedForItsTypeSaysInABoxWhichTypeTheInstrumentTakes) {
    ASSERT_NO_FATAL_FAILURE(OpenProject("Expert"));
    wxWindow& generate = Window("ID_BUTTON_GLOBALPROGRESS_ENCODE");
    wxCommandEvent click(wxEVT_BUTTON, generate.GetId());
    click.SetEventObject(&generate);
    generate.GetEventHandler()->ProcessEvent(click);
    // The refusal's box comes before the transfer's last word.
    ASSERT_TRUE(RunEventsUntil([] { return StatusLine() == "Download error"; }, std::chrono::minutes(5)))
        << StatusLine();
    ASSERT_TRUE(RunEventsUntil([] { return Engine().GetPhase() == CEncodeEngine::kIdle; }));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Download Failed");
    EXPECT_EQ(
        Boxes()[0].message,
        "The Vesk Korvo 2 takes sample files of type vsmp only, and \"Expert.vsmp3\" is of type vsmp3.\n\n"
        "Transfer the project with Save And Transfer (Ctrl+T) in simple mode: it generates the sample file "
        "in the type the connected instrument takes.");
    EXPECT_EQ(SampleFiles(dir.Path()), std::vector<std::string>{"Expert.vsmp3"});
}

} // namespace
} // namespace MainFrameTest::SaveAndTransfer
