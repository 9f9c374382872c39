#include "lib/protocolmanager/FTRequests.h"
#include "lib/protocolmanager/UIRequests.h"
#include "tests/lib/filemanager/RecordingListener.h"
#include "tests/lib/protocolmanager/MockCommand.h"

#include <gtest/gtest.h>

namespace {

using namespace Quarn::ProtocolManager;
using ProtocolManagerTest::CMockCommand;
using testing::_;
using testing::NiceMock;
using testing::Return;
using FileSpecs = Quarn::FileManager::ICommand::FileSpecs;
using ICommand = Quarn::FileManager::ICommand;

class QueueEntriesTest : public testing::Test {
protected:
    void SetUp() override {
        ON_CALL(m_fm, GetCommandErrorString(_)).WillByDefault([](ICommand::EResult result) {
            return wxString::Format("text %u", unsigned(result));
        });
        ON_CALL(m_fm, GetDetailedErrorString()).WillByDefault(Return(wxString("detail")));
    }

    NiceMock<CMockCommand> m_fm;
    const FileSpecs m_files{{0, 1, 2}, {0, 1, 3}};
};

TEST_F(QueueEntriesTest, ARefusedRequestFillsItsErrorRecordFromTheFileManager) {
    struct SCase {
        std::function<CFTBaseQueueEntry*()> make;
        const char* message;
        const char* title;
        bool detail;
        bool download;
    };
    CMockCommand* fm = &m_fm;
    const FileSpecs files = m_files;
    const ICommand::EResult refusal = ICommand::kNotConnected;
    ON_CALL(m_fm, GetPartitionStatesAndFileListsAsync()).WillByDefault(Return(refusal));
    ON_CALL(m_fm, GetPartitionStateAndFileListAsync(1)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, DownloadAsyncStrict(_, _, ICommand::kReplaceAlways)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, UploadAsync(files, ICommand::kFolderBankFS, _)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, UploadStreamAsync(files[0], nullptr)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, DeleteAsync(files)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, ConvertAsync(files)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, SwapAsync(files, FileSpecs{})).WillByDefault(Return(refusal));
    ON_CALL(m_fm, MoveAsync(files, FileSpecs{})).WillByDefault(Return(refusal));
    ON_CALL(m_fm, CopyAsync(files, FileSpecs{})).WillByDefault(Return(refusal));
    ON_CALL(m_fm, SetFilePropsAsync(1, files, _, _)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, EraseDeletedBlocksAsync(2)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, FormatAsync(2)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, GetDependencyAsync(files)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, SetDependencyAsync(files[0], _)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, SetFocusAsync(files[0])).WillByDefault(Return(refusal));
    ON_CALL(m_fm, GetFocusAsync(2)).WillByDefault(Return(refusal));
    ON_CALL(m_fm, DownloadBankAsync(_, 2, 3)).WillByDefault(Return(refusal));

    const SCase cases[] = {
        {[=] { return new CFTReqPartStates(fm); }, "GetPartitionStatesAndFileLists failed: %s",
         "File Listing Failed", true, false},
        {[=] { return new CFTReqPartitionState(fm, 1); }, "GetPartitionStateAndFileList failed: %s",
         "File Listing Failed", true, false},
        {[=] {
             return new CFTReqDownload(fm, {{0, 1}, 0}, Quarn::FileManager::CLocalFileCollection(),
                                       ICommand::kReplaceAlways);
         },
         "Unable to download: %s", "Download Failed", true, true},
        {[=] { return new CFTReqUpload(fm, files, ICommand::kFolderBankFS, "/tmp"); }, "Unable to upload: %s",
         "Upload Failed", true, false},
        {[=] { return new CFTReqUploadStream(fm, files[0], nullptr); }, "Unable to upload: %s",
         "Upload Failed", true, false},
        {[=] { return new CFTReqDelete(fm, files); }, "Unable to delete: %s", "Delete Failed", true, false},
        {[=] { return new CFTReqConvert(fm, files); }, "Unable to convert: %s", "Convert Failed", true,
         false},
        {[=] { return new CFTReqSwap(fm, files, {}); }, "Unable to swap: %s", "Swap Failed", true, false},
        {[=] { return new CFTReqMove(fm, files, {}); }, "Unable to move: %s", "Move Failed", true, false},
        {[=] { return new CFTReqCopy(fm, files, {}); }, "Unable to duplicate: %s", "Duplicate Failed", true,
         false},
        {[=] { return new CFTReqSetFileProps(fm, 1, files, wxArrayString(), {}); }, "Unable to rename: %s",
         "Rename Failed", true, false},
        {[=] { return new CFTReqErase(fm, 2); }, "Clean failed: %s", "Clean Failed", true, false},
        {[=] { return new CFTReqFormat(fm, 2); }, "Format failed: %s", "Format Failed", true, false},
        {[=] { return new CFTReqGetDependency(fm, files); }, "GetDependency failed: %s", "", false, false},
        {[=] { return new CFTReqSetDependency(fm, files[0], {}); }, "SetDependency failed: %s",
         "Relink Failed", true, false},
        {[=] { return new CFTReqSetFocus(fm, files[0]); }, "Unable to set focus: %s", "", false, false},
        {[=] { return new CFTReqGetFocus(fm, 2); }, "Unable to get focus: %s", "", false, false},
        {[=] { return new CFTReqDownloadBank(fm, Quarn::FileManager::CLocalFileCollection(), 2, 3); },
         "Unable to download: %s", "Download Failed", true, true},
    };
    for (const SCase& c : cases) {
        std::unique_ptr<CFTBaseQueueEntry> entry(c.make());
        EXPECT_EQ(entry->Execute(), 1) << c.message;
        EXPECT_EQ(entry->GetResult(), refusal) << c.message;
        EXPECT_EQ(entry->GetError().message, wxString::Format(c.message, "text 19"));
        EXPECT_EQ(entry->GetError().title, c.title) << c.message;
        EXPECT_EQ(entry->GetError().text, c.detail ? "detail" : "") << c.message;
        EXPECT_EQ(entry->IsDownload(), c.download) << c.message;
        EXPECT_FALSE(entry->WasSynchronous()) << c.message;
    }
}

TEST_F(QueueEntriesTest, AnAcceptedRequestWaitsWithAnEmptyErrorRecord) {
    EXPECT_CALL(m_fm, DeleteAsync(m_files)).WillOnce(Return(ICommand::kSuccess));
    CFTReqDelete entry(&m_fm, m_files);
    EXPECT_EQ(entry.Execute(), 0);
    EXPECT_EQ(entry.GetResult(), ICommand::kSuccess);
    EXPECT_TRUE(entry.GetError().message.empty());
    EXPECT_EQ(entry.GetPartition(), CFTBaseQueueEntry::kNoPartition);
    EXPECT_EQ(CFTReqDownload(&m_fm, {{3, 0}, 0}, {}, ICommand::kReplaceNever).GetPartition(), 3u);
}

TEST_F(QueueEntriesTest, TheQueuePostSucceedsWhenTheLockIsReleased) {
    EXPECT_CALL(m_fm, Queue_UnLock()).WillOnce(Return(true)).WillOnce(Return(false));
    CFTQueuePost released(&m_fm);
    EXPECT_EQ(released.Execute(), 0);
    EXPECT_EQ(released.GetResult(), ICommand::kGenericError);
    CFTQueuePost refused(&m_fm);
    EXPECT_NE(refused.Execute(), 0);
    EXPECT_EQ(refused.GetError().message, "Unable to start processing.");
    EXPECT_EQ(refused.GetError().title, "Restore Failed");
    EXPECT_EQ(refused.GetError().text, "detail");
}

// A display that refuses every request.
class CRefusingDisplay : public Quarn::UIManager::ICommand {
public:
    int32_t SendInitAsync() override { return kRefused; }
    int32_t SendBeginAsync() override { return kRefused; }
    int32_t SendEndAsync() override { return kRefused; }
    int32_t SendTextAsyncNoAck(const wxString&) override { return kRefused; }
    int32_t SendProgressAsyncNoAck(int32_t) override { return kRefused; }
    int32_t ShutdownNoAck() override { return kRefused; }
};

TEST(DisplayEntriesTest, ARefusedDisplayRequestLeavesOnlyItsMessage) {
    CRefusingDisplay display;
    struct SCase {
        std::unique_ptr<CQueueEntry> entry;
        const char* message;
        bool synchronous;
    };
    SCase cases[] = {
        {std::make_unique<CUIReqInfo>(&display), "Unable to execute UIInfo", false},
        {std::make_unique<CUIReqInfo>(nullptr), "UIManager is null", false},
        {std::make_unique<CUIReqBegin>(&display), "Unable to execute UIBegin", false},
        {std::make_unique<CUIReqEnd>(&display), "Unable to execute UIEnd", false},
        {std::make_unique<CUIReqText>(&display, "Ready"), "Unable to execute UIReqText", true},
        {std::make_unique<CUIReqProgress>(&display, 5), "Unable to execute UIReqProgress", true},
        {std::make_unique<CUIShutdownNoAck>(&display), "Unable to execute UIShutdown", true},
    };
    for (SCase& c : cases) {
        EXPECT_NE(c.entry->Execute(), 0) << c.message;
        EXPECT_EQ(c.entry->GetError().message, c.message);
        EXPECT_TRUE(c.entry->GetError().title.empty()) << c.message;
        EXPECT_TRUE(c.entry->GetError().text.empty()) << c.message;
        EXPECT_EQ(c.entry->WasSynchronous(), c.synchronous) << c.message;
    }
}

TEST(NotificationEntriesTest, EachNotificationReachesItsListenerAtOnce) {
    using Quarn::FileManager::ICallback;
    FileManagerTest::CRecordingListener listener;
    Quarn::Protocol::FileTransfer::CFilePtrList files;
    std::vector<std::unique_ptr<CFTNotifyBase>> entries;
    entries.push_back(std::make_unique<CFTNotifyState>(&listener, 2, ICallback::kStateReady,
                                                       ICallback::kStateBusy, "ready"));
    entries.push_back(std::make_unique<CFTNotifyStarted>(&listener, 2, ICallback::kCmdDelete, "Deleting..."));
    entries.push_back(
        std::make_unique<CFTNotifyProgress>(&listener, 2, ICallback::kCmdDelete, ICallback::SInfo{}));
    entries.push_back(std::make_unique<CFTNotifyCompleted>(
        &listener,
        ICallback::SCmdInfo(0, ICallback::kCmdDelete, ICallback::kSuccess, {4, 1, 2}, "done", "")));
    entries.push_back(std::make_unique<CFTNotifyPartitionState>(
        &listener, 2, ICallback::kSuccess, files, Quarn::Protocol::FileTransfer::CPartInfo(), "ok"));
    for (auto& entry : entries) {
        EXPECT_EQ(entry->Execute(), 0);
        EXPECT_TRUE(entry->WasSynchronous());
    }
    EXPECT_EQ(entries[3]->GetPartition(), 4u);
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"state4 2 0 1", "started 2 5 Deleting...", "progress 2 5",
                                        "completed 4/1/2 5 0 done ", "partition 2 0 0 0 ok"}));
}

} // namespace
