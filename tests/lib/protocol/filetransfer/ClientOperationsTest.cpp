/*
 * Runs the client's single requests against the simulated instrument: file operations,
 * dependencies, change notices and erasing. A test sends a request, runs the event loop until the
 * callback is recorded, then compares the callback with the instrument's model. OperationsTest
 * supplies two files in an open partition 0, and EraseTest adds deleted blocks to be erased in
 * steps. Refusals and cancellations are tables of cases that share one test body each.
 */
#include "lib/protocol/filetransfer/Messages.h"
#include "lib/protocol/filetransfer/TransferRecords.h"
#include "tests/lib/protocol/filetransfer/ClientFixture.h"
#include "tests/support/siminstrument/MemoryStreams.h"

#include <cfloat>

namespace FileTransferTest {
namespace {

using TestSupport::Sim::SFault;

class OperationsTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The files go into the model after the connection is made but before Discover() and
        // Open(). The tests rely on both addresses: slot 1 holds 10 bytes, slot 4 holds 20, and
        // both are in bank 0.
        Model().AddFile(SFileSpec(0, 0, 1), "Kick", std::vector<uint8_t>(10, 1));
        Model().AddFile(SFileSpec(0, 0, 4), "Snare", std::vector<uint8_t>(20, 2));
        Discover();
        Open(0);
    }
};

// Partition 0 is the open one, so a file in partition 1 is refused by the return value alone and
// no callback follows. A caller therefore has to look at the return value as well as at the
// callbacks.
TEST_F(OperationsTest, DeleteOfAnotherPartitionIsRefusedUntold) {
    EXPECT_EQ(m_client->DeleteAsync(SFileSpec(1, 0, 1)), FT::kPartitionError);
    EXPECT_EQ(m_recorder.Count("OnDeleteStarted"), 0);
    ASSERT_EQ(m_client->DeleteAsync(SFileSpec(0, 0, 1)), FT::kSuccess);
    // The event loop has not run since the request, so a start call found here was made from
    // inside DeleteAsync().
    EXPECT_EQ(m_recorder.Names().back(), "OnDeleteStarted") << "told before the request goes";
    ASSERT_TRUE(WaitFor("OnDeleteCompleted"));
    EXPECT_EQ(m_recorder.Last("OnDeleteCompleted").result, FT::kSuccess);
    EXPECT_EQ(Model().File(SFileSpec(0, 0, 1)), nullptr);
}

TEST_F(OperationsTest, CopyAndMoveReportTheAddressTheInstrumentChose) {
    ASSERT_EQ(m_client->CopyAsync(SFileSpec(0, 0, 1), SFileSpec(0, 1, 7)), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnCopyCompleted"));
    // The address in the callback is the one to keep. The copy gets the place it asked for, slot
    // 7, while the move below asks for slot 7 and is given slot 0.
    EXPECT_EQ(m_recorder.Last("OnCopyCompleted").spec, SFileSpec(0, 1, 7));
    EXPECT_EQ(m_recorder.Last("OnCopyCompleted").text, "Success");
    // The destination is taken: the instrument moves the file to the bank's first free place.
    ASSERT_EQ(m_client->MoveAsync(SFileSpec(0, 0, 4), SFileSpec(0, 1, 7)), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnMoveCompleted"));
    EXPECT_EQ(m_recorder.Last("OnMoveCompleted").spec, SFileSpec(0, 1, 0));
    EXPECT_EQ(Model().File(SFileSpec(0, 1, 0))->name, "Snare");
    EXPECT_EQ(Model().File(SFileSpec(0, 0, 4)), nullptr);
}

// The steps build on each other, so their order matters. After the rename and the swap, slot 1
// holds "Snare" and slot 4 holds "Kick 2"; the convert, focus and category requests then work on
// slot 4.
TEST_F(OperationsTest, RenameSwapConvertFocusAndCategory) {
    ASSERT_EQ(m_client->RenameAsync(SFileSpec(0, 0, 1), "Kick 2"), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnRenameCompleted"));
    EXPECT_EQ(m_recorder.Last("OnRenameCompleted").spec, SFileSpec(0, 0, 1));
    EXPECT_EQ(Model().File(SFileSpec(0, 0, 1))->name, "Kick 2");
    ASSERT_EQ(m_client->SwapAsync(SFileSpec(0, 0, 1), SFileSpec(0, 0, 4)), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnSwapCompleted"));
    EXPECT_EQ(Model().File(SFileSpec(0, 0, 1))->name, "Snare");
    ASSERT_EQ(m_client->ConvertAsync(SFileSpec(0, 0, 4)), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnConvertCompleted"));
    EXPECT_EQ(m_recorder.Count("OnConvertStarted"), 1);
    ASSERT_EQ(m_client->SetFocusAsync(SFileSpec(0, 0, 4)), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnSetFocusCompleted"));
    ASSERT_EQ(m_client->GetFocusAsync(0), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnGetFocusCompleted"));
    // The focus is read back through the client, so this checks the set and the get together: both
    // have to carry the same address.
    EXPECT_EQ(m_recorder.Last("OnGetFocusCompleted").spec, SFileSpec(0, 0, 4));
    ASSERT_EQ(m_client->SetCategoryAsync(SFileSpec(0, 0, 4), 12), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnSetCategoryCompleted"));
    EXPECT_EQ(Model().File(SFileSpec(0, 0, 4))->category, 12u);
    EXPECT_TRUE(m_client->IsIdle());
}

// One refused request: the message the instrument refuses, the call that sends it, the callback
// that reports the refusal and the exact text expected there. The name becomes part of the test's
// name, so it has to be unique in the table and made of letters, digits or underscores.
struct SFailureCase {
    const char* name;
    unsigned int message;
    std::function<FT::EResult(FT::CFileTransfer&)> request;
    const char* callback;
    const char* text;
};

class OperationFailureTest : public OperationsTest, public ::testing::WithParamInterface<SFailureCase> {};

// The fault is injected before the request is sent. The request itself still succeeds, because the
// refusal comes with the reply, and the client ends in kFailed instead of going idle.
TEST_P(OperationFailureTest, RefusalFailsTheClientWithItsText) {
    const SFailureCase& c = GetParam();
    Instrument().Inject(kFT, c.message, SFault::Result(12));
    ASSERT_EQ(c.request(*m_client), FT::kSuccess);
    ASSERT_TRUE(WaitFor(c.callback));
    EXPECT_EQ(m_recorder.Last(c.callback).result, FT::kError);
    EXPECT_EQ(m_recorder.Last(c.callback).text, c.text);
    EXPECT_EQ(m_client->GetState(), FT::CFileTransfer::kFailed);
}

// These stand at namespace scope so that the lambdas in the table can use them without a capture.
// They match the two files added in OperationsTest::SetUp().
const SFileSpec kKick(0, 0, 1);
const SFileSpec kSnare(0, 0, 4);

// Result 12 is used for the whole table, so the texts differ just in the request they name. The
// callback names are not uniform: the dependency case reports through OnSetDependency, and erasing
// blocks and formatting share OnEraseCompleted.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperationFailureTest,
    ::testing::Values(
        SFailureCase{"Delete", Wire::kReqFileDelete, [](auto& c) { return c.DeleteAsync(kKick); },
                     "OnDeleteCompleted", "CReqFileDelete failed: Copy error (12)"},
        SFailureCase{"Copy", Wire::kReqFileCopy, [](auto& c) { return c.CopyAsync(kKick, kSnare); },
                     "OnCopyCompleted", "CReqFileCopy failed: Copy error (12)"},
        SFailureCase{"Move", Wire::kReqFileMove, [](auto& c) { return c.MoveAsync(kKick, kSnare); },
                     "OnMoveCompleted", "CReqFileMove failed: Copy error (12)"},
        SFailureCase{"Swap", Wire::kReqFileSwap, [](auto& c) { return c.SwapAsync(kKick, kSnare); },
                     "OnSwapCompleted", "CReqFileSwap failed: Copy error (12)"},
        SFailureCase{"Rename", Wire::kReqFileRename, [](auto& c) { return c.RenameAsync(kKick, "x"); },
                     "OnRenameCompleted", "CReqFileRename failed: Copy error (12)"},
        SFailureCase{"Convert", Wire::kReqFileConvert, [](auto& c) { return c.ConvertAsync(kKick); },
                     "OnConvertCompleted", "CReqFileConvert failed: Copy error (12)"},
        SFailureCase{"SetDependency", Wire::kReqFileSetDependency,
                     [](auto& c) { return c.SetDependencyAsync(kKick, {}); }, "OnSetDependency",
                     "CReqFileSetDependency failed: Copy error (12)"},
        SFailureCase{"SetFocus", Wire::kReqFileSetFocus, [](auto& c) { return c.SetFocusAsync(kKick); },
                     "OnSetFocusCompleted", "CReqFileSetFocus failed: Copy error (12)"},
        SFailureCase{"GetFocus", Wire::kQryFileGetFocus, [](auto& c) { return c.GetFocusAsync(0); },
                     "OnGetFocusCompleted", "CQryFileGetFocus failed: Copy error (12)"},
        SFailureCase{"SetCategory", Wire::kReqFileSetCategory,
                     [](auto& c) { return c.SetCategoryAsync(kKick, 3); }, "OnSetCategoryCompleted",
                     "CReqFileSetCategory failed: Copy error (12)"},
        SFailureCase{"EraseBlocks", Wire::kReqEraseBlock, [](auto& c) { return c.EraseBlocksAsync(0, 4); },
                     "OnEraseCompleted", "CReqEraseBlock failed: Copy error (12)"},
        SFailureCase{"Format", Wire::kReqEraseAll, [](auto& c) { return c.FormatAsync(0); },
                     "OnEraseCompleted", "CReqEraseAll failed: Copy error (12)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperationsTest, DependenciesAreSetAndRead) {
    // The dependencies lie in partition 1 while the file lies in the open partition 0: the check
    // for the open partition does not extend to them.
    const std::vector<FT::SDepSpec> deps = {FT::SDepSpec(SFileSpec(1, 0, 2)),
                                            FT::SDepSpec(SFileSpec(1, 0, 3))};
    // Nine entries are refused by the return value, and the valid request right after it is
    // accepted, so the refusal leaves the client able to go on.
    EXPECT_EQ(m_client->SetDependencyAsync(kKick, std::vector<FT::SDepSpec>(9)), FT::kError)
        << "eight at most";
    ASSERT_EQ(m_client->SetDependencyAsync(kKick, deps), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnSetDependency"));
    ASSERT_EQ(m_client->GetDependencyAsync(kKick), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnGetDependency"));
    const SCall& read = m_recorder.Last("OnGetDependency");
    EXPECT_EQ(read.result, FT::kSuccess);
    EXPECT_EQ(read.spec, kKick);
    ASSERT_EQ(read.deps.size(), 2u);
    EXPECT_EQ(read.deps[1].location, 3u);
    // A failed list leaves the client idle.
    ASSERT_EQ(m_client->GetDependencyAsync(SFileSpec(0, 0, 9)), FT::kSuccess);
    // The first read already left one call in the recorder, so the wait has to be for two; a wait
    // for one would end at once with the old result.
    ASSERT_TRUE(WaitFor("OnGetDependency", 2));
    EXPECT_EQ(m_recorder.Last("OnGetDependency").result, FT::kError);
    EXPECT_EQ(m_recorder.Last("OnGetDependency").text, "Not found");
    EXPECT_TRUE(m_client->IsIdle());
}

// Uses the plain ClientTest fixture, which has connected but has neither listed the partitions nor
// opened one.
TEST_F(ClientTest, InvalidationEnableNeedsNoOpenPartitionAndNoticesPassInAnyState) {
    ASSERT_EQ(m_client->SendInvalidateEnableAsync(1, true), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnInvalidateEnableCompleted"));
    EXPECT_EQ(m_recorder.Last("OnInvalidateEnableCompleted").result, FT::kSuccess);
    EXPECT_EQ(m_recorder.Last("OnInvalidateEnableCompleted").spec.partition, 1u);
    // A refused enable leaves the client idle.
    ASSERT_EQ(m_client->SendInvalidateEnableAsync(9, true), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnInvalidateEnableCompleted", 2));
    EXPECT_EQ(m_recorder.Last("OnInvalidateEnableCompleted").result, FT::kError);
    EXPECT_TRUE(m_client->IsIdle());

    // While a request waits, the notices are passed on and change nothing.
    Instrument().Inject(kFT, Wire::kQryPartList, SFault::NoReply());
    ASSERT_EQ(m_client->GetPartitionListAsync(), FT::kSuccess);
    // The file notice is sent first, so once the bank notice is recorded the file notice can be
    // checked without a wait of its own.
    Family().NoticeFile(1, 2, 3);
    Family().NoticeBank(1, 2);
    ASSERT_TRUE(WaitFor("OnInvalidateBank"));
    EXPECT_EQ(m_recorder.Last("OnInvalidateFile").spec, SFileSpec(1, 2, 3));
    EXPECT_EQ(m_client->GetState(), FT::CFileTransfer::kPartListAsked);
    // The timer still runs, so the unanswered request keeps its timeout in spite of the notices.
    EXPECT_TRUE(m_client->IsRunning());
}

// Gives partition 0 a known amount to erase: 100 deleted blocks, taken 40 at a time, so an erase
// passes through 40 and 80 before it is done.
class EraseTest : public OperationsTest {
protected:
    void SetUp() override {
        OperationsTest::SetUp();
        Model().partitions[0].deletedBlocks = 100;
        Family().eraseStep = 40;
    }

    // Collects the percentages in the order they were reported, so a test can compare the whole
    // sequence and not just the last value.
    std::vector<double> Progress() const {
        std::vector<double> percents;
        for (const SCall& call : m_recorder.calls)
            if (call.name == "OnEraseProgress")
                percents.push_back(call.value);
        return percents;
    }
};

TEST_F(EraseTest, ErasePollsTheStatusUntilDone) {
    ASSERT_EQ(m_client->EraseBlocksAsync(0, 100), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnEraseCompleted"));

    // With 100 blocks in all, blocks and percentages are the same numbers. The end is told by
    // OnEraseCompleted and not by a progress call of 100.
    EXPECT_EQ(Progress(), (std::vector<double>{0, 40, 80}));
    // The last five calls are the start, the three progress calls and the completion, so the fifth
    // from the end must be the start; another call in between would shift it.
    EXPECT_EQ(m_recorder.calls[m_recorder.calls.size() - 5].name, "OnEraseStarted");
    const SCall& done = m_recorder.Last("OnEraseCompleted");
    EXPECT_EQ(done.result, FT::kSuccess);
    EXPECT_EQ(done.total, 100u);
    EXPECT_EQ(done.erased, 100u);
    EXPECT_EQ(done.rate, DBL_MAX);
    EXPECT_EQ(done.text, "Erase completed successfully.");
    EXPECT_EQ(Received(Wire::kQryEraseStatus), 3);
    EXPECT_EQ(Model().partitions[0].deletedBlocks, 0u);
}

// One way to erase that is cancelled: format selects FormatAsync() or EraseBlocksAsync(). Both
// take the same path, and the text tells them apart.
struct SCancelCase {
    const char* name;
    bool format;
    const char* text;
};

class EraseCancelTest : public EraseTest, public ::testing::WithParamInterface<SCancelCase> {};

TEST_P(EraseCancelTest, ProgressAnsweringOneCancels) {
    // Answering 0 goes on and 1 cancels. A report of 0 percent is let through, so the cancel comes
    // from a report made while the erase is under way.
    m_recorder.progressAnswer = [](double percent) { return percent > 0 ? 1 : 0; };
    ASSERT_EQ(GetParam().format ? m_client->FormatAsync(0) : m_client->EraseBlocksAsync(0, 100),
              FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnEraseCompleted"));
    const SCall& done = m_recorder.Last("OnEraseCompleted");
    EXPECT_EQ(done.result, FT::kCancelled);
    EXPECT_EQ(done.text, GetParam().text);
    EXPECT_EQ(Received(Wire::kReqEraseCancel), 1);
    // A cancel the user asked for is not a failure: the client is idle afterwards and can take the
    // next request.
    EXPECT_TRUE(m_client->IsIdle());
}

INSTANTIATE_TEST_SUITE_P(Cases, EraseCancelTest,
                         ::testing::Values(SCancelCase{"Format", true, "Format was cancelled."},
                                           SCancelCase{"Clean", false, "Clean was cancelled."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers a status reply that arrives while the timer for the next poll is already running. The
// client has to report the progress and leave the next query to that timer.
TEST_F(EraseTest, PollThatIsAlreadyPendingIsNeverWaitedForOnTheSpot) {
    // The instrument keeps the first status to itself, and a poll is pending when its
    // reply comes.
    Instrument().Inject(kFT, Wire::kQryEraseStatus, SFault::NoReply());
    ASSERT_EQ(m_client->FormatAsync(0), FT::kSuccess);
    ASSERT_TRUE(m_sim.WaitFor([&] { return Received(Wire::kQryEraseStatus) == 1; }));
    // Starts the poll timer by hand, which puts the client in the state under test before the
    // reply is sent.
    ASSERT_TRUE(m_client->StartTimerSecond(FT::CFileTransfer::kErasePollMs));
    // A reply made by hand: 10 of 100 done and still busy, so the client has progress to report
    // and a reason to poll again.
    Wire::CRpyEraseStatus status(&Family());
    status.result = 0;
    status.total = 100;
    status.done = 10;
    status.busy = 1;
    Instrument().Send(status);
    ASSERT_TRUE(WaitFor("OnEraseProgress"));

    // Still the one query from before: handling the reply did not send another. The next goes out
    // when the pending timer fires in the wait below.
    EXPECT_EQ(Received(Wire::kQryEraseStatus), 1) << "no query was sent after a wait on the main thread";
    ASSERT_TRUE(WaitFor("OnEraseCompleted")) << "the pending poll goes on";
    EXPECT_EQ(m_recorder.Last("OnEraseCompleted").result, FT::kSuccess);
}

} // namespace
} // namespace FileTransferTest
