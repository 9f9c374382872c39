// The local file cache through the protocol manager against the simulated instrument: a
// downloaded sample enters the cache, its upload is then copied out of the cache instead of
// read from the instrument, a corrupt cached file is dropped, and the cache settings.
#include "lib/filemanager/LocalFile.h"
#include "lib/foundation/filestream/VeskFileInput.h"
#include "tests/lib/protocolmanager/SampleModelFixture.h"

#include <wx/filename.h>

#include <fstream>

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::CLocalFile;
using Quarn::FileManager::ICommand;
using Quarn::FileManager::SFileSpec;

class ManagerFileCacheTest : public ManagerSampleModelTest {
protected:
    void SetUp() override {
        ManagerSampleModelTest::SetUp();
        m_config.fileCacheEnabled = true;
        m_config.cacheFolder = m_temp.GetDir() + "/cache";
    }

    // The sample library reports checksums.
    void ConnectCaching() {
        SModel model = SampleModel();
        model.partitions[0].info.crcValid = true;
        ConnectSampleModel(model);
    }

    // Downloads the file into the sample library; the instrument then reports the file's own
    // checksum for it, as a real one does. Answers where the file went.
    SFileSpec Download(const wxString& path) {
        EXPECT_EQ(m_manager->DownloadAsyncEx({{0, kNone, kNone}}, Files({path}), ICommand::kReplaceNever),
                  ICommand::kSuccess);
        EXPECT_TRUE(WaitForNext("ready 0"));
        SFileSpec where;
        for (const auto& file : *m_manager->GetPartitionConst(0))
            where = file.GetSpec();
        m_sim->Instrument().Model().File(where)->crc = CLocalFile::S_GetPtr(path)->GetMetaData().GetCRC();
        EXPECT_EQ(m_manager->GetPartitionStateAndFileListAsync(0), ICommand::kSuccess);
        EXPECT_TRUE(WaitForNext("ready 0"));
        return where;
    }

    // Uploads the file at the address into a folder of its own; answers how many blocks the
    // instrument was asked to send.
    size_t Upload(const SFileSpec& spec, const wxString& folder) {
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const auto reads = [&] {
            return std::count_if(m_sim->Instrument().Received().begin(), m_sim->Instrument().Received().end(),
                                 [](const auto& received) {
                                     return received.messageId == Dufa::Protocol::FileTransfer::kReqFileRead;
                                 });
        };
        const auto before = reads();
        EXPECT_EQ(m_manager->UploadAsync({spec}, ICommand::kFolderFlat, Quarn::FileSystem::CFolder(folder)),
                  ICommand::kSuccess);
        EXPECT_TRUE(WaitForNext("ready 0"));
        return static_cast<size_t>(reads() - before);
    }

    wxString Cached(const wxString& name) const {
        return m_manager->GetFileCache().GetDataFolder().GetFullPath() + "/" + name;
    }
};

TEST_F(ManagerFileCacheTest, ADownloadedSampleIsUploadedAgainFromTheCache) {
    ConnectCaching();
    const wxString path = Write("Lead.vsmp", Quarn::FileSystem::CFileType::s_kVSMP);
    const SFileSpec where = Download(path);
    ASSERT_TRUE(wxFileExists(Cached("Lead.vsmp")));

    const wxString folder = m_temp.GetDir() + "/up";
    EXPECT_EQ(Upload(where, folder), 0u);
    const auto& events = m_app.listener.events;
    EXPECT_NE(std::find(events.begin(), events.end(), "started 0 4 Found Lead in cache..."), events.end())
        << testing::PrintToString(events);
    const auto uploaded = CLocalFile::S_GetPtr(folder + "/Lead.vsmp");
    ASSERT_TRUE(uploaded->DoesExist());
    EXPECT_EQ(uploaded->GetMetaData().GetBank(), where.bank);
    EXPECT_EQ(uploaded->GetMetaData().GetEntry(), where.location);
    EXPECT_EQ(CLocalFile::S_GetPtr(Cached("Lead.vsmp"))->GetMetaData().GetEntry(), kNone);
}

TEST_F(ManagerFileCacheTest, ACorruptCachedFileIsDroppedAndTheInstrumentSendsTheFile) {
    ConnectCaching();
    const SFileSpec where = Download(Write("Pad.vsmp", Quarn::FileSystem::CFileType::s_kVSMP));
    ASSERT_TRUE(wxFileExists(Cached("Pad.vsmp")));
    {
        std::fstream file(Cached("Pad.vsmp").utf8_string(), std::ios::in | std::ios::out | std::ios::binary);
        // A byte of the sound itself: the file keeps the checksum it names.
        file.seekp(-3, std::ios::end);
        file.put('\x7F');
    }
    m_manager->GetFileCache().ResetFilePtr();

    EXPECT_GT(Upload(where, m_temp.GetDir() + "/up"), 0u);
    // The file the instrument sent took the corrupt one's place.
    EXPECT_EQ(m_manager->GetFileCache().IsFileVerifiedOk(CLocalFile::S_GetPtr(Cached("Pad.vsmp"))), 0);
}

TEST_F(ManagerFileCacheTest, SettingsKeepTheMaximumWithinItsRange) {
    ConnectCaching();
    Quarn::FileManager::CFileManager::SCacheInfo info;
    info.enabled = true;
    info.location = m_temp.GetDir() + "/elsewhere";
    for (const auto& [asked, kept] : {std::pair{10u, 1024u}, std::pair{200000u, 102400u}}) {
        info.maxSize = asked;
        EXPECT_FALSE(m_manager->SetCacheInfo(info));
        EXPECT_EQ(m_manager->GetConfig().cacheMaxMiB, kept) << asked;
        EXPECT_EQ(m_manager->GetFileCache().GetMaxSize(), 1024u);
        EXPECT_EQ(m_manager->GetFileCache().GetLocation().GetFullPath(), info.location);
    }
    info.maxSize = 4096;
    EXPECT_TRUE(m_manager->SetCacheInfo(info));
    Quarn::FileManager::CFileManager::SCacheInfo read;
    m_manager->GetCacheInfo(&read);
    EXPECT_EQ(read.location, info.location);
    EXPECT_TRUE(read.enabled);
    EXPECT_EQ(read.maxSize, 4096u);

    // The next connection's file manager is made with the settings.
    m_sim->Instrument().Unplug();
    ASSERT_TRUE(WaitFor("closed"));
    m_sim->Instrument().Plug();
    ASSERT_TRUE(WaitFor("ready 0"));
    EXPECT_EQ(m_madeWith.cacheMaxMiB, 4096u);
    EXPECT_EQ(m_madeWith.cacheFolder, info.location);
}

} // namespace
