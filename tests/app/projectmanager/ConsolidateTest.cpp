/*
 * Checks how media files are copied into the "Media" folder beside the project and how the project
 * is relinked to the copies. The tests write real WAV files, open a project file that refers to
 * them, consolidate, and then compare media paths, file bytes and the questions asked. Paths show
 * whether the project was relinked and bytes show whether a file was copied or overwritten, so the
 * two are checked separately. The last test skips the project file and calls the consolidation
 * step directly.
 */
#include "ManagerFixture.h"

#include "app/projectmanager/Consolidation.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

class ConsolidateTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // Must exist before OpenWith runs, as WriteProjectFile makes this folder the working
        // directory and writes the project there.
        fs::create_directories(dir.Path() / "project");
        fs::create_directories(dir.Path() / "audio");
    }

    // Opens a saved project whose media files are the given ones.
    void OpenWith(const std::vector<std::string>& media) {
        // The file is written anew on each call, so a project consolidated earlier in the same
        // test refers to the given sources again.
        const std::string path = WriteProjectFile(dir / "project/Harp.vsmpproj", media);
        ASSERT_EQ(manager->OpenProjectFile(path), CProjectManager::kDone);
    }

    std::string Media(const char* name) { return dir / (std::string("project/Media/") + name); }
};

TEST_F(ConsolidateTest, MediaFilesAreCopiedNextToTheProjectOnce) {
    const std::string a = WriteAudio(dir.Path() / "audio/a.wav");
    const std::string b = WriteAudio(dir.Path() / "audio/b.wav", 880.0);
    OpenWith({a, b});
    EXPECT_FALSE(manager->IsProjectConsolidated());

    EXPECT_EQ(manager->ConsolidateProject(), CProjectManager::kDone);
    EXPECT_EQ(MediaPaths(), (std::vector<wxString>{Media("a.wav"), Media("b.wav")}));
    EXPECT_EQ(ReadFileBytes(Media("a.wav")), ReadFileBytes(a));
    EXPECT_TRUE(manager->IsProjectConsolidated());
    EXPECT_TRUE(dialogs.boxes.empty());

    // Reopened, the project names the copies; a second consolidation copies nothing.
    const auto written = fs::last_write_time(Media("a.wav"));
    // Nothing saves the project explicitly before this, so finding the copies after reopening
    // shows that the consolidation wrote the project file itself.
    ASSERT_EQ(manager->OpenProjectFile(dir / "project/Harp.vsmpproj"), CProjectManager::kDone);
    EXPECT_EQ(MediaPaths(), (std::vector<wxString>{Media("a.wav"), Media("b.wav")}));
    EXPECT_EQ(manager->ConsolidateProject(), CProjectManager::kDone);
    // An unchanged write time shows that the copy was not even rewritten with the same bytes.
    EXPECT_EQ(fs::last_write_time(Media("a.wav")), written);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(ConsolidateTest, AFileOfTheSameNameIsTakenOverOnlyWithTheSameContents) {
    const std::string source = WriteAudio(dir.Path() / "audio/a.wav", 440.0);
    const struct {
        const char* name;
        double frequency; // of the file already in "Media"; same length either way
        // Zero stands for a row in which no question may be asked; otherwise it is the button the
        // scripted dialog returns.
        int answer;
        bool relinked;
        bool replaced;
    } cases[] = {
        {"same audio", 440.0, 0, true, false},
        {"other audio, kept", 660.0, wxNO, false, false},
        {"other audio, replaced", 660.0, wxYES, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        // Written again for each row, which also undoes the overwrite of a row before it.
        const std::string existing = WriteAudio(Media("a.wav"), c.frequency);
        const std::string before = ReadFileBytes(existing);
        // With equal sizes, a comparison by length could not tell the files apart; only the
        // contents differ.
        ASSERT_EQ(before.size(), ReadFileBytes(source).size());
        OpenWith({source});
        if (c.answer)
            dialogs.answers = {c.answer};
        // Declining the overwrite is not a failure: the result is still kDone, the project keeps
        // the source path and the existing file keeps its bytes.
        EXPECT_EQ(manager->ConsolidateProject(), CProjectManager::kDone);
        EXPECT_EQ(MediaPaths(), std::vector<wxString>{c.relinked ? Media("a.wav") : source});
        EXPECT_EQ(ReadFileBytes(existing), c.replaced ? ReadFileBytes(source) : before);
        if (!c.answer) {
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, "Overwrite file");
        EXPECT_EQ(dialogs.boxes[0].message,
                  wxString::Format("The media file %s already exist.\n\nDo you want to overwrite?",
                                   Media("a.wav")));
        EXPECT_EQ(dialogs.boxes[0].style, wxYES_NO | wxICON_QUESTION);
    }
}

// Sources of one name from different folders each keep their audio in a file of their own, and
// no question is asked about a file this consolidation or the project itself holds.
TEST_F(ConsolidateTest, SourcesOfOneNameEachKeepAFileOfTheirOwn) {
    // Three different pitches give the files different bytes, so the comparisons below reveal a
    // copy that landed under the wrong name.
    const std::string low = WriteAudio(dir.Path() / "audio/dupA/x.wav", 130.81);
    const std::string high = WriteAudio(dir.Path() / "audio/dupB/x.wav", 261.63);
    const std::string third = WriteAudio(dir.Path() / "audio/dupC/x.wav", 523.25);
    OpenWith({low, high});

    EXPECT_EQ(manager->ConsolidateProject(), CProjectManager::kDone);
    EXPECT_EQ(MediaPaths(), (std::vector<wxString>{Media("x.wav"), Media("x (2).wav")}));
    EXPECT_EQ(ReadFileBytes(Media("x.wav")), ReadFileBytes(low));
    EXPECT_EQ(ReadFileBytes(Media("x (2).wav")), ReadFileBytes(high));
    EXPECT_TRUE(manager->IsProjectConsolidated());

    // A third of that name, added to the consolidated project, takes the next free name.
    AddMedia(Project(), third);
    EXPECT_EQ(manager->ConsolidateProject(), CProjectManager::kDone);
    EXPECT_EQ(MediaPaths(), (std::vector<wxString>{Media("x.wav"), Media("x (2).wav"), Media("x (3).wav")}));
    // The two earlier copies are compared again because adding a third source must not overwrite
    // them.
    EXPECT_EQ(ReadFileBytes(Media("x.wav")), ReadFileBytes(low));
    EXPECT_EQ(ReadFileBytes(Media("x (2).wav")), ReadFileBytes(high));
    EXPECT_EQ(ReadFileBytes(Media("x (3).wav")), ReadFileBytes(third));
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(ConsolidateTest, OnlyRecordingsAreCopiedByAPlainSave) {
    // Lies in the host's temporary folder, which is what makes it count as a recording; the
    // imported file lies outside and keeps its path.
    const std::string recorded = WriteAudio(host.temp.Path() / "take.wav");
    const std::string imported = WriteAudio(dir.Path() / "audio/imported.wav");
    OpenWith({recorded, imported});
    EXPECT_EQ(manager->SaveProject(host.registry.GetProjectDir(), CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
    EXPECT_EQ(MediaPaths(), (std::vector<wxString>{Media("take.wav"), imported}));
}

TEST_F(ConsolidateTest, AMissingSourceKeepsItsPathAndTheSaveGoesOn) {
    const std::string kept = WriteAudio(dir.Path() / "audio/kept.wav");
    Project::CProject& project = Project();
    // The missing file comes first, so the copy of kept.wav is only made if the loop goes on after
    // the failure.
    AddMedia(project, dir / "audio/gone.wav");
    AddMedia(project, kept);
    CConsolidation changes;
    // The missing source is reported in the result even though the other file was copied and
    // relinked.
    EXPECT_EQ(manager->Consolidate(dir / "project", true, changes), CProjectManager::kSourceMissing);
    EXPECT_EQ(MediaPaths(), (std::vector<wxString>{dir / "audio/gone.wav", Media("kept.wav")}));
}

} // namespace
