#include "ManagerFixture.h"

#include "app/projectmanager/NameCheck.h"

using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

using NamingTest = ManagerTest;

TEST_F(NamingTest, ANamelessProjectTakesTheFirstFreeNumberedName) {
    host.registry.SetProjectDir(dir.Path().string());
    SetInstrumentName("");
    WriteFileBytes(dir / "Unnamed.vsmpproj", "");
    fs::create_directory(dir.Path() / "Unnamed 2"); // a folder takes the name as well
    manager->VerifyProjectName();
    EXPECT_EQ(InstrumentName(), "Unnamed 3");

    // A name is only given when there is none.
    manager->VerifyProjectName();
    EXPECT_EQ(InstrumentName(), "Unnamed 3");
}

TEST_F(NamingTest, TheFirstImportedFileNamesANewProject) {
    const struct {
        std::string path;
        const char* name;
    } cases[] = {
        {"/a/Violin C4.wav", "Violin C4"}, {host.temp / "take 1.wav", "Instrument"}, // a recording
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        manager->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
        Project().Media_Add(Project::CMediaFile(c.path, 44100));
        EXPECT_EQ(InstrumentName(), c.name);
        // Further files leave the name alone.
        Project().Media_Add(Project::CMediaFile("/a/Cello.wav", 44100));
        EXPECT_EQ(InstrumentName(), c.name);
    }
    // A name free in the quick-save folder only.
    WriteFileBytes(host.temp / "Flute.vsmpproj", "");
    manager->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
    Project().Media_Add(Project::CMediaFile("/a/Flute.aif", 44100));
    EXPECT_EQ(InstrumentName(), "Flute 2");
}

TEST_F(NamingTest, AnAutomaticNameIsCutToWhatTheDisplayShows) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a/Violin C4.wav", "Violin C4"},
        // 170 pixels in the display's normal font, 144 in its condensed one: cut to 104.
        {"/a/Steinway Grand Piano Concert Hall.wav", "Steinway Grand Piano Co"},
        // Fits only in the condensed font, which the display then uses.
        {"/a/WWWWWWWWWWWWWWWWW.wav", "WWWWWWWWWWWWWWWWW"},
    };
    for (const auto& [path, name] : cases) {
        SCOPED_TRACE(path);
        manager->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
        Project().Media_Add(Project::CMediaFile(path, 44100));
        EXPECT_EQ(InstrumentName(), name);
    }
}

// An imported file's name becomes one the name field could hold, and a cut leaves no blank at
// its end.
TEST_F(NamingTest, AnImportedNameIsOneTheInstrumentHolds) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a/Fl\xC3\xB6te \xE6\x97\xA5.wav", "Flote _"},
        // Cut to what the display shows, "Steinway Grand Piano C " ends in a blank.
        {"/a/Steinway Grand Piano C Hall.wav", "Steinway Grand Piano C"},
    };
    for (const auto& [path, name] : cases) {
        SCOPED_TRACE(name);
        manager->CreateEmptyProject(CProjectManager::kSyncCloseAndOpen);
        Project().Media_Add(Project::CMediaFile(wxString::FromUTF8(path), 44100));
        EXPECT_EQ(InstrumentName().ToStdString(), name);
    }
}

TEST_F(NamingTest, ProjectNamesAreMatchedAgainstTheFileName) {
    EXPECT_TRUE(manager->IsProjectDefaultName());
    SetInstrumentName("Strings");
    EXPECT_FALSE(manager->IsProjectDefaultName());
    Project().SetName("/p/Strings.vsmpproj");
    EXPECT_TRUE(manager->IsProjectAndSampleNameMatch());
    Project().SetName("/p/strings.vsmpproj");
    EXPECT_FALSE(manager->IsProjectAndSampleNameMatch());
}

} // namespace
