// A partition panel destroyed while a transfer into its partition is still reporting
// progress: the panel leaves the file manager's listeners as it goes, and the transfer's
// further reports reach only those still there.
#include "tests/lib/filemanager/RecordingListener.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/gui/PartitionFixture.h"
#include "tests/support/ScratchDir.h"

namespace {

using namespace FileManagerGuiTest;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::ICommand;

// A listener beside the panel that destroys it at the first progress report of a transfer.
class CDestroyOnProgress : public FileManagerTest::CRecordingListener {
public:
    bool OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) override {
        ++reports;
        if (panel)
            std::exchange(panel, nullptr)->Destroy();
        return CRecordingListener::OnCommandProgress(partition, command, info);
    }

    CPartitionCtrl* panel = nullptr;
    int reports = 0;
};

class PaneGoneInTransferTest : public PartitionTest {
protected:
    CLocalFileCollection Sounds(int count) {
        CLocalFileCollection files;
        for (int i = 0; i < count; ++i) {
            const std::string path = m_scratch / ("Sound" + std::to_string(i) + ".vsmp");
            FileManagerTest::WriteInstrumentFile(path, wxString::Format("Sound%d", i),
                                                 Quarn::FileSystem::CFileType::s_kVSMP, 400, 0);
            files.Add(wxString::FromUTF8(path));
        }
        return files;
    }

    TestSupport::CScratchDir m_scratch;
};

TEST_F(PaneGoneInTransferTest, APanelDestroyedWhileATransferReportsProgressHearsNoMore) {
    ASSERT_NO_FATAL_FAILURE(ShowPanel(StringsAndBrass()));
    ASSERT_NO_FATAL_FAILURE(RefreshPartition());
    CDestroyOnProgress beside;
    ASSERT_EQ(m_manager->RegisterCallback(kSampLib, &beside), ICommand::kSuccess);
    beside.panel = std::exchange(m_panel, nullptr);
    const CLocalFileCollection sounds = Sounds(4);
    m_app.calls.clear();
    ASSERT_EQ(m_manager->DownloadAsyncEx({Quarn::FileManager::SFileSpec(kSampLib, 0, 2)}, sounds,
                                         ICommand::kReplaceNever),
              ICommand::kSuccess);
    ASSERT_TRUE(WaitForReady());
    EXPECT_EQ(beside.panel, nullptr) << "destroyed at the first report";
    EXPECT_GT(beside.reports, 1) << "the transfer went on reporting after the panel had gone";
    EXPECT_EQ(SimNames().size(), 6u) << testing::PrintToString(SimNames());
}

} // namespace
