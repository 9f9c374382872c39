// Saves that meet a disk that fails as real ones do (small file systems mounted read-only or
// filled, in a mount namespace of the test's own, and folders or files standing in the way): the
// save fails with a message that names what and why, the project file stays as it was, the project
// stays unsaved and keeps every path it had, and a Save As elsewhere then keeps everything.
#include "ManagerFixture.h"

#include "app/projectmanager/SaveFailure.h"

#include "tests/support/LogRecorder.h"
#include "tests/support/OwnMounts.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

constexpr size_t kPlaceBytes = 1 << 20;

// Why the save failed and what to do, as the failure's box says it.
const char* const kFolderInTheWay =
    "a folder stands where the file should be\n\nYour changes are kept. Please rename or remove that folder, "
    "or save the project in another place with Save As, and try again.";
const char* const kFileInTheWay =
    "a file stands where a folder should be\n\nYour changes are kept. Please rename or remove that file, or "
    "save the project in another place with Save As, and try again.";
const char* const kReadOnly = "the place is read-only\n\nYour changes are kept. Please save the project in "
                              "another place with Save As, and try again.";
const char* const kFull = "the disk is full\n\nYour changes are kept. Please make room on the disk, or save "
                          "the project in another place with Save As, and try again.";

// The ways a place fails a save, beyond those of the disk itself.
enum class EMediaFailure { kNone, kMediaIsAFile, kTakeIsAFolder };

class SaveFailureTest : public ManagerTest {
protected:
    // A small file system for the row, with a project saved in it as Harp.vsmpproj, holding one
    // imported tone, open.
    struct SPlace {
        std::unique_ptr<CSmallFileSystem> disk;
        std::string file;
        std::string before; // the project file's bytes
    };
    void OpenSavedIn(const std::string& name, SPlace& place) {
        place.disk = std::make_unique<CSmallFileSystem>(dir.Path() / name, kPlaceBytes);
        ASSERT_TRUE(place.disk->IsMounted());
        fs::create_directories(dir.Path() / "audio");
        const std::string tone = WriteAudio(dir.Path() / "audio/tone.wav");
        place.file = WriteProjectFile((place.disk->Folder() / "Harp.vsmpproj").string(), {tone});
        place.before = ReadFileBytes(place.file);
        ASSERT_EQ(manager->OpenProjectFile(place.file), CProjectManager::kDone);
    }

    // The global tune: an edit of the project.
    void Tune(double cents) {
        Project().Set(Project::EParamGlobal::m_detune,
                      SValue(Project().Get(Project::EParamGlobal::m_detune).GetType(), cents));
    }

    // The one box of the failed save, under its caption.
    void ExpectFailureBox(const wxString& message) {
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, "Save project");
        EXPECT_EQ(dialogs.boxes[0].style, wxOK | wxICON_ERROR);
        EXPECT_EQ(dialogs.boxes[0].message, message);
    }

    // The files below the scratch folder that the save may have written, by path, with their bytes.
    std::map<std::string, std::string> ProjectFiles() {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
            if (entry.is_regular_file() && entry.path().extension() == ".vsmpproj")
                files[entry.path().string()] = ReadFileBytes(entry.path());
        return files;
    }

    // No project file names a path into the temporary folder, which goes with the program.
    void ExpectNoFileNamesTheTemporaryFolder() {
        const std::string temporary = host.temp.Path().filename().string();
        for (const auto& [path, bytes] : ProjectFiles())
            EXPECT_EQ(bytes.find(temporary), std::string::npos) << path << " names the temporary folder";
    }

    // A save of the project fails with the message; the project stays unsaved.
    void ExpectSaveFails(const wxString& message) {
        dialogs.boxes.clear();
        EXPECT_EQ(manager->SaveProject(host.registry.GetProjectDir(), CProjectManager::kConsolidateTemp),
                  CProjectManager::kFailed);
        ExpectFailureBox(message);
        EXPECT_TRUE(manager->HasUnsavedChanges());
    }

    // Save As into a folder of its own, which keeps what the failed save could not write; its file.
    std::string SaveElsewhere(const std::string& name) {
        const fs::path folder = dir.Path() / name;
        fs::create_directories(folder);
        dialogs.files = {Chosen((folder / "Harp.vsmpproj").string())};
        EXPECT_EQ(manager->SaveProjectAs(host.registry.GetProjectDir(), CProjectManager::kConsolidateTemp),
                  CProjectManager::kDone);
        EXPECT_FALSE(manager->HasUnsavedChanges());
        return (folder / "Harp.vsmpproj").string();
    }
};

TEST_F(SaveFailureTest, AProjectFileThatCannotBeWrittenIsLeftAsItWasAndTheEditIsSavedElsewhere) {
    if (RanInOwnMountNamespace())
        return;
    const struct {
        const char* name;
        EDiskFailure failure;
        const char* error;
        const char* why;
    } cases[] = {
        {"a folder where the file is", EDiskFailure::kFolderInTheWay, "Unable to open file", kFolderInTheWay},
        {"a read-only place", EDiskFailure::kReadOnly, "Unable to open file", kReadOnly},
        {"a full disk", EDiskFailure::kFull, "File write error", kFull},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPlace place;
        ASSERT_NO_FATAL_FAILURE(OpenSavedIn("place" + std::to_string(++row), place));
        Tune(7.0);
        ASSERT_TRUE(place.disk->Fail(c.failure, place.file));

        ExpectSaveFails(wxString::Format("Unable to save project: %s %s: %s", c.error, place.file, c.why));
        if (c.failure == EDiskFailure::kFolderInTheWay) {
            EXPECT_TRUE(fs::is_directory(place.file));
        } else {
            EXPECT_EQ(ReadFileBytes(place.file), place.before);
        }
        EXPECT_EQ(manager->GetProjectName(), place.file);

        EXPECT_NE(ReadFileBytes(SaveElsewhere("elsewhere" + std::to_string(row))), place.before)
            << "the edit was saved";
    }
}

TEST_F(SaveFailureTest, ATakeThatCannotBeCopiedBesideTheProjectFailsTheSaveAndStaysWhereItIs) {
    if (RanInOwnMountNamespace())
        return;
    const struct {
        const char* name;
        EMediaFailure media;
        const char* why;
    } cases[] = {
        {"\"Media\" a file", EMediaFailure::kMediaIsAFile, kFileInTheWay},
        {"a folder in the take's place", EMediaFailure::kTakeIsAFolder, kFolderInTheWay},
        {"a full disk", EMediaFailure::kNone, kFull},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPlace place;
        ASSERT_NO_FATAL_FAILURE(OpenSavedIn("place" + std::to_string(++row), place));
        // A take as the recorder leaves it in the program's temporary folder.
        const std::string takeName = "rec_" + std::to_string(row) + ".wav";
        const std::string take = WriteAudio(host.temp.Path() / takeName);
        AddMedia(Project(), take);
        const std::vector<wxString> paths = MediaPaths();
        const fs::path media = place.disk->Folder() / "Media";
        switch (c.media) {
        case EMediaFailure::kMediaIsAFile:
            WriteFileBytes(media, "not a folder");
            break;
        case EMediaFailure::kTakeIsAFolder:
            fs::create_directories(media / takeName);
            break;
        case EMediaFailure::kNone:
            ASSERT_TRUE(place.disk->Fail(EDiskFailure::kFull, place.file));
            break;
        }
        CLogRecorder log;

        ExpectSaveFails(wxString::Format("Unable to save project: Unable to copy the media file %s to %s: %s",
                                         take, (media / takeName).string(), c.why));
        EXPECT_TRUE(log.Messages().empty()) << "only the program's own message: " << log.Messages()[0];
        EXPECT_EQ(ReadFileBytes(place.file), place.before);
        EXPECT_EQ(MediaPaths(), paths);
        if (c.media == EMediaFailure::kNone) {
            EXPECT_FALSE(fs::exists(media)) << "no empty folder is left";
        }
        ExpectNoFileNamesTheTemporaryFolder();

        const fs::path elsewhere = fs::path(SaveElsewhere("elsewhere" + std::to_string(row))).parent_path();
        EXPECT_EQ(MediaPaths().back(), (elsewhere / "Media" / takeName).string());
        EXPECT_EQ(ReadFileBytes(elsewhere / "Media" / takeName), ReadFileBytes(take));
        ExpectNoFileNamesTheTemporaryFolder();
    }
}

// The take's copy into "Media" works, and then the project file cannot be written: the copy and the
// folder it made go, the take points where it did, and a Save As elsewhere copies it into a "Media" of
// its own, from which the project reopens once the failing disk is gone.
TEST_F(SaveFailureTest, AProjectFileThatFailsAfterTheTakesCopyPutsTheTakeBack) {
    if (RanInOwnMountNamespace())
        return;
    const struct {
        const char* name;
        bool full; // room for the take's copy, and not for the project file; else a folder in its place
        const char* error;
        const char* why;
    } cases[] = {
        {"room for the take, not the project file", true, "File write error", kFull},
        {"a folder where the project file is", false, "Unable to open file", kFolderInTheWay},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPlace place;
        ASSERT_NO_FATAL_FAILURE(OpenSavedIn("place" + std::to_string(++row), place));
        const std::string takeName = "rec_" + std::to_string(row) + ".wav";
        const std::string take = WriteAudio(host.temp.Path() / takeName);
        AddMedia(Project(), take);
        const std::vector<wxString> paths = MediaPaths();
        if (c.full) {
            ASSERT_TRUE(place.disk->FillLeaving(fs::file_size(take)));
        } else {
            ASSERT_TRUE(place.disk->Fail(EDiskFailure::kFolderInTheWay, place.file));
        }

        ExpectSaveFails(wxString::Format("Unable to save project: %s %s: %s", c.error, place.file, c.why));
        EXPECT_EQ(MediaPaths(), paths);
        EXPECT_FALSE(fs::exists(place.disk->Folder() / "Media")) << "the copy and its folder are gone";
        if (c.full) {
            EXPECT_EQ(ReadFileBytes(place.file), place.before);
        }
        ExpectNoFileNamesTheTemporaryFolder();

        const std::string file = SaveElsewhere("elsewhere" + std::to_string(row));
        const fs::path copy = fs::path(file).parent_path() / "Media" / takeName;
        EXPECT_EQ(MediaPaths().back(), copy.string());
        EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(take));
        ExpectNoFileNamesTheTemporaryFolder();
        EXPECT_EQ(ReadFileBytes(file).find(place.disk->Folder().filename().string()), std::string::npos)
            << "the project names the failed place";
        place.disk.reset();
        ASSERT_EQ(manager->OpenProjectFile(file), CProjectManager::kDone);
        EXPECT_EQ(MediaPaths().back(), copy.string());
    }
}

// A take whose file has gone from the temporary folder cannot be saved by any way: each save says
// which file is missing and writes nothing.
TEST_F(SaveFailureTest, ATakeGoneFromTheTemporaryFolderFailsTheSave) {
    fs::create_directories(dir.Path() / "audio");
    const std::string tone = WriteAudio(dir.Path() / "audio/tone.wav");
    const std::string file = WriteProjectFile(dir / "Harp.vsmpproj", {tone});
    const std::string before = ReadFileBytes(file);
    ASSERT_EQ(manager->OpenProjectFile(file), CProjectManager::kDone);
    const std::string take = WriteAudio(host.temp.Path() / "rec_1.wav");
    AddMedia(Project(), take);
    fs::remove(take);
    const std::vector<wxString> paths = MediaPaths();
    const wxString missing = wxString::Format(
        "Unable to save project: The media file %s is missing from the temporary folder\n\nYour changes are "
        "kept. Please put the file back, or remove its take from the project, and try again.",
        take);

    ExpectSaveFails(missing);
    fs::create_directories(dir.Path() / "elsewhere");
    dialogs.files = {Chosen(dir / "elsewhere/Harp.vsmpproj")};
    dialogs.boxes.clear();
    EXPECT_EQ(manager->SaveProjectAs(host.registry.GetProjectDir(), CProjectManager::kConsolidateTemp),
              CProjectManager::kFailed);
    ExpectFailureBox(missing);
    EXPECT_TRUE(manager->HasUnsavedChanges());
    EXPECT_EQ(ReadFileBytes(file), before);
    EXPECT_EQ(MediaPaths(), paths);
    EXPECT_EQ(ProjectFiles().size(), 1u) << "no other project file was written";
    EXPECT_FALSE(fs::exists(dir.Path() / "Media"));
    EXPECT_FALSE(fs::exists(dir.Path() / "elsewhere/Media"));
}

// Each cause's words: the system's own reason where the program has none of its own, and advice
// that says the changes are kept.
TEST_F(SaveFailureTest, EachCauseGivesItsReasonAndKeepsTheChanges) {
    const std::string file = dir / "Harp.vsmpproj";
    const std::string elsewhere =
        "Your changes are kept. Please save the project in another place with Save As, and try again";
    const struct {
        int error;
        std::string place;
        const char* reason;
        std::string advice;
    } cases[] = {
        {EACCES, file, "there is no permission to write there", elsewhere},
        {EPERM, file, "there is no permission to write there", elsewhere},
        {EROFS, file, "the place is read-only", elsewhere},
        {ENOENT, dir / "gone/Harp.vsmpproj", "the folder does not exist", elsewhere},
        {ENOENT, file, "the system reports \"No such file or directory\"", elsewhere},
        {EINVAL, file, "the system reports \"Invalid argument\"", elsewhere},
        {0, file, "", "the fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.error) + " " + c.place);
        EXPECT_EQ(SaveFailure::Reason(c.error, c.place), c.reason);
        EXPECT_EQ(SaveFailure::Advice(c.error, "the fallback"), c.advice);
    }
}

// The project folder that Save As is to make cannot be made: the program says so, once, and writes
// nothing.
TEST_F(SaveFailureTest, AProjectFolderThatCannotBeMadeFailsTheSaveAs) {
    WriteFileBytes(dir.Path() / "Harp", "not a folder");
    dialogs.files = {Chosen(dir / "Harp.vsmpproj")};
    dialogs.checks = {true};
    CLogRecorder log;
    EXPECT_EQ(manager->SaveProjectAs(host.registry.GetProjectDir(), CProjectManager::kConsolidateTemp),
              CProjectManager::kFailed);
    ExpectFailureBox(wxString::Format("Unable to save project: Unable to create the project folder %s: %s",
                                      dir / "Harp", kFileInTheWay));
    EXPECT_TRUE(log.Messages().empty()) << "only the program's own message: " << log.Messages()[0];
    EXPECT_EQ(ReadFileBytes(dir.Path() / "Harp"), "not a folder");
    EXPECT_FALSE(manager->IsProjectOnDisk());
}

} // namespace
