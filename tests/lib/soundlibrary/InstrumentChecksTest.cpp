// What the sound library asks of a connected instrument (the simulated one, through the
// protocol manager): whether it holds a sound or an older version of it, the transfer of a
// cached sound, the download log's view of transfers, and the logging of dropped files.
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "tests/lib/protocolmanager/SampleModelFixture.h"
#include "tests/lib/soundlibrary/CatalogueFixtures.h"
#include "tests/lib/soundlibrary/LoggedStatus.h"
#include "tests/support/ScratchDir.h"

#include <wx/filefn.h>

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileSystem::CFileType;
using namespace Quarn::SoundLibrary;

// Warm Strings carries its version in the file name and Lead has none, so the tests can compare
// versions with the first and plain names with the second.
const std::string kInstrumentCatalogue = SoundLibraryTest::Document(R"(
<sound_libraries>
  <lib name="Strings" type="sample"><bank name="Ensembles" category="3,1">
    <instrument name="Warm Strings"><item version="2.00"><file url="https://h/s/Warm Strings 2.00.vsmp" size_kb="1"/></item></instrument>
    <instrument name="Lead"><item version="1.00"><file url="https://h/s/Lead.vsmp" size_kb="1"/></item></instrument>
  </bank></lib>
</sound_libraries>)");

const wxString kWarm = "https://h/s/Warm Strings 2.00.vsmp";
const wxString kLead = "https://h/s/Lead.vsmp";

// Gives each test a library that has read kInstrumentCatalogue from a copy on disk. Connect fills
// the simulated instrument and Cache fills the library's cache; a test combines the two, and the
// library is then asked about a catalogue URL whose file name links all three.
class InstrumentChecksTest : public ManagerSampleModelTest {
protected:
    // The toolkit is up before the fixture's temporary folder asks for the standard paths.
    static void SetUpTestSuite() {
        TestSupport::EnsureToolkit();
        ManagerSampleModelTest::SetUpTestSuite();
    }
    void SetUp() override {
        ManagerSampleModelTest::SetUp();
        // Set before the library is built, so that it does not turn to the default host. TearDown
        // puts the default back, as the setting is not a member of the fixture.
        SetCatalogueHost("127.0.0.1:1");
        TestSupport::WriteFileBytes(m_userData / "tolvane.xml", kInstrumentCatalogue);
        // A copy dated one hour ahead counts as current, so the library reads it as it stands.
        const wxDateTime later = wxDateTime::Now() + wxTimeSpan::Hour();
        Quarn::FileSystem::Fix_SetFileTimes(wxString::FromUTF8(m_userData / "tolvane.xml"), &later, &later,
                                            nullptr);
        m_config.fileCacheEnabled = true;
        m_config.cacheFolder = wxString::FromUTF8(m_userData / "cache");
        // Built last: the copy and the cache settings have to be in place when the library starts.
        m_library = std::make_unique<CSoundLibrary>(Quarn::FileSystem::CFolder(m_userData.Path().string()));
        // The catalogue gives Lead a size of 1 kB, so a size above 0 shows that it has been read.
        // Without this wait a test could ask about sounds the library does not know yet.
        ASSERT_TRUE(
            TestSupport::WaitWithoutEvents([&] { return m_library->GetFileSizeFromLibrary(kLead) > 0; }));
    }
    void TearDown() override {
        // The library goes before the host is restored and while the manager whose plain pointer
        // Connect gave it still exists.
        m_library.reset();
        SetCatalogueHost(kDefaultCatalogueHost);
    }

    // The instrument holds the named sounds in the sample library's first bank.
    void Connect(const std::vector<std::string>& held) {
        SModel model = SampleModel();
        // Locations count from 1: of two names, the first lands at {0, 0, 1} and the second at {0,
        // 0, 2}.
        uint32_t location = 1;
        for (const std::string& name : held)
            model.AddFile({0, 0, location++}, name, {1, 2, 3});
        ConnectSampleModel(model);
        m_library->SetProtocolManager(m_manager.get());
    }
    // A sound file in the cache's data folder under the URL's file name.
    wxString Cache(const wxString& name) {
        const wxString path = m_library->GetCacheDir() + name;
        // The name in the metadata is the file name without its extension, "Lead" for "Lead.vsmp",
        // which is the form the instrument's names have in Connect.
        Quarn::FileStream::CMetaData meta(kNone, kNone, name.BeforeLast('.'), kNone, kNone,
                                          CFileType::s_kVSMP, wxDateTime(1, wxDateTime::Jun, 2021), 200, 0);
        Quarn::FileStream::DODIFileOutputStream out(path, meta,
                                                    Quarn::FileStream::DODIFileOutputStream::EVersion_1);
        EXPECT_EQ(out.Write("payload", 7), 7u);
        EXPECT_TRUE(out.Close());
        return path;
    }
    SoundTaskStatus Status(const wxString& url) { return SoundLibraryTest::LoggedStatus(*m_library, url); }

    // Declared before m_library and so destroyed after it: the folder outlives the library that
    // works in it.
    TestSupport::CScratchDir m_userData;
    std::unique_ptr<CSoundLibrary> m_library;
};

TEST_F(InstrumentChecksTest, TellsWhatTheInstrumentHolds) {
    Connect({"Warm Strings 1.02", "lead"});
    // The folder ends with a slash, which Cache relies on when it appends the file name directly.
    EXPECT_EQ(m_library->GetCacheDir(), wxString::FromUTF8(m_userData / "cache/Data/"));
    // The catalogue offers 2.00 and the instrument holds 1.02: the exact sound is missing, but an
    // older version of it is there.
    EXPECT_FALSE(m_library->FileExistsOnKeyboard(kWarm));
    EXPECT_TRUE(m_library->FileOlderVersionExistsOnKeyboard(kWarm));
    // The names differ in case only.
    EXPECT_EQ(m_library->GetFileOnKeyboard(kLead), nullptr);
    EXPECT_FALSE(m_library->FileOlderVersionExistsOnKeyboard(kLead));
}

TEST_F(InstrumentChecksTest, AVersionAsNewOrNewerIsNotOlder) {
    Connect({"Warm Strings 2.00", "Lead"});
    // Asserted, not just expected, because the next line dereferences the pointer.
    ASSERT_NE(m_library->GetFileOnKeyboard(kWarm), nullptr);
    EXPECT_EQ(m_library->GetFileOnKeyboard(kWarm)->GetMetaData().GetName(), "Warm Strings 2.00");
    EXPECT_TRUE(m_library->FileExistsOnKeyboard(kLead));
    EXPECT_FALSE(m_library->FileOlderVersionExistsOnKeyboard(kWarm));
}

TEST_F(InstrumentChecksTest, ACachedSoundIsTransferredToItsPartition) {
    Connect({});
    // With nothing in the cache the request is refused, and it leaves no record in the log either.
    EXPECT_FALSE(m_library->RequestTransferToKeyboard(kLead, Dufa::Protocol::FileTransfer::SFileSpec()));
    EXPECT_EQ(Status(kLead), static_cast<SoundTaskStatus>(-1));

    Cache("Lead.vsmp");
    ASSERT_TRUE(m_library->FileExistsInCache(kLead));
    EXPECT_TRUE(m_library->RequestTransferToKeyboard(kLead, Dufa::Protocol::FileTransfer::SFileSpec()));
    // The request returns before the transfer has ended, so the instrument and the log are checked
    // only after this message.
    ASSERT_TRUE(WaitFor("ready 0"));
    EXPECT_NE(m_library->GetFileOnKeyboard(kLead), nullptr);
    EXPECT_EQ(Status(kLead), kSoundTaskTransferComplete);
}

TEST_F(InstrumentChecksTest, DroppedFilesAreLoggedWithThePartitionThatTakesThem) {
    Connect({});
    const wxString sound = Write("Dropped Pad.vsmp", CFileType::s_kVSMP);
    // Both files are written with the same CFileType and differ in extension, so it is the file
    // name that decides the partition.
    const wxString odd = Write("Odd.xyz", CFileType::s_kVSMP);
    m_library->AddDroppedFilesToDownloadLog(Files({sound, odd}));
    std::vector<SoundTaskData> log;
    m_library->GetDownloadLog(log);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].url, kDroppedFileUrlPrefix + "Dropped Pad.vsmp");
    EXPECT_TRUE(log[0].url.Contains("/dropped/"));
    EXPECT_EQ(log[0].name, "Dropped Pad");
    EXPECT_EQ(log[0].type, "Samp Lib");
    EXPECT_EQ(log[0].bank, "");
    EXPECT_EQ(log[1].name, "Odd");
    EXPECT_EQ(log[1].type, "");
    EXPECT_EQ(log[1].bank, "");
    EXPECT_EQ(CSoundLibrary::GetPartitionFromFileName(m_manager.get(), "Another.xyz"),
              CSoundLibrary::kNoPartition);

    EXPECT_EQ(m_library->AddBundleFilesToDownloadLog(), 0);
    // A substitution needs the cached file just as a transfer does: the same call is refused here
    // and accepted once Lead.vsmp is cached, although Connect placed no sound at that location.
    EXPECT_FALSE(m_library->RequestSubstituteFileOnKeyboard({0, 0, 1}, kLead));
    Cache("Lead.vsmp");
    EXPECT_TRUE(m_library->RequestSubstituteFileOnKeyboard({0, 0, 1}, kLead));
}

} // namespace
