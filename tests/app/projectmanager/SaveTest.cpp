/*
 * Runs the project manager's saving, closing and naming against a scratch folder, with scripted
 * answers in place of real dialogs. A test queues message box answers, chosen files and check box
 * states, calls the manager, and then looks at the recorded boxes and choosers, the files on disk
 * and the project's name. Queued answers are used up in order, and a file chooser with nothing
 * queued counts as cancelled. Recorded boxes and choosers pile up over a test, so they are cleared
 * wherever a later count is to cover only the calls that follow.
 */
#include "ManagerFixture.h"

#include "lib/foundation/filesystem/FileSystemFix.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

class SaveTest : public ManagerTest {
protected:
    // Opens a project file written there, named Harp.
    void OpenWritten(const std::string& path) {
        // The instrument is named Harp whatever the file is called, so after opening old.vsmpproj
        // the two names differ until a save brings them together.
        WriteProjectFile(path, {});
        ASSERT_EQ(manager->OpenProjectFile(path), CProjectManager::kDone);
    }

    // Every file below the scratch folder and the temporary folder, relative to them.
    std::set<std::string> Files() {
        // Each path is taken relative to its own root, so the same relative path under both
        // folders appears once. Folders are not listed, so an empty one left behind does not show
        // here.
        std::set<std::string> files;
        for (const fs::path& root : {dir.Path(), host.temp.Path()})
            for (const auto& entry : fs::recursive_directory_iterator(root))
                if (entry.is_regular_file())
                    files.insert(fs::relative(entry.path(), root).string());
        return files;
    }
};

TEST_F(SaveTest, SaveFollowsTheInstrumentNameInTheProjectFolder) {
    OpenWritten(dir / "old.vsmpproj");
    // The open file is still old.vsmpproj; only the instrument name changes, and the save has to
    // take its file name from there.
    SetInstrumentName("New");
    EXPECT_EQ(manager->SaveProject(host.registry.GetProjectDir(), CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
    EXPECT_TRUE(fs::exists(dir / "New.vsmpproj"));
    EXPECT_EQ(manager->GetProjectName(), dir / "New.vsmpproj");
    EXPECT_EQ(host.title, "New - Vesk Sample Editor");
    EXPECT_EQ(host.history.back(), dir / "New.vsmpproj");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(SaveTest, InstrumentNamesNeverLeadOutOfTheFolder) {
    // The project sits one level down so that a name leading out with "../" would land in the
    // scratch folder itself, where Files() finds it.
    fs::create_directories(dir.Path() / "projects");
    OpenWritten(dir / "projects/old.vsmpproj");
    // Dots and slashes that could lead elsewhere come out as underscores, one for each character:
    // "../" gives three and "a/b" gives one. For ".." the third underscore takes the place of the
    // extension's own dot, so that file ends up without an extension.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"../escape", "projects/___escape.vsmpproj"},
        {"a/b", "projects/a_b.vsmpproj"},
        {"..", "projects/___vsmpproj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetInstrumentName(c.name);
        EXPECT_EQ(manager->SaveProject(host.registry.GetProjectDir(), CProjectManager::kConsolidateTemp),
                  CProjectManager::kDone);
        EXPECT_EQ(manager->GetProjectName(), dir / c.file);
        EXPECT_TRUE(fs::exists(dir / c.file));
    }
    // rfind with position 0 matches only at the start of the string, so this is a prefix test. It
    // covers the temporary folder too, where a stray file would lack the prefix.
    for (const std::string& file : Files())
        EXPECT_EQ(file.rfind("projects/", 0), 0u) << file;
}

TEST_F(SaveTest, AnotherProjectsFileIsReplacedOnlyWhenTheUserSaysSo) {
    // This file exists before the save and is not the open project's own, which is what makes the
    // save ask.
    WriteFileBytes(dir / "Other.vsmpproj", "another project");
    OpenWritten(dir / "old.vsmpproj");
    SetInstrumentName("Other");

    dialogs.answers = {wxNO}; // then the save dialog, cancelled
    EXPECT_EQ(manager->SaveProject(host.registry.GetProjectDir(), CProjectManager::kConsolidateTemp),
              CProjectManager::kCancelled);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, "Overwrite project");
    EXPECT_EQ(dialogs.boxes[0].message,
              wxString::Format("The project %s already exist.\n\nDo you want to overwrite?",
                               dir / "Other.vsmpproj"));
    EXPECT_EQ(dialogs.boxes[0].style, wxYES_NO | wxICON_QUESTION);
    // Refusing the overwrite does not end the save: it goes on to the save dialog, and only the
    // cancelling of that one gives kCancelled.
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(dialogs.choosers[0].message, "Save As..");
    EXPECT_EQ(ReadFileBytes(dir / "Other.vsmpproj"), "another project");

    // The cancelled save left the project tied to its old file, so the same call meets the same
    // question again.
    dialogs.answers = {wxYES};
    EXPECT_EQ(manager->SaveProject(host.registry.GetProjectDir(), CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
    // A format version read back from the file shows that the plain text has given way to a
    // project.
    EXPECT_EQ(CProjectManager::GetFileFormatVersion(dir / "Other.vsmpproj"), 54);

    // Its own file is written again without a question.
    dialogs.boxes.clear();
    EXPECT_EQ(manager->SaveProject(host.registry.GetProjectDir(), CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(SaveTest, SaveAsFoldsTheTypedNameAndAddsTheExtension) {
    // The extension is added unless the typed name already ends in .vsmpproj, so "other.txt" keeps
    // its ending and gains a second one. A multi-byte letter becomes a single character, either
    // its plain form or an underscore. Some literals are split after a hex escape because a
    // following "b" or "e" would be read as one more hex digit.
    const struct {
        const char* typed; // UTF-8
        bool createFolder;
        const char* written;
    } cases[] = {
        {"\xC3\x9C"
         "berfall.vsmpproj",
         false, "Uberfall.vsmpproj"},
        {"Se\xC3\xB1or Stra\xC3\x9F"
         "e.vsmpproj",
         false, "Se_or Stra_e.vsmpproj"},
        {"plain", false, "plain.vsmpproj"},
        {"other.txt", false, "other.txt.vsmpproj"},
        {"old.vziproj", false, "old.vziproj.vsmpproj"},
        {"Strings.vsmpproj", true, "Strings/Strings.vsmpproj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // The folder path must end in a separator here, since the typed name is appended to it as
        // plain text.
        dialogs.files.push_back(Chosen(dir / "" + wxString::FromUTF8(c.typed)));
        // One check box state is queued for each save, in step with the files; when it is set, the
        // project goes into a new folder of its own name.
        dialogs.checks.push_back(c.createFolder);
        EXPECT_EQ(manager->SaveProjectAs(dir.Path().string(), CProjectManager::kConsolidateTemp),
                  CProjectManager::kDone);
        EXPECT_EQ(manager->GetProjectName(), dir / c.written);
        EXPECT_TRUE(fs::exists(dir / c.written));
    }
}

// A name the instrument cannot hold is changed once, as the files are named, and the change is
// said: the files, the page and the instrument then share the one name.
TEST_F(SaveTest, SaveAsSaysWhatANameTheInstrumentCannotHoldBecomes) {
    // Words whose blank falls at the 127th character.
    const std::string words = "Grand Piano Felt Soft Layer Recorded Close A ";
    // The phrase has 45 characters, so four repeats give 180, which are then cut to 164. Character
    // 127 is the 37th of the third repeat (2 * 45 + 37), the blank after "Recorded".
    std::string long164;
    while (long164.size() < 164)
        long164 += words;
    long164.resize(164);
    // Cut at 127 characters, the instrument's limit, the name would end in a blank.
    std::string kept127 = long164.substr(0, 127);
    // Guards the setup: with other words the cut might not fall on a blank, and the trimming would
    // go untested.
    ASSERT_EQ(kept127.back(), ' ');
    // The expected name is therefore 126 characters long, one below the limit.
    kept127.pop_back();
    // The last two rows differ only in the typed extension and must give the same name, so the
    // extension does not count towards the limit. In the first row the six bytes before the
    // extension are two characters and become two underscores.
    const struct {
        std::string typed; // UTF-8
        std::string named;
    } cases[] = {
        {"Fl\xC3\xB6te Stra\xC3\x9F"
         "e \xE6\x97\xA5\xE6\x9C\xAC.vsmpproj",
         "Flote Stra_e __"},
        {long164 + ".vsmpproj", kept127},
        {long164, kept127},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        dialogs.boxes.clear();
        dialogs.files.push_back(Chosen(dir / "" + wxString::FromUTF8(c.typed)));
        EXPECT_EQ(manager->SaveProjectAs(dir.Path().string(), CProjectManager::kConsolidateTemp),
                  CProjectManager::kDone);
        EXPECT_EQ(manager->GetProjectName(), dir / (c.named + ".vsmpproj"));
        EXPECT_TRUE(fs::exists(dir / (c.named + ".vsmpproj")));
        // Exactly one box, also for the last row: it writes to the file the row before it created,
        // which is by then the project's own, so no overwrite question joins the notice.
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, "Project Name Changed");
        EXPECT_EQ(dialogs.boxes[0].message.ToStdString(),
                  "The project and its sample are named \"" + c.named +
                      "\": names on the instrument hold up to 127 plain ASCII characters, so accents are "
                      "dropped, other letters and signs become \"_\" and a longer name is cut.");
    }
    // A name it holds is taken as it is, without a word.
    dialogs.boxes.clear();
    // Blanks and digits inside a name are kept, so nothing has changed and there is nothing to
    // say.
    dialogs.files.push_back(Chosen(dir / "Harp C4.vsmpproj"));
    EXPECT_EQ(manager->SaveProjectAs(dir.Path().string(), CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
    EXPECT_EQ(manager->GetProjectName(), dir / "Harp C4.vsmpproj");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(SaveTest, SaveAsProposesTheInstrumentNameInTheDefaultFolder) {
    // The default folder is set to differ from the one passed in, to show which of them the dialog
    // opens in: the default wins over "/given".
    host.registry.SetDefaultProjectDir("/defaults");
    SetInstrumentName("Strings");
    EXPECT_EQ(manager->SaveProjectAs("/given", CProjectManager::kConsolidateTemp),
              CProjectManager::kCancelled);
    // With no default folder, the consolidate dialog falls back to the registry's project folder.
    host.registry.SetDefaultProjectDir("");
    EXPECT_EQ(manager->ConsolidateProject(), CProjectManager::kCancelled);
    ASSERT_EQ(dialogs.choosers.size(), 2u);
    EXPECT_EQ(dialogs.choosers[0].message, "Save As..");
    EXPECT_EQ(dialogs.choosers[0].defaultDir, "/defaults");
    EXPECT_EQ(dialogs.choosers[0].defaultFile, "Strings.vsmpproj");
    EXPECT_EQ(dialogs.choosers[0].wildcard, "Vesk Sample Project file (*.vsmpproj)|*.vsmpproj");
    // Compared exactly, so the dialog must not carry the toolkit's own overwrite prompt; otherwise
    // the user would be asked twice.
    EXPECT_EQ(dialogs.choosers[0].style, wxFD_SAVE);
    EXPECT_EQ(dialogs.choosers[1].message, "Consolidate Project..");
    EXPECT_EQ(dialogs.choosers[1].defaultDir, host.registry.GetProjectDir());
    EXPECT_EQ(dialogs.choosers[1].style, wxFD_SAVE);
}

// The chooser asks nothing of its own: the program asks before another file is replaced, whether
// the project is saved under another name or consolidated there.
TEST_F(SaveTest, AChosenFileIsReplacedOnlyWhenTheUserSaysSo) {
    OpenWritten(dir / "old.vsmpproj");
    for (const CProjectManager::EConsolidate consolidate :
         {CProjectManager::kConsolidateAll, CProjectManager::kConsolidateTemp}) {
        SCOPED_TRACE(consolidate);
        // Written anew in each round, because the accepted save of the round before has replaced
        // it with a project.
        WriteFileBytes(dir / "Other.vsmpproj", "another project");
        dialogs.boxes.clear();
        // Two saves follow, and each takes one file and one answer: the first is refused, the
        // second accepted.
        dialogs.files = {Chosen(dir / "Other.vsmpproj"), Chosen(dir / "Other.vsmpproj")};
        dialogs.answers = {wxNO, wxYES};
        // A refusal here ends the call. Had the chooser opened again, it would have used up the
        // second file and the second answer, and the save would have gone through.
        EXPECT_EQ(manager->SaveProjectAs(dir.Path().string(), consolidate), CProjectManager::kCancelled);
        EXPECT_EQ(ReadFileBytes(dir / "Other.vsmpproj"), "another project");
        EXPECT_EQ(manager->SaveProjectAs(dir.Path().string(), consolidate), CProjectManager::kDone);
        EXPECT_EQ(CProjectManager::GetFileFormatVersion(dir / "Other.vsmpproj"), 54);
        ASSERT_EQ(dialogs.boxes.size(), 2u);
        EXPECT_EQ(dialogs.boxes[0].caption, "Overwrite project");
        EXPECT_EQ(dialogs.boxes[0].message,
                  wxString::Format("The project %s already exist.\n\nDo you want to overwrite?",
                                   dir / "Other.vsmpproj"));
        // After the accepted save Other.vsmpproj is the project's own file and would be written
        // without a question, so the next round has to start from old.vsmpproj again.
        OpenWritten(dir / "old.vsmpproj");
    }
}

TEST_F(SaveTest, OldFormatPathsAreWrittenInTheMainFormat) {
    // When a path is handed over directly, the old extension is replaced: old.vziproj becomes
    // old.vsmpproj. A name typed into the save dialog keeps it and gets the new one appended.
    EXPECT_EQ(manager->SaveProjectFile(dir / "old.vziproj", CProjectManager::kOverwrite,
                                       CProjectManager::kConsolidateTemp),
              CProjectManager::kDone);
    EXPECT_FALSE(fs::exists(dir / "old.vziproj"));
    EXPECT_EQ(manager->GetProjectName(), dir / "old.vsmpproj");
}

TEST_F(SaveTest, QuickSaveOfANewProjectGoesToTheTemporaryFolder) {
    SetInstrumentName("Strings");
    EXPECT_EQ(manager->SaveProjectQuick(), CProjectManager::kDone);
    EXPECT_EQ(manager->GetProjectName(), host.temp / "Strings.vsmpproj");
    EXPECT_TRUE(manager->IsProjectOnDisk());
    // A quick save into the temporary folder puts the project on disk but does not count as saving
    // it, and the file stays out of the history.
    EXPECT_FALSE(manager->IsProjectSaved());
    EXPECT_FALSE(manager->IsProjectConsolidated());
    EXPECT_TRUE(host.history.empty());
    EXPECT_TRUE(dialogs.boxes.empty());

    // Again, and into the project folder once saved: a file there of that name is asked about.
    EXPECT_EQ(manager->SaveProjectQuick(), CProjectManager::kDone);
    // From here on the project has a folder of its own, so the quick save goes there and no longer
    // to the temporary folder.
    OpenWritten(dir / "Harp.vsmpproj");
    SetInstrumentName("Taken");
    WriteFileBytes(dir / "Taken.vsmpproj", "another project");
    dialogs.answers = {wxNO};
    EXPECT_EQ(manager->SaveProjectQuick(), CProjectManager::kCancelled);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, "Overwrite project");
    EXPECT_EQ(ReadFileBytes(dir / "Taken.vsmpproj"), "another project");
}

TEST_F(SaveTest, AFailedSaveLeavesThePreviousFileAndTheChangedMark) {
    OpenWritten(dir / "Harp.vsmpproj");
    // The bytes are kept for comparison, since a save that fails halfway must not have touched the
    // existing file.
    const std::string before = ReadFileBytes(dir / "Harp.vsmpproj");
    // A line break cannot be stored in a line: the writer refuses the name.
    SetInstrumentName("Harp\nbroken");
    EXPECT_EQ(manager->SaveProjectFile(dir / "Harp.vsmpproj", CProjectManager::kOverwrite,
                                       CProjectManager::kConsolidateTemp),
              CProjectManager::kFailed);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].caption, "Save project");
    EXPECT_EQ(dialogs.boxes[0].message,
              "Unable to save project: Unknown or invalid parameter\n\nPlease make sure "
              "that the data values in the project file are valid, and try again.");
    EXPECT_EQ(ReadFileBytes(dir / "Harp.vsmpproj"), before);
    EXPECT_TRUE(manager->IsProjectModified());
    // The failed save leaves no partial or helper file behind, neither beside the project nor in
    // the temporary folder.
    EXPECT_EQ(Files(), (std::set<std::string>{"Harp.vsmpproj"}));

    // A file that may not be replaced.
    SetInstrumentName("Harp");
    // The name can be stored again by now, so the ban on overwriting is the only reason left for
    // the second failure.
    dialogs.boxes.clear();
    EXPECT_EQ(manager->SaveProjectFile(dir / "Harp.vsmpproj", CProjectManager::kNoOverwrite,
                                       CProjectManager::kConsolidateTemp),
              CProjectManager::kFailed);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].message.StartsWith("Unable to save project: Unable to open file\n\n"));
}

TEST_F(SaveTest, TheCloseQuestionNamesTheProjectAsItIsKnown) {
    // A null caption means that no question is expected. Until the project is properly saved, the
    // question calls it by its instrument name; after that, by the full path of its file. A quick
    // saved project still counts as never saved.
    const struct {
        const char* state;
        const char* caption;
        const char* message;
    } cases[] = {
        {"unchanged", nullptr, nullptr},
        {"never saved", "Save Project",
         "The project Instrument has not been saved yet.\n\nDo you want to save?"},
        {"quick saved", "Save Project", "The project Quick has not been saved yet.\n\nDo you want to save?"},
        {"saved", "Save Changes", "The project %s has changed.\n\nDo you want to save the changes?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        const std::string state = c.state;
        // Each row starts from an empty project, so that no name, file or changed mark carries
        // over from the row before.
        manager->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
        if (state == "never saved") {
            SetInstrumentName("Instrument"); // a change
            Project().Modify_SetChanged(true);
        } else if (state == "quick saved") {
            SetInstrumentName("Quick");
            ASSERT_EQ(manager->SaveProjectQuick(), CProjectManager::kDone);
        } else if (state == "saved") {
            OpenWritten(dir / "Harp.vsmpproj");
            Project().Modify_SetChanged(true);
        }
        // "No" reports kNothingSaved, the same as for an unchanged project, while "Cancel" reports
        // kCancelled, so a caller can tell whether to go on. "No" leaves the project as changed as
        // it was, which is why the second round is asked again.
        for (const int answer : {wxNO, wxCANCEL}) {
            dialogs.boxes.clear();
            dialogs.answers = {answer};
            const auto result = manager->SaveProjectIfChanged(dir.Path().string());
            if (!c.caption) {
                EXPECT_EQ(result, CProjectManager::kNothingSaved);
                EXPECT_TRUE(dialogs.boxes.empty());
                continue;
            }
            EXPECT_EQ(result, answer == wxNO ? CProjectManager::kNothingSaved : CProjectManager::kCancelled);
            ASSERT_EQ(dialogs.boxes.size(), 1u);
            EXPECT_EQ(dialogs.boxes[0].caption, c.caption);
            // The path fills the placeholder of the "saved" row; the other messages have none.
            EXPECT_EQ(dialogs.boxes[0].message, wxString::Format(c.message, dir / "Harp.vsmpproj"));
            EXPECT_EQ(dialogs.boxes[0].style, wxYES_NO | wxCANCEL | wxICON_QUESTION);
        }
    }
}

TEST_F(SaveTest, YesToTheCloseQuestionSavesInPlace) {
    OpenWritten(dir / "Harp.vsmpproj");
    Project().Modify_SetChanged(true);
    dialogs.answers = {wxYES};
    EXPECT_EQ(manager->SaveProjectIfChanged(dir.Path().string()), CProjectManager::kDone);
    EXPECT_FALSE(Project().Modify_HasChanged());
    // The project already has a file, so "Yes" writes there without opening the save dialog.
    EXPECT_TRUE(dialogs.choosers.empty());
}

TEST_F(SaveTest, ClosingGoesToTheWorkingFoldersParentAndMayStartANewProject) {
    // Both levels have to exist: the close changes into the parent of the working folder, here
    // from work/inner to work.
    fs::create_directories(dir.Path() / "work/inner");
    host.registry.SetWorkingDir(dir / "work/inner");
    OpenWritten(dir / "Harp.vsmpproj");
    // Counted after the project is opened, so that only what the two closes do is measured.
    const int opens = view.opens;
    EXPECT_EQ(manager->CloseProject(CProjectManager::kCloseOnly), CProjectManager::kDone);
    EXPECT_EQ(wxGetCwd(), dir / "work");
    // Closing alone leaves the old project's data in place; it is the close that also starts a new
    // project which replaces it.
    EXPECT_EQ(InstrumentName(), "Harp");
    EXPECT_EQ(manager->CloseProject(CProjectManager::kCloseAndNew), CProjectManager::kDone);
    EXPECT_EQ(InstrumentName(), "Instrument");
    // One more open over both closes together: the new project's.
    EXPECT_EQ(view.opens, opens + 1);
    EXPECT_FALSE(manager->IsProjectOnDisk());
}

TEST_F(SaveTest, FoldersNamedAfterTheProject) {
    // Only the name is set and nothing exists under /a/b, so the folders below are worked out from
    // the path's text. The data folder ends in a slash and the "Media" folder does not, which
    // matters when a file name is appended.
    Project().SetName("/a/b/Strings.vsmpproj");
    EXPECT_EQ(manager->GetProjectDataFilesDir(), "/a/b/Strings encoded/");
    EXPECT_EQ(CProjectManager::GetConsolidateDir("/a/b"), "/a/b/Media");
    // A path counts as consolidated when it lies in the "Media" folder beside the project file,
    // not merely in the project's folder.
    EXPECT_TRUE(manager->IsConsolidatePath("/a/b/Media/x.wav"));
    EXPECT_FALSE(manager->IsConsolidatePath("/a/b/x.wav"));
    EXPECT_EQ(manager->GetQuickSaveDir(), host.temp.Path().string());
}

TEST_F(SaveTest, SaveAsWithANameAsksOnlyWhileTheProjectHasNoFile) {
    // No file yet: the project takes the name and the save dialog opens in the given folder
    // (there being no default project folder).
    host.registry.SetDefaultProjectDir("");
    EXPECT_EQ(manager->SaveProjectAs(dir.Path().string(), wxString("Cello")), CProjectManager::kCancelled);
    // The name is set before the dialog opens, and cancelling the dialog does not take it back.
    EXPECT_EQ(InstrumentName(), "Cello");
    ASSERT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(dialogs.choosers[0].message, "Save As..");
    EXPECT_EQ(dialogs.choosers[0].defaultDir, dir.Path().string());
    EXPECT_EQ(dialogs.choosers[0].defaultFile, "Cello.vsmpproj");

    // With a file: written beside it under the name, replacing what is there without a question;
    // the given folder and the instrument name play no part.
    fs::create_directories(dir.Path() / "songs");
    OpenWritten(dir / "songs/Harp.vsmpproj");
    WriteFileBytes(dir / "songs/Viola.vsmpproj", "another project");
    // The first half recorded one chooser; without clearing it, the check for none at the end
    // would fail.
    dialogs.choosers.clear();
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"Viola", "songs/Viola.vsmpproj"},
        {"../Out", "songs/___Out.vsmpproj"},
    };
    // The second row starts from songs/Viola.vsmpproj, which the first one saved, and must stay in
    // songs: the "../" turns into three underscores instead of leading out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->SaveProjectAs("/elsewhere", wxString(c.name)), CProjectManager::kDone);
        EXPECT_EQ(manager->GetProjectName(), dir / c.written);
        EXPECT_EQ(CProjectManager::GetFileFormatVersion(dir / c.written), 54);
    }
    // Saving under a given name renames the file alone once the project has one, so the instrument
    // is still called Harp beside a file called ___Out.vsmpproj.
    EXPECT_EQ(InstrumentName(), "Harp");
    EXPECT_TRUE(dialogs.choosers.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(manager->IsProjectSaved());
}

TEST_F(SaveTest, TheMediaFolderIsTheFirstMediaFilesOrTheProjectFiles) {
    // In the first row the media folders are added in the order b, a, so a lookup that sorted the
    // paths would answer "/takes/a". The project's folder is used only when there are no media
    // files, and without either the result is empty.
    const struct {
        const char* name;
        std::vector<std::string> media;
        const char* project; // the project file, or null for none
        const char* folder;
    } cases[] = {
        {"first media folder", {"/takes/b/x.wav", "/takes/a/y.wav"}, "/p/Song.vsmpproj", "/takes/b"},
        {"no media files", {}, "/p/Song.vsmpproj", "/p"},
        {"neither", {}, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh project for each row, or the media files of the first row would still decide the
        // others.
        manager->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
        for (const std::string& path : c.media)
            AddMedia(Project(), path);
        if (c.project)
            Project().SetName(c.project);
        EXPECT_EQ(manager->Media_GetDir(), c.folder);
    }
}

TEST_F(SaveTest, TheModifyDateIsThatOfTheProjectFile) {
    EXPECT_FALSE(manager->GetProjectFileModifyDate().IsValid());
    // A file that happens to bear the name of a project that has none is not its file.
    WriteFileBytes(dir / "Instrument", "");
    // The working folder is moved to where that file lies, so that looking up the bare name
    // "Instrument" would find it; the date must stay invalid even so.
    wxSetWorkingDirectory(dir.Path().string());
    EXPECT_FALSE(manager->GetProjectFileModifyDate().IsValid());

    OpenWritten(dir / "Harp.vsmpproj");
    // A fixed date in the past cannot be mistaken for the moment the test wrote the file.
    const wxDateTime written(14, wxDateTime::Mar, 2019, 9, 30, 0);
    // Only the middle one of the three times is passed, and the check below reads it back as the
    // modify date.
    ASSERT_TRUE(Quarn::FileSystem::Fix_SetFileTimes(dir / "Harp.vsmpproj", nullptr, &written, nullptr));
    EXPECT_EQ(manager->GetProjectFileModifyDate(), written);
}

} // namespace
