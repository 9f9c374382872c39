// Where a download goes: the target itself when its partition takes the files, else another
// partition that takes them all, shown to the views, else nowhere.
#include "tests/lib/protocolmanager/SampleModelFixture.h"

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::ICommand;
using Quarn::FileManager::SFileSpec;
using Quarn::FileSystem::CFileType;

using ManagerDownloadSpecTest = ManagerSampleModelTest;

TEST_F(ManagerDownloadSpecTest, TheTargetTheFilesGoToAndTheViewsAreShown) {
    constexpr uint32_t kNone = ManagerSampleModelTest::kNone;
    struct SCase {
        const char* file;
        const CFileType& type;
        SFileSpec target;
        ICommand::EResult result;
        SFileSpec spec;
        std::vector<std::string> views;
    };
    const SCase cases[] = {
        {"Lead.vsmp", CFileType::s_kVSMP, {0, kNone, kNone}, ICommand::kSuccess, {0, kNone, kNone}, {}},
        {"Song.vprg", FileManagerTest::kProgramType, {1, 0, 4}, ICommand::kSuccess, {1, 0, 4}, {}},
        {"Song.vprg",
         FileManagerTest::kProgramType,
         {0, kNone, kNone},
         ICommand::kSuccess,
         {1, kNone, kNone},
         {"view 1 -1"}},
        // Another partition is looked for only when no location is given.
        {"Song.vprg", FileManagerTest::kProgramType, {0, 0, 5}, ICommand::kTypeError, {}, {}},
        {"Odd.xyz", CFileType::s_kVSMP, {0, kNone, kNone}, ICommand::kTypeError, {}, {}},
    };
    ConnectSampleModel();
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " into partition " + std::to_string(c.target.partition));
        m_progress.calls.clear();
        SFileSpec spec;
        EXPECT_EQ(m_manager->DownloadAsyncEx_GetSpec_(c.target, Files({Write(c.file, c.type)}), spec),
                  c.result);
        if (c.result == ICommand::kSuccess) {
            EXPECT_TRUE(spec == c.spec) << spec.partition << " " << spec.bank << " " << spec.location;
        }
        EXPECT_EQ(m_progress.calls, c.views);
        EXPECT_TRUE(m_manager->IsIdle());
    }
}

} // namespace
