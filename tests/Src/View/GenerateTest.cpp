// Save, generate and transfer from the main view, with the encode page of its layout, the
// project manager and the protocol manager connected to the simulated instrument (a sample
// library of the fourth generation).
#include "Src/Tab/Encode/TabEncode.h"
#include "Src/View/NoteBook.h"
#include "Src/View/View.h"
#include "app/audio/StrokeCache.h"
#include "app/audio/ThumbCache.h"
#include "app/core/App.h"
#include "app/core/Registry.h"
#include "app/kbd/Engine.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/Project.h"
#include "app/project/UndoHandler.h"
#include "app/projectmanager/AppProjectHost.h"
#include "app/projectmanager/ProjectManager.h"
#include "tests/Src/Tab/Encode/EngineFixture.h"
#include "tests/Src/View/ViewApp.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/siminstrument/SimMIDIX.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Project::EParamGlobal;
using TestSupport::RunEventsUntil;

constexpr uint32_t kNoCrc = 4294967295u;
constexpr int kCloseCommand = 5123;

class GenerateTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        strokeCache = std::make_unique<VAudio::CStrokeCache>();
        thumbCache = std::make_unique<VAudio::CThumbCache>();
        CUndoHandler::S_Create();
        CZoneStatus::S_Create();
        projects = dir.Path() / "projects";
        fs::create_directories(projects);
        CRegistry& registry = *CApp::S_Get()->GetRegistry();
        registry.SetProjectDir(projects.string());
        registry.SetOutputCodec(CRegistry::EOutputCodec(0));

        ViewTest::CTestFrame& frame = ViewTest::Frame();
        view = wxStaticCast(wxCreateDynamicObject("CView"), CView);
        ASSERT_TRUE(view->CreateFromXML(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0));
        frame.view = view;
        manager = std::make_unique<CProjectManager>(view, host);
        view->EnableAdvancedMode(false);
        view->PostCreateInit();
        frame.Bind(wxEVT_MENU, &GenerateTest::OnMenu, this, kCloseCommand);
        // Without a sound device the audio handler has said so.
        boxes.boxes.clear();
    }
    void TearDown() override {
        WaitForViewIdle();
        ViewTest::CTestFrame& frame = ViewTest::Frame();
        frame.Unbind(wxEVT_MENU, &GenerateTest::OnMenu, this, kCloseCommand);
        manager.reset();
        frame.view = nullptr;
        view->Destroy();
        ViewTest::Settle();
        CZoneStatus::S_Destroy();
        CUndoHandler::S_Destroy();
        thumbCache.reset();
        strokeCache.reset();
        EngineFixture::TearDown();
    }
    void OnMenu(wxCommandEvent& event) {
        replayed.push_back(event.GetId());
        phasesAtReplay.push_back(Encode().GetEngine().GetPhase());
    }

    CTabEncode& Encode() { return *view->GetNoteBook()->GetTab_Encode(); }
    Project::CProject& Current() { return manager->GetProjectRef(); }
    // The two tones of the fixture in the view's project, under the instrument name.
    void BuildCurrent(const wxString& instrumentName) {
        project = std::make_unique<Project::CProject>("p");
        BuildProject();
        project->Set(EParamGlobal::m_name, Project::SValue(instrumentName));
        manager->SetProject(*project);
        ViewTest::Settle();
    }
    void ConnectInstrument() {
        // An instrument that reports its files' checksums, as the status line relies on.
        EngineTest::SModel model = Instrument();
        model.partitions[EngineTest::kSampLib].info.crcValid = true;
        Connect(model);
        view->OnPartitionRegistration(m_manager.get(), nullptr);
        m_app.onReady = [this](Quarn::ProtocolManager::EResult result) { view->OnUSBReady(result); };
        m_app.onBusy = [this] { view->OnUSBBusy(); };
        // The main frame passed on the ready notice of the start-up.
        view->OnUSBReady(Quarn::ProtocolManager::kResultSuccess);
    }
    bool WaitForViewIdle() {
        return RunEventsUntil([&] {
            return Encode().GetEngine().GetPhase() == CEncodeEngine::kIdle &&
                   (!m_manager || m_manager->IsIdle());
        });
    }
    wxString SimpleStatusText() {
        return wxStaticCast(view->FindWindow(wxXmlResource::GetXRCID("ID_TEXT_STATUS")), wxStaticText)
            ->GetLabel();
    }
    uint32_t Crc(EParamGlobal param) { return static_cast<uint32_t>(Current().Get(param).GetNumber()); }
    static uint32_t FileCrc(const wxString& path) {
        return Quarn::FileManager::CLocalFile::S_GetPtr(path)->GetMetaData().GetCRC();
    }
    std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.push_back(fs::relative(entry.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<VAudio::CStrokeCache> strokeCache;
    std::unique_ptr<VAudio::CThumbCache> thumbCache;
    CAppProjectHost host{[](const wxString&) {}};
    std::unique_ptr<CProjectManager> manager;
    CView* view = nullptr;
    fs::path projects;
    std::vector<int> replayed;
    std::vector<int> phasesAtReplay;
};

TEST_F(GenerateTest, TransferSavesGeneratesStoresTheChecksumAndDownloads) {
    BuildCurrent("Cello");
    ConnectInstrument();
    view->SaveAndGenerate_Simple(true);
    ASSERT_TRUE(WaitForViewIdle());

    // Beside the quick-saved project, in the project folder the save left in the settings.
    const wxString folder = wxFileName(manager->GetProjectName()).GetPath();
    EXPECT_EQ(CApp::S_Get()->GetRegistry()->GetProjectDir(), folder);
    const wxString output = folder + "/Cello.vsmp4";
    ASSERT_TRUE(wxFileExists(output));
    EXPECT_EQ(CApp::S_Get()->GetRegistry()->GetOutputCodec(), 2) << "the instrument's vsmp4 written back";
    EXPECT_TRUE(manager->IsProjectOnDisk());
    EXPECT_EQ(Crc(EParamGlobal::m_crc), FileCrc(output));
    EXPECT_EQ(Crc(EParamGlobal::m_crcProj), FileCrc(output));
    EXPECT_FALSE(Current().Modify_HasChanged()) << "saved again with the checksum";
    EXPECT_TRUE(boxes.boxes.empty()) << "a new project overwrites without a question";
    EXPECT_EQ(StatusText(), "Download completed successfully.");
    EXPECT_EQ(InstrumentSamples().size(), 1u);
    EXPECT_TRUE(replayed.empty());
    // The only copy of the project is in the temporary folder, which goes at the exit: unsaved.
    EXPECT_TRUE(manager->HasUnsavedChanges());
    EXPECT_TRUE(RunEventsUntil([&] { return SimpleStatusText() == "Unsaved Changes"; }))
        << SimpleStatusText();
    // Saved where the user keeps it, the project is in step with the file the instrument received.
    ASSERT_EQ(manager->SaveProjectFile((projects / "Cello.vsmpproj").string(), CProjectManager::kOverwrite,
                                       CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
    EXPECT_TRUE(RunEventsUntil([&] { return SimpleStatusText() == "Vesk Synchronized"; }))
        << SimpleStatusText();
}

TEST_F(GenerateTest, TheOverwriteQuestionComesOnlyForAFileOfAnotherProject) {
    BuildCurrent("Cello");
    view->SaveAndGenerate_Simple(false);
    ASSERT_TRUE(WaitForViewIdle());
    const wxString output = CApp::S_Get()->GetRegistry()->GetProjectDir() + "/Cello.vsmp3";
    ASSERT_TRUE(wxFileExists(output)) << "the setting's vsmp3 without an instrument";
    const uint32_t first = Crc(EParamGlobal::m_crcProj);
    ASSERT_NE(first, kNoCrc);

    // Generated by this project: no question.
    view->SaveAndGenerate_Simple(false);
    ASSERT_TRUE(WaitForViewIdle());
    EXPECT_TRUE(boxes.boxes.empty());

    // A file of another project under the same name: asked, and No leaves it.
    // Another project's file: neither its last checksum nor one this project has seen.
    CUndoHandler::S_Get()->Clear();
    Current().Set(EParamGlobal::m_crcProj, Project::SValue(uint32_t{0x12345678}));
    boxes.answers.push_back(wxNO);
    const uint32_t before = FileCrc(output);
    fs::last_write_time(output.ToStdString(),
                        fs::last_write_time(output.ToStdString()) - std::chrono::hours(1));
    const auto stamp = fs::last_write_time(output.ToStdString());
    view->SaveAndGenerate_Simple(false);
    ASSERT_TRUE(WaitForViewIdle());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "File mismatch");
    EXPECT_EQ(boxes.boxes[0].message,
              "The file " + output +
                  "\nis not generated by the current project.\n\nDo you want to overwrite?");
    EXPECT_EQ(boxes.boxes[0].style, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    EXPECT_EQ(fs::last_write_time(output.ToStdString()), stamp) << "not generated after No";
    EXPECT_EQ(FileCrc(output), before);
}

// A project generated for instruments of two formats knows both its files after a new start (the
// project opened again, with no undo history): neither is asked about; a file it did not write
// under its name still is.
TEST_F(GenerateTest, AFileTheProjectGeneratedInAnyFormatIsOverwrittenWithoutAQuestion) {
    CRegistry& registry = *CApp::S_Get()->GetRegistry();
    const auto generate = [&](int setting) {
        registry.SetOutputCodec(CRegistry::EOutputCodec(setting));
        view->SaveAndGenerate_Simple(false);
        return WaitForViewIdle();
    };
    constexpr int kVsmp3 = 0, kVsmp4 = 2;
    // Saved in this test's own folder, which no other test generates into.
    BuildCurrent("Bass");
    const wxString saved = (projects / "Bass.vsmpproj").string();
    ASSERT_EQ(manager->SaveProjectFile(saved, CProjectManager::kOverwrite, CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
    ASSERT_EQ(manager->OpenProjectFile(saved), CProjectManager::kDone);
    registry.SetProjectDir(projects.string());
    ASSERT_TRUE(generate(kVsmp3));
    ASSERT_TRUE(generate(kVsmp4));
    ASSERT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].message;
    const wxString vsmp3 = (projects / "Bass.vsmp3").string();
    const wxString vsmp4 = (projects / "Bass.vsmp4").string();
    ASSERT_TRUE(wxFileExists(vsmp3) && wxFileExists(vsmp4));
    EXPECT_EQ(Crc(EParamGlobal::m_crc), FileCrc(vsmp4));
    const wxString projectFile = manager->GetProjectName();
    ASSERT_EQ(projectFile, saved);
    const auto startAgain = [&](const wxString& file) {
        CUndoHandler::S_Get()->Clear();
        ASSERT_EQ(manager->OpenProjectFile(file), CProjectManager::kDone) << manager->GetLastErrorString();
        ViewTest::Settle();
    };
    for (const int setting : {kVsmp3, kVsmp4, kVsmp3}) {
        ASSERT_NO_FATAL_FAILURE(startAgain(projectFile));
        ASSERT_TRUE(generate(setting));
        EXPECT_TRUE(boxes.boxes.empty()) << setting << ": " << boxes.boxes[0].message;
        boxes.boxes.clear();
    }

    // The project as saved now, and a vsmp3 of another state under its name, which its record
    // does not know, as one of another project: that one is asked about, and No leaves it.
    const wxString kept = dir / "kept.vsmpproj";
    ASSERT_TRUE(wxCopyFile(projectFile, kept));
    const uint32_t own = FileCrc(vsmp3);
    Current().Set(EParamGlobal::m_gain, Project::SValue(0.5));
    ASSERT_TRUE(generate(kVsmp3));
    const uint32_t foreign = FileCrc(vsmp3);
    ASSERT_NE(foreign, own);
    ASSERT_TRUE(wxCopyFile(kept, projectFile));
    ASSERT_NO_FATAL_FAILURE(startAgain(projectFile));
    boxes.answers.push_back(wxNO);
    ASSERT_TRUE(generate(kVsmp3));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "File mismatch");
    EXPECT_NE(boxes.boxes[0].message.Find(vsmp3), wxNOT_FOUND) << boxes.boxes[0].message;
    EXPECT_EQ(FileCrc(vsmp3), foreign);
}

// The save that stores the sample's checksum after the generation fails: its box lies over a status
// that says the project is being saved, never "Saved", and the status then says what the close asks.
TEST_F(GenerateTest, ASaveThatFailsAfterTheGenerationIsNeverShownAsSaved) {
    BuildCurrent("Cello");
    const fs::path file = projects / "Cello.vsmpproj";
    ASSERT_EQ(manager->SaveProjectFile(file.string(), CProjectManager::kOverwrite,
                                       CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
    ViewTest::Settle();
    wxString underTheBox;
    {
        TestSupport::CBoxesDoingMeanwhile failures([&] { underTheBox = SimpleStatusText(); });
        view->SaveAndGenerate_Simple(false);
        // While the sample is generated, a folder takes the project file's place: it cannot be written.
        fs::remove(file);
        fs::create_directory(file);
        ASSERT_TRUE(WaitForViewIdle());
        ASSERT_EQ(failures.boxes.size(), 1u);
        EXPECT_EQ(failures.boxes[0].caption, "Save project");
    }
    Quarn::SetDialogService(&boxes);
    EXPECT_EQ(underTheBox, "Saving...");
    // After the box, what the close asks about.
    EXPECT_TRUE(manager->HasUnsavedChanges());
    EXPECT_TRUE(RunEventsUntil([&] { return SimpleStatusText() == "Unsaved Changes"; }))
        << SimpleStatusText();
    ViewTest::Settle();
    EXPECT_EQ(SimpleStatusText(), "Unsaved Changes");
}

TEST_F(GenerateTest, NoEnabledZoneMarksBothChecksumsAndSaves) {
    BuildCurrent("Empty");
    for (int root : {60, 72})
        Current().Zone_Set(*Current().Zone_GetFromRoot(root), Project::EParamZone::m_isEnabled,
                           Project::SValue(false));
    view->SaveAndGenerate_Simple(false);
    ASSERT_TRUE(WaitForViewIdle());
    EXPECT_EQ(Crc(EParamGlobal::m_crc), 2863311530u);
    EXPECT_EQ(Crc(EParamGlobal::m_crcProj), 2863311530u);
    EXPECT_FALSE(Current().Modify_HasChanged());
    EXPECT_FALSE(wxFileExists(CApp::S_Get()->GetRegistry()->GetProjectDir() + "/Empty.vsmp3"));
}

TEST_F(GenerateTest, APendingCloseRunsOnceTheEngineIsIdleAfterSuccessAndAfterFailureAndIsCleared) {
    BuildCurrent("Cello");
    view->SetCloseEventPending(kCloseCommand);
    view->SaveAndGenerate_Simple(false);
    // The engine reports the end while still generating: the close waits for it to be idle,
    // where the frame's handlers take it.
    ASSERT_TRUE(RunEventsUntil([&] { return !replayed.empty(); }));
    EXPECT_EQ(replayed, std::vector<int>{kCloseCommand});
    EXPECT_EQ(phasesAtReplay, std::vector<int>{CEncodeEngine::kIdle});
    EXPECT_FALSE(view->IsCloseEventPending()) << "run once, then cleared";

    replayed.clear();
    phasesAtReplay.clear();
    view->SetCloseEventPending(kCloseCommand);
    view->OnEncodeCompleted(IEncode::kFailed, Quarn::FileManager::CLocalFilePtr());
    EXPECT_TRUE(replayed.empty()) << "not from inside the report";
    ASSERT_TRUE(RunEventsUntil([&] { return !view->IsCloseEventPending(); }));
    ViewTest::Settle();
    EXPECT_EQ(replayed, std::vector<int>{kCloseCommand});
}

TEST_F(GenerateTest, TheEndOfAGenerationWritesNoChecksumIntoAnotherProject) {
    BuildCurrent("Cello");
    view->SaveAndGenerate_Simple(false);
    ASSERT_TRUE(WaitForViewIdle());
    const wxString output = CApp::S_Get()->GetRegistry()->GetProjectDir() + "/Cello.vsmp3";
    ASSERT_TRUE(wxFileExists(output));

    // Another project is open when the report of the first one's generation comes.
    BuildCurrent("Viola");
    const uint32_t before = Crc(EParamGlobal::m_crc);
    view->OnEncodeCompleted(IEncode::kEnded, Quarn::FileManager::CLocalFile::S_GetPtr(output));
    EXPECT_EQ(Crc(EParamGlobal::m_crc), before);
    EXPECT_EQ(Crc(EParamGlobal::m_crcProj), before);
}

TEST_F(GenerateTest, EncodeOnlyWritesVsmp3IntoTheMediaFolder) {
    BuildCurrent("Cello");
    CApp::S_Get()->GetRegistry()->SetOutputCodec(CRegistry::EOutputCodec(2));
    const fs::path media = dir.Path() / "media";
    fs::create_directories(media);
    CApp::S_Get()->GetRegistry()->SetMediaDir(media.string());
    view->EncodeOnly();
    ASSERT_TRUE(WaitForViewIdle());
    const std::vector<std::string> written = Entries(media);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(fs::path(written[0]).extension(), ".vsmp3");
}

TEST_F(GenerateTest, AnInstrumentNameWithPathPartsStaysInTheProjectFolder) {
    int round = 0;
    for (const char* name : {"a/b", "../x"}) {
        const fs::path folder = projects / "open" / std::to_string(++round);
        fs::create_directories(folder);
        BuildCurrent(name);
        const wxString saved = (folder / "named.vsmpproj").string();
        ASSERT_EQ(
            manager->SaveProjectFile(saved, CProjectManager::kOverwrite, CProjectManager::kConsolidateTemp),
            CProjectManager::kDone);
        ASSERT_EQ(manager->OpenProjectFile(saved), CProjectManager::kDone)
            << name << " " << manager->GetLastErrorString();
        ASSERT_EQ(Current().Get(EParamGlobal::m_name).GetText(), name);
        const std::vector<std::string> before = Entries(dir.Path());
        view->SaveAndGenerate_Simple(false);
        ASSERT_TRUE(WaitForViewIdle()) << name;
        std::vector<std::string> added;
        for (const std::string& entry : Entries(dir.Path()))
            if (!std::binary_search(before.begin(), before.end(), entry))
                added.push_back(entry);
        ASSERT_FALSE(added.empty()) << name;
        for (const std::string& entry : added)
            EXPECT_EQ(fs::path(entry).parent_path(), fs::relative(folder, dir.Path()))
                << name << ": " << entry;
        EXPECT_NE(Crc(EParamGlobal::m_crc), kNoCrc) << name;
    }
}

TEST_F(GenerateTest, ANoteFromTheInstrumentMovesTheFocusOnlyWithAutoFocusAndAddsNoUndoPoint) {
    BuildCurrent("Cello");
    ConnectInstrument();
    // The main frame passes the instrument's events on to the view.
    m_app.onProtocolEvent = [this](wxEvent& event) { view->GetEventHandler()->ProcessEvent(event); };
    auto& keys = m_sim->Instrument().Family<TestSupport::Sim::CSimMIDIX>();
    const Kbd::CVisualState& keyboard = Kbd::CEngine::S_Get()->GetVisualState();
    const auto focusedRoot = [&] {
        const Project::CZone* zone = Current().Focus_GetZone();
        return zone ? zone->Get(Project::EParamZone::m_rootKey).ToInt() : -1;
    };
    Current().Focus_SetNote(60, Project::EMultiSel::kSingle);
    Current().System_Set(Project::EParamSystem::autoFocus, Project::SValue(false));
    ViewTest::Settle();

    ASSERT_TRUE(keys.Press(72, 100)) << "the host has the instrument's keyboard switched on";
    ASSERT_TRUE(RunEventsUntil([&] { return keyboard.IsPlayed(72); }));
    EXPECT_EQ(focusedRoot(), 60) << "without auto focus the note is only shown";
    ASSERT_TRUE(keys.Release(72, 0));
    ASSERT_TRUE(RunEventsUntil([&] { return !keyboard.IsPlayed(72); }));

    Current().System_Set(Project::EParamSystem::autoFocus, Project::SValue(true));
    ViewTest::Settle();
    const uint32_t points = CUndoHandler::S_Get()->GetUndoSize();
    ASSERT_TRUE(keys.Press(72, 100));
    ASSERT_TRUE(RunEventsUntil([&] { return focusedRoot() == 72; }));
    ViewTest::Settle();
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), points);
    ASSERT_TRUE(keys.Release(72, 0));
    ASSERT_TRUE(RunEventsUntil([&] { return !keyboard.IsPlayed(72); }));
}

} // namespace
