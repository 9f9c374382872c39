// Whether the project differs from what was saved, asked after sequences of edits, saves, undos
// and redos: the status line's "Unsaved Changes" and the close's question give the same answer,
// and the right one, also for a project whose sample file no longer matches it and for one saved
// only into the program's temporary folder. The project manager, the undo handler and the status
// machine are the real ones, joined as the view joins them.
#include "app/project/ClipboardHandler.h"
#include "app/project/UndoHandler.h"
#include "app/project/ZoneKeys.h"
#include "app/singlepage/Status.h"
#include "tests/app/projectmanager/ManagerFixture.h"
#include "tests/app/singlepage/StatusForwarder.h"
#include "tests/support/EventLoop.h"

#include "Src/Framework/Progress.h"

#include <wx/app.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Project::EParamGlobal;
using Project::EParamStroke;
using Project::SValue;

constexpr uint32_t kGenerated = 0x1234;

// How the project came to be open.
enum class EStart {
    // Saved with the sample generated from it.
    kGenerated,
    // Saved, never generated.
    kPlain,
    // Saved after an edit, and the program killed while it generated the sample that follows the
    // save: the sample file beside it is an earlier state's.
    kStale,
    // New, two tones imported, and saved and transferred by Save And Transfer, which saves it
    // quickly into the program's temporary folder.
    kTemporary,
};

// The view's part: every change set to the undo handler first, then to the status machine; an
// opened project starts the undo history.
class CEditorView : public Project::IView {
public:
    explicit CEditorView(Status::CStatus& status) : m_status(status) {}
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override {
        CUndoHandler::S_Get()->AddUndoPoint(project, sync);
        m_status.OnSynchronize(project, sync);
    }
    void OnProjectOpen(const Project::CProject& project) override {
        CUndoHandler::S_Get()->Clear();
        if (!project.Focus_IsValid_NoAssert())
            CUndoHandler::S_Get()->AddUndoPoint();
    }
    void OnProjectClose(const Project::CProject&) override {}

private:
    Status::CStatus& m_status;
};

class UnsavedAnswerTest : public TestSupport::ManagerTest {
protected:
    void SetUp() override {
        TestSupport::EnsureToolkit();
        ManagerTest::SetUp();
        Progress::CProgress::S_Init();
        Progress::CProgress::S_Get()->AddEvtHandler(true, &forwarder);
        Progress::CProgress::S_Get()->SetAppState(kAppStateIdle);
        CUndoHandler::S_Create();
        CClipboardHandler::S_Create();
        // The manager of the fixture tells a counting view; this one is told as the program's.
        manager.reset();
        manager = std::make_unique<CProjectManager>(&editorView, host);
    }
    void TearDown() override {
        manager.reset();
        CClipboardHandler::S_Destroy();
        CUndoHandler::S_Destroy();
        Progress::CProgress::S_Get()->AddEvtHandler(false, nullptr);
        ManagerTest::TearDown();
    }

    static void Deliver() { wxAppConsole::GetInstance()->ProcessPendingEvents(); }

    // A project of two zones, come to be open as the start says.
    void Open(EStart start) {
        m_generated = start != EStart::kPlain;
        if (start == EStart::kTemporary) {
            ASSERT_NO_FATAL_FAILURE(NewWithTwoTones());
            ASSERT_NO_FATAL_FAILURE(SaveAndTransfer());
            return;
        }
        const std::string audio = WriteAudio(dir / "Tone.wav");
        const std::string path = WriteProjectFile(dir / "Harp.vsmpproj", {audio, audio});
        if (start != EStart::kPlain) {
            ASSERT_EQ(manager->OpenProjectFile(path), CProjectManager::kDone);
            Deliver();
            {
                Project::CScopedAccess access(Project());
                Project().Set(EParamGlobal::m_crc, SValue(kGenerated));
                Project().Set(EParamGlobal::m_crcProj, SValue(kGenerated));
            }
            Deliver();
            ASSERT_EQ(manager->SaveProjectFile(path, CProjectManager::kOverwrite,
                                               CProjectManager::kConsolidateTemp),
                      CProjectManager::kDone);
        }
        ASSERT_EQ(manager->OpenProjectFile(path), CProjectManager::kDone);
        Deliver();
        if (start == EStart::kStale) {
            // The save writes the project before the generation that was killed.
            ASSERT_NO_FATAL_FAILURE(Step('e'));
            ASSERT_EQ(manager->SaveProjectFile(path, CProjectManager::kOverwrite,
                                               CProjectManager::kConsolidateTemp),
                      CProjectManager::kDone);
            ASSERT_EQ(manager->OpenProjectFile(path), CProjectManager::kDone);
            Deliver();
            ASSERT_EQ(Project().Get(EParamGlobal::m_crc).GetNumber(), double(0xFFFFFFFF)) << "no sample";
        }
    }

    // A new project into which two tones were imported.
    void NewWithTwoTones() {
        manager->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
        Deliver();
        const std::string audio = WriteAudio(dir / "Tone.wav");
        AddTake(audio, 60);
        Deliver();
        AddTake(audio, 61);
        Deliver();
        Project().Focus_SetNote(60, Project::EMultiSel::kSingle);
        Deliver();
    }

    // As Save And Transfer does with a project that has no file: saved quickly, generated, the
    // sample's checksum set and saved quickly again.
    void SaveAndTransfer() {
        ASSERT_EQ(manager->SaveProjectQuick(), CProjectManager::kDone);
        ASSERT_TRUE(host.IsTempFolderPath(manager->GetProjectName())) << manager->GetProjectName();
        Deliver();
        {
            Project::CScopedAccess access(Project());
            Project().Set(EParamGlobal::m_crc, SValue(kGenerated));
            Project().Set(EParamGlobal::m_crcProj, SValue(kGenerated));
            ASSERT_EQ(manager->SaveProjectQuick(), CProjectManager::kDone);
        }
        Deliver();
    }

    // One step of a sequence: edit, undo, redo, save, import, record a take, paste, category
    // change, rename, every zone removed.
    void Step(char step) {
        Project::CProject& project = Project();
        switch (step) {
        case 'e':
            project.Stroke_FSet(EParamStroke::m_detune, SValue(Detune() + 1), Project::EStrokeSet::kNormal);
            break;
        case 'u':
            CUndoHandler::S_Get()->Undo();
            break;
        case 'r':
            CUndoHandler::S_Get()->Redo();
            break;
        case 's':
            Save();
            break;
        case 'i':
            AddTake(WriteAudio(dir / "Added.wav", 220.0), 72);
            break;
        case 't':
            RecordTake();
            break;
        case 'p':
            ASSERT_TRUE(CClipboardHandler::S_Get()->AddZone(*project.Zone_GetFromRoot(60)));
            ASSERT_TRUE(project.Zone_Paste(CClipboardHandler::S_Get()->GetZone(), 80));
            break;
        case 'c':
            project.Category_Set(EParamGlobal::m_categoryCategory,
                                 SValue(project.Get(EParamGlobal::m_categoryCategory).ToInt() + 1));
            break;
        case 'n':
            project.Set(EParamGlobal::m_name, SValue(wxString("Viola")));
            break;
        case 'x': {
            // As the page's Remove Zones does with all of them selected: one change.
            std::vector<int32_t> roots;
            for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone)
                roots.push_back(Project::ZoneKeys::Root(**zone));
            Project::CScopedAccess access(project);
            for (int32_t root : roots)
                ASSERT_TRUE(project.Zone_Remove(root, Project::CProject::kFocusStroke,
                                                Project::CProject::kRemoveUnusedMedia,
                                                Project::ENoteExtend::kShare));
            break;
        }
        default:
            FAIL() << step;
        }
        Deliver();
    }

    // The tune of the focused take, in cents.
    int32_t Detune() { return Project().Focus_GetStroke()->Get(EParamStroke::m_detune).ToInt(); }

    // As the single page saves: a project with a sample is saved with the checksum of the sample
    // generated from it.
    void Save() {
        Project::CScopedAccess access(Project());
        // A project that has only its copy in the temporary folder is saved through the chooser.
        if (!manager->IsProjectSaved())
            dialogs.files.push_back(Chosen(dir / "Harp.vsmpproj"));
        ASSERT_EQ(manager->SaveProject(dir.Path().string(), CProjectManager::kConsolidateTemp),
                  CProjectManager::kDone);
        if (!m_generated)
            return;
        Project().Set(EParamGlobal::m_crc, SValue(kGenerated + ++m_generations));
        Project().Set(EParamGlobal::m_crcProj, SValue(kGenerated + m_generations));
        ASSERT_EQ(manager->SaveProjectQuick(), CProjectManager::kDone);
    }

    // What an import of one file into a key makes of the project: one change set.
    void AddTake(const std::string& file, int32_t key) {
        Project::CScopedAccess access(Project());
        const int32_t media = Project().Media_Add(Project::CMediaFile(file));
        Project().Stroke_AddFromAudioFile(media, 1.0f, key, Project::EStrokeType::kType0, 0, 44100, 0, 40000,
                                          false, -1, -1, false, Project::CProject::kUp, false);
    }

    // A recording as the view makes it: a preview of the growing file that leaves no undo point,
    // taken away at the stop, then the take's file imported.
    void RecordTake() {
        const std::string take = WriteAudio(host.temp.Path() / "Take.wav", 330.0);
        int32_t preview = -1;
        {
            Project::CScopedAccess access(Project());
            preview = Project().Media_Add(Project::CMediaFile(take));
            CUndoHandler::S_Get()->InhibitOneUndoPoint();
            Project().Stroke_AddFromAudioFile(preview, 1.0f, 96, Project::EStrokeType::kType0, 0, 44100, 0,
                                              44100, false, -1, -1, false, Project::CProject::kUp, false);
        }
        Deliver();
        {
            Project::CScopedAccess access(Project());
            Project().Media_Remove(preview);
            CUndoHandler::S_Get()->InhibitOneUndoPoint();
        }
        Deliver();
        AddTake(take, 74);
    }

    // Whether the close asks; the question is cancelled, which leaves everything as it was.
    bool CloseAsks() {
        dialogs.boxes.clear();
        dialogs.answers = {wxCANCEL};
        const auto answer = manager->SaveProjectIfChanged(dir.Path().string());
        const bool asked = !dialogs.boxes.empty();
        EXPECT_EQ(answer, asked ? CProjectManager::kCancelled : CProjectManager::kNothingSaved);
        return asked;
    }

    // The status line's words for a project leaving would ask about.
    bool StatusSaysUnsaved() const { return status.GetStatus().m_msg == Status::s_kUnsaved; }

    Status::CStatus status;
    TestSupport::CStatusForwarder forwarder{status};
    CEditorView editorView{status};
    bool m_generated = false;
    uint32_t m_generations = 0;
};

// Each row: the steps, then after each step whether the project differs from what was saved
// ('C') or not ('U'), for each way the project came to be open (EStart, in its order). A state
// that comes back by undo no longer claims the sample once generated from it, so it is not what
// was saved with it. A project saved only into the temporary folder differs from what was saved
// until it is saved in a folder of the user's.
const struct {
    const char* steps;
    const char* answers[4];
} kRows[] = {
    {"e", {"C", "C", "C", "C"}},
    {"eu", {"CC", "CU", "CU", "CC"}},
    {"eur", {"CCC", "CUC", "CUC", "CCC"}},
    {"seu", {"UCC", "UCU", "UCC", "UCC"}},
    {"seur", {"UCCC", "UCUC", "UCCC", "UCCC"}},
    {"esu", {"CUC", "CUC", "CUC", "CUC"}},
    {"iu", {"CC", "CU", "CU", "CC"}},
    {"tu", {"CC", "CU", "CU", "CC"}},
    {"pur", {"CCC", "CUC", "CUC", "CCC"}},
    {"cur", {"CCC", "CUC", "CUC", "CCC"}},
    {"nur", {"CCC", "CUC", "CUC", "CCC"}},
    {"x", {"C", "C", "C", "C"}},
};

TEST_F(UnsavedAnswerTest, TheStatusLineAndTheCloseAgreeAfterEditsSavesUndosAndRedos) {
    const std::pair<EStart, const char*> starts[] = {{EStart::kGenerated, "generated"},
                                                     {EStart::kPlain, "plain"},
                                                     {EStart::kStale, "stale sample"},
                                                     {EStart::kTemporary, "temporary folder only"}};
    for (size_t s = 0; s < std::size(starts); ++s) {
        const auto [start, name] = starts[s];
        for (const auto& row : kRows) {
            SCOPED_TRACE(std::string(row.steps) + " " + name);
            ASSERT_NO_FATAL_FAILURE(Open(start));
            ASSERT_TRUE(Project().Focus_IsValid());
            const bool differs = start == EStart::kTemporary;
            EXPECT_EQ(CloseAsks(), differs) << "just opened";
            EXPECT_EQ(status.IsProjectChanged(), differs) << "just opened";
            EXPECT_EQ(StatusSaysUnsaved(), differs) << "just opened: " << status.GetStatus().m_msg;
            const std::string expected = row.answers[s];
            for (size_t i = 0; row.steps[i]; ++i) {
                SCOPED_TRACE(std::string(row.steps, i + 1));
                ASSERT_NO_FATAL_FAILURE(Step(row.steps[i]));
                const bool changed = expected[i] == 'C';
                if (start != EStart::kTemporary) {
                    EXPECT_EQ(manager->IsProjectModified(), changed);
                }
                EXPECT_EQ(manager->HasUnsavedChanges(), changed);
                EXPECT_EQ(CloseAsks(), changed);
                EXPECT_EQ(status.IsProjectChanged(), changed);
                EXPECT_EQ(StatusSaysUnsaved(), changed) << status.GetStatus().m_msg;
            }
        }
    }
}

// A project whose audio files are all gone is opened without them, and without a file that holds
// it so: the status line says so as the close asks, not that no audio files were imported.
TEST_F(UnsavedAnswerTest, AProjectOpenedWithAllItsMediaMissingSaysWhatTheCloseAsks) {
    const std::string path = WriteProjectFile(
        dir / "Harp.vsmpproj", {WriteAudio(dir / "Tone.wav"), WriteAudio(dir / "Low.wav", 110.0)});
    std::filesystem::remove(dir / "Tone.wav");
    std::filesystem::remove(dir / "Low.wav");
    // Each chooser that asks for a missing file is cancelled; the box names what was removed.
    ASSERT_EQ(manager->OpenProjectFile(path), CProjectManager::kDone);
    Deliver();
    ASSERT_EQ(Project().Media_Cnt(), 0);
    ASSERT_FALSE(Project().Focus_IsValid());
    const bool asks = CloseAsks();
    EXPECT_EQ(status.IsProjectChanged(), asks);
    EXPECT_EQ(StatusSaysUnsaved(), asks) << status.GetStatus().m_msg;
    EXPECT_TRUE(asks) << "the file still names the missing audio files";
}

// The edit the close asks about after a redo is the one Yes saves.
TEST_F(UnsavedAnswerTest, YesAfterEditUndoRedoSavesTheEdit) {
    ASSERT_NO_FATAL_FAILURE(Open(EStart::kGenerated));
    const int32_t before = Detune();
    for (char step : std::string("eur"))
        ASSERT_NO_FATAL_FAILURE(Step(step));
    dialogs.boxes.clear();
    dialogs.answers = {wxYES};
    EXPECT_EQ(manager->SaveProjectIfChanged(dir.Path().string()), CProjectManager::kDone);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, "Save Changes");

    ASSERT_EQ(manager->OpenProjectFile(dir / "Harp.vsmpproj"), CProjectManager::kDone);
    EXPECT_EQ(Detune(), before + 1);
}

// Undo and redo bring back the state with the modification times it had: the file saved from
// a restored state is the file saved from that state before.
TEST_F(UnsavedAnswerTest, ARestoredStateWritesTheFileItsStateWrote) {
    ASSERT_NO_FATAL_FAILURE(Open(EStart::kPlain));
    const std::string path = dir / "Harp.vsmpproj";
    const auto saved = [&] {
        Save();
        return TestSupport::ReadFileBytes(path);
    };
    const std::string opened = saved();
    ASSERT_NO_FATAL_FAILURE(Step('e'));
    const std::string edited = saved();
    ASSERT_NE(edited, opened);
    ASSERT_NO_FATAL_FAILURE(Step('u'));
    EXPECT_EQ(saved(), opened);
    ASSERT_NO_FATAL_FAILURE(Step('r'));
    EXPECT_EQ(saved(), edited);
}

} // namespace
