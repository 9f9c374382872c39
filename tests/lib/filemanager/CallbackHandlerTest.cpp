#include "lib/filemanager/CallbackHandler.h"
#include "lib/filemanager/Notifyer.h"
#include "tests/lib/filemanager/RecordingListener.h"

#include <gtest/gtest.h>

using namespace Quarn::FileManager;
using FileManagerTest::CRecordingListener;
using Events = std::vector<std::string>;

TEST(CallbackHandler, OneListenerOnly) {
    CCallbackHandler handler;
    CRecordingListener first, second;
    CPartition p0, p1, p2;
    EXPECT_EQ(handler.Register(p0, &first), ICommand::kSuccess);
    EXPECT_EQ(handler.Register(p1, &first), ICommand::kSuccess);
    EXPECT_EQ(handler.Register(p2, &second), ICommand::kArgumentError);
    EXPECT_EQ(handler.Register(p2, nullptr), ICommand::kArgumentError);
    EXPECT_TRUE(p0.IsRegistered() && p1.IsRegistered());
    EXPECT_FALSE(p2.IsRegistered());
    handler.NotifyState(ICallback::kStateReady, "Ready");
    EXPECT_EQ(first.events, (Events{"state 4294967294 0 Ready"}));
    EXPECT_TRUE(second.events.empty());
}

TEST(CallbackHandler, PassesEveryEventOn) {
    CCallbackHandler handler;
    CRecordingListener listener;
    CPartition partition;
    EXPECT_FALSE(handler.NotifyProgress(1, ICallback::kCmdDownload, {}));
    handler.NotifyStarted(1, ICallback::kCmdDelete, "Deleting");
    handler.NotifyFileState(1, CFile());

    handler.Register(partition, &listener);
    listener.cancel = true;
    EXPECT_TRUE(handler.NotifyProgress(1, ICallback::kCmdDownload, {}));
    handler.NotifyState(2, ICallback::kStateBusy, ICallback::kStateReady, "Busy");
    handler.NotifyStarted(1, ICallback::kCmdDelete, "Deleting");
    handler.NotifyCompleted(1, ICallback::kCmdClean, ICallback::kSuccess, "Clean completed successfully.",
                            "");
    handler.NotifyCompleted(1, ICallback::kCmdDownload, ICallback::kCancelled, SFileSpec(1, 2, 3),
                            "Download cancelled.", "/tmp/a.vsmp");
    CPartInfo info;
    info.freeBlocks = 77;
    CFilePtrList files;
    handler.NotifyPartitionInfoCompleted(1, ICallback::kSuccess, files, info, "Done", true);
    CFile file;
    file.GetMetaData().SetName("Pad");
    handler.NotifyFileState(1, file);
    EXPECT_EQ(listener.events, (Events{
                                   "progress 1 2",
                                   "state4 2 1 0",
                                   "started 1 5 Deleting",
                                   "completed 1/4294967295/4294967295 9 0 Clean completed successfully. ",
                                   "completed 1/2/3 2 1 Download cancelled. /tmp/a.vsmp",
                                   "partition 1 0 77 0 Done local",
                                   "file 1 Pad",
                               }));
}

TEST(Notifyer, RefusesBadRegistrations) {
    CNotifyer notifier;
    CRecordingListener listener;
    EXPECT_EQ(notifier.RegisterCallback(32, &listener), ICommand::kArgumentError);
    EXPECT_EQ(notifier.RegisterCallback(3, nullptr), ICommand::kArgumentError);
    EXPECT_EQ(notifier.RegisterCallback(3, &listener), ICommand::kSuccess);
    EXPECT_EQ(notifier.RegisterCallback(3, &listener), ICommand::kSuccess);
    EXPECT_EQ(notifier.GetListenerCnt(3), 2u);
    EXPECT_EQ(notifier.GetListenerCnt(31), 0u);
}

TEST(Notifyer, StatesReachEachListenerOnceWithItsFirstRow) {
    CNotifyer notifier;
    CRecordingListener both, onlyFive, other;
    notifier.RegisterCallback(2, &both);
    notifier.RegisterCallback(5, &both);
    notifier.RegisterCallback(5, &onlyFive);
    notifier.RegisterCallback(5, &onlyFive);
    notifier.RegisterCallback(7, &other);

    notifier.OnState(kAllListeners, ICallback::kStateReady, "Ready");
    notifier.OnState(5, ICallback::kStateBusy, "Busy");
    notifier.OnState(5, ICallback::kStateBusyDownload, ICallback::kStateBusy, "Busy");
    EXPECT_EQ(both.events, (Events{"state 2 0 Ready", "state 5 1 Busy", "state 2 1 Busy"}));
    EXPECT_EQ(onlyFive.events, (Events{"state 5 0 Ready", "state 5 1 Busy", "state 5 2 Busy"}));
    EXPECT_EQ(other.events, (Events{"state 7 0 Ready", "state 7 1 Busy"}));
}

TEST(Notifyer, PartitionEventsReachEveryRegistrationOfTheRow) {
    CNotifyer notifier;
    CRecordingListener twice, other;
    notifier.RegisterCallback(4, &twice);
    notifier.RegisterCallback(4, &twice);
    notifier.RegisterCallback(6, &other);
    notifier.OnCommandStarted(4, ICallback::kCmdMove, "Moving");
    notifier.OnCommandCompleted(ICallback::SCmdInfo(0, ICallback::kCmdMove, ICallback::kSuccess,
                                                    SFileSpec(4, 0, 1), "Move completed successfully.", ""));
    notifier.OnFileState(6, CFile());
    notifier.OnPartitionState(6, ICallback::kSuccess, CPartInfo(), CFilePtrList(), "", false);
    notifier.OnCommandStarted(40, ICallback::kCmdMove, "beyond the rows");
    EXPECT_EQ(twice.events, (Events{"started 4 7 Moving", "started 4 7 Moving",
                                    "completed 4/0/1 7 0 Move completed successfully. ",
                                    "completed 4/0/1 7 0 Move completed successfully. "}));
    EXPECT_EQ(other.events, (Events{"file 6 ", "partition 6 0 0 0 "}));
}

TEST(Notifyer, AnyListenerCanCancelAndAllAreAsked) {
    CNotifyer notifier;
    CRecordingListener first, second, third;
    first.cancel = second.cancel = true;
    for (CRecordingListener* listener : {&first, &second, &third})
        notifier.RegisterCallback(1, listener);
    EXPECT_TRUE(notifier.OnCommandProgress(1, ICallback::kCmdUpload, {}));
    EXPECT_EQ(first.events.size() + second.events.size() + third.events.size(), 3u);
    EXPECT_FALSE(notifier.OnCommandProgress(2, ICallback::kCmdUpload, {}));
}

TEST(Notifyer, ListenersRegisteredDuringAnEventHearItToo) {
    CNotifyer notifier;
    CRecordingListener first, late;
    first.onCompleted = [&] {
        if (notifier.GetListenerCnt(3) == 1)
            notifier.RegisterCallback(3, &late);
    };
    notifier.RegisterCallback(3, &first);
    notifier.OnCommandCompleted(
        ICallback::SCmdInfo(3, ICallback::kCmdDelete, ICallback::kSuccess, SFileSpec(3), "done", ""));
    EXPECT_EQ(late.events.size(), 1u);
}
