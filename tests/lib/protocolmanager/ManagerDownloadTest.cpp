// Downloads through the protocol manager against the simulated instrument: the extension
// check with its choice of another partition, and the comparison with its question.
#include "lib/foundation/filesystem/TempFolder.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/protocolmanager/ManagerFixture.h"

#include <wx/defs.h>

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::ICommand;

constexpr uint32_t kNone = 0xFFFFFFFF;

class ManagerDownloadTest : public ManagerTest {
protected:
    static void SetUpTestSuite() {
        ManagerTest::SetUpTestSuite();
        Quarn::Product::g_product.RegisterFamily(
            kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<FileManagerTest::CTestModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
    }
    void SetUp() override { ASSERT_EQ(m_temp.Create(), 0); }

    // A file of the given type in the test's folder.
    wxString Write(const wxString& name, const Quarn::FileSystem::CFileType& type) {
        const wxString path = m_temp.GetDir() + "/" + name;
        Quarn::FileStream::CMetaData meta(kNone, kNone, name.BeforeLast('.'), kNone, kNone, type,
                                          wxDateTime(1, wxDateTime::Jun, 2021), 200, 0);
        Quarn::FileStream::DODIFileOutputStream out(path, meta,
                                                    Quarn::FileStream::DODIFileOutputStream::EVersion_1);
        EXPECT_TRUE(out.IsOk());
        EXPECT_EQ(out.Write("payload", 7), 7u);
        EXPECT_TRUE(out.Close());
        return path;
    }
    CLocalFileCollection Files(const std::vector<wxString>& paths) {
        CLocalFileCollection files;
        for (const wxString& path : paths)
            files.Add(path);
        return files;
    }
    void ConnectSampleModel() {
        SModel model = Model(kOwnFamilyId);
        Start(model);
        ASSERT_TRUE(TestSupport::RunEventLoopUntil([&] {
            return m_app.Heard("ready 0") || m_app.Heard("ready 1");
        })) << testing::PrintToString(m_app.calls)
            << testing::PrintToString(m_progress.calls);
        ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
        m_app.calls.clear();
    }

    Quarn::FileSystem::CTempFolder m_temp{Quarn::FileSystem::CTempFolder::ELifeSpan_Object};
};

TEST_F(ManagerDownloadTest, AFileGoesToThePartitionThatTakesIt) {
    ConnectSampleModel();
    const auto files = Files({Write("Lead.vsmp", Quarn::FileSystem::CFileType::s_kVSMP)});
    EXPECT_EQ(m_manager->DownloadAsyncEx({{0, kNone, kNone}}, files, ICommand::kReplaceNever),
              ICommand::kSuccess);
    ASSERT_TRUE(WaitFor("ready 0"));
    EXPECT_EQ(std::vector<std::string>(m_app.calls.begin(), m_app.calls.begin() + 2),
              (std::vector<std::string>{"label0 Preparing download..", "busy"}));
    EXPECT_EQ(m_manager->GetPartitionConst(0)->GetFileCntState(), 1u);
}

TEST_F(ManagerDownloadTest, FilesTheTargetRefusesGoToAnotherPartitionThatTakesThem) {
    ConnectSampleModel();
    const auto files = Files({Write("Song.vprg", FileManagerTest::kProgramType)});
    EXPECT_EQ(m_manager->DownloadAsyncEx({{0, kNone, kNone}}, files, ICommand::kReplaceNever),
              ICommand::kSuccess);
    EXPECT_EQ(m_progress.calls, (std::vector<std::string>{"view 1 -1"}));
    ASSERT_TRUE(WaitFor("ready 0"));
    EXPECT_EQ(m_manager->GetPartitionConst(1)->GetFileCntState(), 1u);
}

TEST_F(ManagerDownloadTest, FilesNoPartitionTakesAreRefused) {
    ConnectSampleModel();
    const auto files = Files({Write("Odd.xyz", Quarn::FileSystem::CFileType::s_kVSMP)});
    EXPECT_EQ(m_manager->DownloadAsyncEx({{0, kNone, kNone}}, files, ICommand::kReplaceNever),
              ICommand::kTypeError);
    EXPECT_TRUE(m_manager->IsIdle());
    EXPECT_TRUE(m_app.calls.empty());
}

TEST_F(ManagerDownloadTest, AskingAboutFilesTheInstrumentHoldsCanCancelTheDownload) {
    ConnectSampleModel();
    const wxString held = Write("Held.vsmp", Quarn::FileSystem::CFileType::s_kVSMP);
    ASSERT_EQ(m_manager->DownloadAsyncStrict({{0, kNone, kNone}}, Files({held}), ICommand::kReplaceNever),
              ICommand::kSuccess);
    ASSERT_TRUE(WaitFor("ready 0"));
    m_app.calls.clear();
    const wxString added = Write("Added.vsmp", Quarn::FileSystem::CFileType::s_kVSMP);
    EXPECT_EQ(
        m_manager->DownloadAsyncStrict({{0, kNone, kNone}}, Files({held, added}), ICommand::kReplaceAsk),
        ICommand::kCancelled);
    ASSERT_FALSE(m_dialogs.boxes.empty());
    EXPECT_EQ(m_dialogs.boxes.back().rfind("Download: ", 0), 0u);
    EXPECT_EQ(m_dialogs.styles.back(), wxOK | wxCANCEL | wxICON_INFORMATION);
    EXPECT_TRUE(m_manager->IsIdle());
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"label0 Preparing download.."}));
}

} // namespace
