// What the protocol manager answers about the connected instrument, and the settings it passes
// on to the file manager, against the simulated instrument.
#include "lib/product/SanityCheck.h"
#include "lib/protocolmanager/Notifyer.h"
#include "tests/lib/protocolmanager/SampleModelFixture.h"

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::ICommand;
using Quarn::FileManager::SFileFitDeficit;

class ManagerQueriesTest : public ManagerSampleModelTest {
protected:
    // The cast holds because the fixture's factory makes a CFileManagerPeer for every connection.
    // The reference is fetched anew on each call, as the file manager belongs to the current
    // connection.
    FileManagerTest::CFileManagerPeer& FileManager() {
        return static_cast<FileManagerTest::CFileManagerPeer&>(*m_manager->GetFileManager());
    }
};

TEST_F(ManagerQueriesTest, PartitionNamesAndChecksComeFromTheInstrumentAndTheModel) {
    ConnectSampleModel();
    ASSERT_EQ(m_manager->GetPartitionCnt(), 2u);
    EXPECT_EQ(m_manager->GetPartitionName(0), "Samp Lib");
    EXPECT_EQ(m_manager->GetPartitionName(1), "Program");

    const Quarn::Product::CProductBase* model = Quarn::Product::Get();
    ASSERT_NE(model, nullptr);
    // A partition the model does not describe gets the empty checks of its stand-in description.
    for (const uint32_t partition : {0u, 1u, 2u}) {
        SCOPED_TRACE(partition);
        ASSERT_NE(m_manager->GetCheckList(partition), nullptr);
        // Compares addresses: the manager must hand out the model's own check list, not an equal
        // copy. Index 2 is one past the last of the two partitions.
        EXPECT_EQ(m_manager->GetCheckList(partition), &model->GetPartition(partition)->checks);
    }
    EXPECT_TRUE(m_manager->GetCheckList(0)->IsOk(*m_manager->GetPartition(0)));
    EXPECT_EQ(m_manager->GetCheckList(2)->GetCnt(), 0u);
}

TEST_F(ManagerQueriesTest, TheNotifierOfPartitionStatesLivesWithTheConnection) {
    // Start returns without running the event loop, so the null check below sees the manager
    // before its connection is up.
    Start(SampleModel());
    EXPECT_EQ(m_manager->GetNotifyer_OnPartitionState(), nullptr);
    ASSERT_TRUE(WaitFor("ready 0"));
    EXPECT_NE(m_manager->GetNotifyer_OnPartitionState(), nullptr);
    m_sim->Instrument().Unplug();
    ASSERT_TRUE(WaitFor("closed"));
    EXPECT_EQ(m_manager->GetNotifyer_OnPartitionState(), nullptr);
}

TEST_F(ManagerQueriesTest, TheFitCheckIsTheFileManagers) {
    SModel model = SampleModel();
    // Its name matches Held.vsmp below, which gives the name clash of the third case.
    model.AddFile({0, 0, 3}, "Held", {1, 2, 3});
    ConnectSampleModel(model);
    const wxString fresh = Write("Fresh.vsmp", Quarn::FileSystem::CFileType::s_kVSMP);
    const wxString held = Write("Held.vsmp", Quarn::FileSystem::CFileType::s_kVSMP);
    // Only the "no room" row expects a shortage; the other failures must report an empty deficit.
    const struct {
        const char* what;
        wxString path;
        uint32_t partition;
        uint32_t freeBlocks;
        ICommand::EResult result;
        SFileFitDeficit deficit;
    } cases[] = {
        {"room enough", fresh, 0, 100, ICommand::kSuccess, {}},
        {"no room", fresh, 0, 0, ICommand::kFileSystemFull, {0, 1, 0}},
        {"a name the instrument holds", held, 0, 100, ICommand::kFileExists, {}},
        {"no such partition", fresh, 2, 100, ICommand::kArgumentError, {}},
        {"unreadable", m_temp.GetDir() + "/missing.vsmp", 0, 100, ICommand::kLocalFileError, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes the free blocks in the manager's cached partition info, not in the simulated
        // instrument. The rest of the info is kept by copying it first. With 0 free blocks the
        // same file that fits at 100 gives kFileSystemFull.
        Quarn::FileManager::CPartition& cache = *m_manager->GetPartition(0);
        Quarn::Protocol::FileTransfer::CPartInfo info = cache.GetInfo();
        info.freeBlocks = c.freeBlocks;
        cache.SetInfo(info);
        // Starts from non-zero values so that a field the check leaves untouched shows up as 7,
        // including on the paths that fail early.
        SFileFitDeficit deficit{7, 7, 7};
        // With kReplaceNever a file of the same name is reported as kFileExists even though there
        // is room for it.
        EXPECT_EQ(m_manager->DoesFileFit(Quarn::FileManager::CLocalFile::S_GetPtr(c.path),
                                         CManager::SFileSpec(c.partition), ICommand::kReplaceNever, deficit),
                  c.result);
        EXPECT_EQ(deficit.noFreeEntry, c.deficit.noFreeEntry);
        EXPECT_EQ(deficit.missingBlocks, c.deficit.missingBlocks);
        EXPECT_EQ(deficit.missingBytes, c.deficit.missingBytes);
    }
}

TEST_F(ManagerQueriesTest, PartitionSettingsReachTheFileManager) {
    ConnectSampleModel();
    // Null stands for no reservation, so this is the starting point the next calls are measured
    // against.
    EXPECT_EQ(FileManager().DazuzezoReserved(0), nullptr);
    m_manager->Hack_EnableDazuzezoHack(0);
    EXPECT_NE(FileManager().DazuzezoReserved(0), nullptr);
    EXPECT_EQ(FileManager().DazuzezoReserved(1), nullptr);
    // Naming a partition that does not exist takes the reservation away from partition 0 again.
    m_manager->Hack_EnableDazuzezoHack(0xFFFFFFFF);
    EXPECT_EQ(FileManager().DazuzezoReserved(0), nullptr);

    // True comes first, so the second pass shows that the setting can be taken back rather than
    // just finding it unset. Partition 1 must stay unaffected in both passes.
    for (const bool dedicated : {true, false}) {
        SCOPED_TRACE(dedicated);
        m_manager->Hack_SetDedicatedBanks(0, dedicated);
        EXPECT_EQ(FileManager().HasDedicatedBanks(0), dedicated);
        EXPECT_FALSE(FileManager().HasDedicatedBanks(1));
    }
}

} // namespace
