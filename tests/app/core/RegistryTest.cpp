/*
 * Exercises CRegistry, the application's preferences, on top of a real wxFileConfig file in a
 * scratch folder. The fixture redirects the home and configuration folders first, so the default
 * paths are worked out inside the scratch folder. Tests then seed the store or call setters, and
 * compare what the getters, the store or the raw file give back. A registry works on a store it is
 * handed by reference, so the store must outlive it.
 */
#include "app/core/Registry.h"

#include "lib/foundation/filesystem/StdPaths.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Each test gets its own home, configuration folder and settings file.
class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scratch.Path() / "home");
        // The environment has to be set before the documents folder is asked for, because that
        // path follows HOME.
        wxSetEnv("HOME", (scratch / "home"));
        wxSetEnv("XDG_CONFIG_HOME", (scratch / "config"));
        documents = Quarn::FileSystem::CStdPaths::S_Get().GetFolder_Documents().GetFullPath();
        fs::create_directories(documents.ToStdString());
        // Worked out but not created, so a test that finds this folder on disk knows the registry
        // made it.
        projects = (fs::path(documents.ToStdString()) / "VeskSampleEditor3Projects").string();
    }

    // Each call parses the same settings.conf again. The empty global name and the local-file flag
    // keep any system-wide settings out, and destroying the store writes its pending changes to
    // disk.
    std::unique_ptr<wxFileConfig> OpenStore() {
        return std::make_unique<wxFileConfig>("test", "Tolvane", scratch / "settings.conf", "",
                                              wxCONFIG_USE_LOCAL_FILE);
    }

    // Declared first, so the toolkit is up before the other members are built and goes down after
    // they are destroyed.
    wxInitializer toolkit;
    TestSupport::CScratchDir scratch;
    wxString documents;
    std::string projects;
};

TEST_F(RegistryTest, EmptyStoreGivesTheDefaults) {
    auto store = OpenStore();
    CRegistry registry(*store);
    EXPECT_EQ(registry.GetWorkingDir(), documents);
    EXPECT_EQ(registry.GetDefaultProjectDir(), projects);
    EXPECT_TRUE(fs::is_directory(projects)) << "made on disk";
    EXPECT_EQ(registry.GetMediaDir(), "");
    EXPECT_EQ(registry.GetProjectDir(), "");
    EXPECT_FLOAT_EQ(registry.GetAudioLevel(), 0.8f);
    EXPECT_EQ(registry.GetRecordCountIn(), 4);
    EXPECT_FLOAT_EQ(registry.GetRecordThreshold(), -40.0f);
    EXPECT_EQ(registry.GetRecordTrig(), 0);
    EXPECT_EQ(registry.GetOutputCodec(), 0);
    EXPECT_TRUE(registry.GetToolTipEnable());
    EXPECT_TRUE(registry.GetPlayKbdEnable());
    EXPECT_FALSE(registry.GetInputMono());
    EXPECT_FALSE(registry.GetCreateProjectFolder());
}

TEST_F(RegistryTest, WrittenSettingsAreReadBack) {
    // A working folder that does not exist would be replaced by the documents folder, so this one
    // is made. The media and project folders get no such check and come back as given.
    fs::create_directories(scratch.Path() / "media");
    {
        // The block ends the registry first and then the store, in reverse order of declaration,
        // and the store's end writes the file. The values checked below thus come from disk and
        // not from memory.
        auto store = OpenStore();
        CRegistry registry(*store);
        registry.SetWorkingDir(scratch / "media");
        registry.SetMediaDir("/somewhere/audio");
        registry.SetProjectDir("/somewhere/projects");
        registry.SetToolTipEnable(false);
        registry.SetPlayKbdEnable(false);
        // The values set here differ from the defaults, 2 against 0 for instance, so a setting
        // that was lost on the way would show.
        registry.SetOutputCodec(CRegistry::EOutputCodec(2));
        registry.SetRecordTrig(CRegistry::ERecordTrig(1));
        registry.SetRecordCountIn(2);
        registry.SetRecordThreshold(-12.5f);
        registry.SetInputMono(true);
    }
    auto store = OpenStore();
    CRegistry registry(*store);
    EXPECT_EQ(registry.GetWorkingDir(), scratch / "media");
    EXPECT_EQ(registry.GetMediaDir(), "/somewhere/audio");
    EXPECT_EQ(registry.GetProjectDir(), "/somewhere/projects");
    EXPECT_FALSE(registry.GetToolTipEnable());
    EXPECT_FALSE(registry.GetPlayKbdEnable());
    EXPECT_EQ(registry.GetOutputCodec(), 2);
    EXPECT_EQ(registry.GetRecordTrig(), 1);
    EXPECT_EQ(registry.GetRecordCountIn(), 2);
    EXPECT_FLOAT_EQ(registry.GetRecordThreshold(), -12.5f);
    EXPECT_TRUE(registry.GetInputMono());
}

TEST_F(RegistryTest, FileKeepsKeysInOrderWithNumbersInTheCLocale) {
    auto store = OpenStore();
    { CRegistry registry(*store); }
    // Flushes the store to disk, as the file is read next as raw bytes.
    store.reset();
    std::string const text = TestSupport::ReadFileBytes(scratch.Path() / "settings.conf");
    size_t at = text.find("[Global]");
    ASSERT_NE(at, std::string::npos) << text;
    // Each search starts at the previous match, so a key written before its predecessor is not
    // found. The newline after 0.8 also rejects longer forms such as 0.800000, and a decimal comma
    // would not match either.
    for (const char* line :
         {"WorkingDir=", "MediaFilesDir=", "ProjectFileDir=", "AudioLevel=0.8\n", "ToolTipEnable=1",
          "PlayKbdEnable=1", "OutputCodec=0", "DefaultProjectDir=", "ConsolidateAtSave=1", "RecordTrig=0",
          "RecordCountIn=4", "RecordThreshold=-40\n", "InputMono=0", "CreateProjectFolder=0"}) {
        const size_t next = text.find(line, at);
        ASSERT_NE(next, std::string::npos) << line << " missing or out of order in\n" << text;
        at = next;
    }
}

TEST_F(RegistryTest, FixedPreferencesIgnoreTheStoreButKeepItsValues) {
    {
        auto store = OpenStore();
        // Written as text because it is compared as text further down, where a rewritten number
        // could look different.
        store->Write("/Global/AudioLevel", "0.5");
        store->Write("/Global/ConsolidateAtSave", false);
        store->Write("/Global/CreateProjectFolder", true);
        CRegistry registry(*store);
        EXPECT_FLOAT_EQ(registry.GetAudioLevel(), 0.8f);
        EXPECT_FALSE(registry.GetConsolidateAtSave());
        EXPECT_FALSE(registry.GetCreateProjectFolder());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->Read("/Global/AudioLevel", ""), "0.5") << "written back unchanged";
    // The fallback is the opposite of the expected value here and in the last check of this test,
    // so a missing key fails instead of passing by its default.
    EXPECT_TRUE(store->ReadBool("/Global/CreateProjectFolder", false));
    {
        // The setters are given 0.3 and true, yet the store ends up with 0.8 and false: a call to
        // one of them overwrites what the user had stored.
        CRegistry registry(*store);
        registry.SetAudioLevel(0.3f);
        registry.SetCreateProjectFolder(true);
        EXPECT_FLOAT_EQ(registry.GetAudioLevel(), 0.8f);
    }
    EXPECT_EQ(store->Read("/Global/AudioLevel", ""), "0.8") << "the setter stores the fixed value";
    EXPECT_FALSE(store->ReadBool("/Global/CreateProjectFolder", true));
}

TEST_F(RegistryTest, GoneFoldersAreReplaced) {
    fs::create_directories(scratch.Path() / "mine");
    auto store = OpenStore();
    store->Write("/Global/DefaultProjectDir", wxString(scratch / "mine"));
    store->Write("/Global/WorkingDir", wxString(scratch / "gone"));
    {
        CRegistry registry(*store);
        EXPECT_EQ(registry.GetDefaultProjectDir(), scratch / "mine") << "an existing folder stays";
        EXPECT_EQ(registry.GetWorkingDir(), documents);
    }
    // The same store still names this folder, so the second registry meets a path that was valid
    // for the first. fs::remove deletes a directory only when it is empty.
    fs::remove(scratch.Path() / "mine");
    CRegistry registry(*store);
    EXPECT_EQ(registry.GetDefaultProjectDir(), projects);
    EXPECT_TRUE(fs::is_directory(projects));
}

TEST_F(RegistryTest, WithoutDocumentsFolderTheCurrentFolderServes) {
    wxSetEnv("HOME", scratch / "nowhere");
    const wxString missingDocuments =
        Quarn::FileSystem::CStdPaths::S_Get().GetFolder_Documents().GetFullPath();
    // If this folder existed, the fallback to the current folder would not be reached and the
    // checks below would mean nothing.
    ASSERT_FALSE(wxDirExists(missingDocuments));
    auto store = OpenStore();
    CRegistry registry(*store);
    EXPECT_EQ(registry.GetWorkingDir(), wxGetCwd());
    EXPECT_EQ(registry.GetDefaultProjectDir(), wxGetCwd()) << "the projects folder could not be made";
}

TEST_F(RegistryTest, StoredTextsExpandEnvironmentVariables) {
    // Must exist, or the registry would fall back to the documents folder and hide whether $HOME
    // was expanded.
    fs::create_directories(scratch.Path() / "home" / "work");
    auto store = OpenStore();
    store->Write("/Global/WorkingDir", "$HOME/work");
    CRegistry registry(*store);
    EXPECT_EQ(registry.GetWorkingDir(), (scratch / "home") + "/work");
}

TEST_F(RegistryTest, UnreadableValuesKeepTheirDefaults) {
    // Each value fails in its own way: words for numbers, 99999999999 beyond a 32-bit int, a
    // number with a stray letter, a word for a switch, and then lines that are no entries at all.
    TestSupport::WriteFileBytes(scratch.Path() / "settings.conf",
                                "[Global]\nAudioLevel=loud\nRecordCountIn=four\nOutputCodec=99999999999\n"
                                "RecordThreshold=-1e999x\nToolTipEnable=maybe\n\x01\xff\xfe[[[\n=\n");
    // Has to stand before the store is opened, since parsing the broken lines is what logs the
    // complaints.
    wxLogNull quiet;
    auto store = OpenStore();
    CRegistry registry(*store);
    EXPECT_EQ(registry.GetRecordCountIn(), 4);
    EXPECT_EQ(registry.GetOutputCodec(), 0);
    EXPECT_FLOAT_EQ(registry.GetRecordThreshold(), -40.0f);
    EXPECT_TRUE(registry.GetToolTipEnable());
    EXPECT_EQ(registry.GetWorkingDir(), documents);
}

TEST_F(RegistryTest, RecentProjectsRoundTrip) {
    auto store = OpenStore();
    CRegistry registry(*store);
    wxFileHistory saved;
    saved.AddFileToHistory("/p/one.vsmpproj");
    saved.AddFileToHistory("/p/two.vsmpproj");
    registry.SaveFileHistory(&saved);
    // wxFileHistory puts the newest file first, so the second one added is stored as file1. Stored
    // names count from 1, the indexes below from 0.
    EXPECT_EQ(store->Read("/FileHistory/file1", ""), "/p/two.vsmpproj");

    wxFileHistory loaded;
    registry.LoadFileHistory(&loaded);
    ASSERT_EQ(loaded.GetCount(), 2u);
    EXPECT_EQ(loaded.GetHistoryFile(0), "/p/two.vsmpproj");
    EXPECT_EQ(loaded.GetHistoryFile(1), "/p/one.vsmpproj");
}

} // namespace
