/*
 * Runs whole file transfers, downloads to the simulated instrument and uploads from it, and checks
 * what reaches the other side as well as what the client reports. The fixtures fix the buffer
 * size, which decides the chunk size, so offsets and percentages can be written out exactly.
 * Faults are injected before a transfer starts, and the tests then follow the client through its
 * clean-up, its final state and the one reason it gives. Replies that come too late are counted
 * through the debug log.
 */
#include "lib/protocol/filetransfer/Messages.h"
#include "lib/protocol/filetransfer/TransferRecords.h"
#include "lib/protocol/usb/PortUSBEvent.h"
#include "tests/lib/protocol/filetransfer/ClientFixture.h"
#include "tests/support/siminstrument/MemoryStreams.h"

#include <wx/log.h>

#include <cfloat>
#include <numeric>
#include <string>

namespace FileTransferTest {
namespace {

using TestSupport::Sim::CMemoryInput;
using TestSupport::Sim::CMemoryOutput;
using TestSupport::Sim::SFault;
using TestSupport::Sim::SModel;
using Writes = std::vector<std::pair<uint32_t, uint32_t>>;

// Byte i is (7 + i) modulo 256: the data starts 7, 8, 9, and the byte at index 249 is 0 again.
// Neighbouring bytes differ, so data that is shifted by a few bytes does not compare equal.
std::vector<uint8_t> Bytes(size_t size) {
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t(7));
    return bytes;
}

// Collects what is logged at debug level while it lives: the replies the client drops.
class CDebugLog : public wxLog {
public:
    // The list of lines is declared ahead of m_previous, so it is already built when this object
    // becomes the log target and can receive text.
    CDebugLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    // The target is put back before the members go, so nothing is logged into a list that no
    // longer exists.
    ~CDebugLog() override { wxLog::SetActiveTarget(m_previous); }
    // A copy would put the old target back a second time, while the first object may still be
    // collecting.
    CDebugLog(const CDebugLog&) = delete;
    CDebugLog& operator=(const CDebugLog&) = delete;

    std::vector<wxString> dropped;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
        // Whatever is logged at debug level lands in the list, so the tests that check its size
        // also need the client to log nothing else at that level. Other levels are discarded while
        // this target is active.
        if (level == wxLOG_Debug)
            dropped.push_back(text);
    }

private:
    wxLog* m_previous;
};

// Chunks of exactly 16384 bytes: the instrument's buffer leaves that much for data.
SModel ChunksOf16K() {
    // The size is set on the model before the instrument is built from it, so it is in force when
    // the client connects.
    SModel model = TestSupport::Sim::CSimInstrument::DefaultModel();
    model.bufferSize = 16384 + 42;
    return model;
}

class TransferTest : public ClientTest {
protected:
    TransferTest() : ClientTest(ChunksOf16K()) {}
    void SetUp() override {
        ClientTest::SetUp();
        Discover();
        Open(0);
    }

    // The size is the one announced for the file and is separate from what the stream can give.
    // The stream failure case depends on this: it announces 40000 bytes and lets 20000 be read.
    FT::CFile Describe(const SFileSpec& spec, uint32_t size) {
        FT::CFile file(spec);
        file.GetMetaData().SetName("Sample");
        file.GetMetaData().SetSize(size);
        return file;
    }

    // Runs one download to its end and returns the completion call. The checks are EXPECT ones
    // because the ASSERT macros return without a value, which a function with a result cannot do.
    // Tests that have to act during the transfer call DownloadAsync() themselves.
    const SCall& Download(const SFileSpec& spec, CMemoryInput& input, uint32_t size) {
        EXPECT_EQ(m_client->DownloadAsync(Describe(spec, size), input), FT::kSuccess);
        EXPECT_TRUE(WaitFor("OnDownloadCompleted"));
        return m_recorder.Last("OnDownloadCompleted");
    }

    // Takes the name of the callback, and gives the percentages in the order they were reported.
    std::vector<double> Progress(const std::string& name) const {
        std::vector<double> percents;
        for (const SCall& call : m_recorder.calls)
            if (call.name == name)
                percents.push_back(call.value);
        return percents;
    }

    bool FileOnInstrument(const SFileSpec& spec) { return Model().File(spec) != nullptr; }

    // The chunk after the first cannot be handed to the device.
    void FailSecondChunk(int32_t native) {
        // The call is recorded before its answer is asked for, so the count is 1 during the first
        // report. The fault is set there once, after the first chunk went out and before the
        // second does. The answer stays 0, so the download is not cancelled and runs into the
        // fault.
        m_recorder.progressAnswer = [this, native](double) {
            if (m_recorder.Count("OnDownloadProgress") == 1)
                Instrument().FailNextWrite(native);
            return 0;
        };
    }

    bool WaitForState(FT::CFileTransfer::EState state) {
        return m_sim.WaitFor([&] { return m_client->GetState() == state; });
    }
    // The last file-transfer requests the instrument received, oldest first.
    std::vector<unsigned int> LastRequests(size_t count) {
        std::vector<unsigned int> ids;
        for (const auto& request : Instrument().Received())
            if (request.protocolId == kFT)
                ids.push_back(request.messageId);
        // Keeps the last count entries. The smaller of the two numbers is used so that a short
        // list stays whole: with 2 requests and a count of 3, nothing is erased. The cast makes
        // the offset signed before it is taken from the end.
        ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(std::min(count, ids.size())));
        return ids;
    }

    CDebugLog m_log;
};

// 40000 bytes make two full chunks and a rest: 40000 - 2 * 16384 = 7232.
TEST_F(TransferTest, DownloadGoesInChunksPacedByTheWrites) {
    CMemoryInput input(Bytes(40000));
    const SCall& done = Download(SFileSpec(0, 0, 2), input, 40000);

    EXPECT_EQ(done.result, FT::kSuccess);
    EXPECT_EQ(done.text, "Success");
    EXPECT_EQ(done.spec, SFileSpec(0, 0, 2));
    EXPECT_EQ(done.rate, DBL_MAX) << "not measured before 3 s";
    EXPECT_EQ(Family().writes, (Writes{{0, 16384}, {16384, 16384}, {32768, 7232}}));
    const std::vector<double> progress = Progress("OnDownloadProgress");
    ASSERT_EQ(progress.size(), 3u);
    // Progress counts the bytes sent so far: 16384 of 40000 is 40.96 percent and 32768 of 40000 is
    // 81.92.
    EXPECT_DOUBLE_EQ(progress[0], 40.96);
    EXPECT_DOUBLE_EQ(progress[1], 81.92);
    EXPECT_DOUBLE_EQ(progress[2], 100);
    ASSERT_TRUE(FileOnInstrument(SFileSpec(0, 0, 2)));
    EXPECT_EQ(Model().File(SFileSpec(0, 0, 2))->data, Bytes(40000));
    EXPECT_EQ(Model().File(SFileSpec(0, 0, 2))->name, "Sample");
    EXPECT_TRUE(m_client->IsIdle());
}

// A size of 0 still ends in a normal completion, but without a single progress call, so a caller
// cannot count on seeing 100 percent.
TEST_F(TransferTest, EmptyFileIsCreatedAndClosedWithoutWrites) {
    CMemoryInput input({});
    EXPECT_EQ(Download(SFileSpec(0, 0, 0), input, 0).result, FT::kSuccess);
    EXPECT_TRUE(Family().writes.empty());
    EXPECT_EQ(m_recorder.Count("OnDownloadProgress"), 0);
}

TEST_F(TransferTest, InstrumentChoosesAnotherLocationBeforeAnyChunk) {
    Model().AddFile(SFileSpec(0, 1, 0), "Taken", {});
    CMemoryInput input(Bytes(100));
    const SCall& done = Download(SFileSpec(0, 1, 0), input, 100);

    // Held in one local list so that both iterators below belong to the same container and can be
    // compared.
    const std::vector<std::string> names = m_recorder.Names();
    const auto change = std::find(names.begin(), names.end(), "OnDownloadFileCreateLocationChange");
    const auto progress = std::find(names.begin(), names.end(), "OnDownloadProgress");
    ASSERT_NE(change, names.end());
    EXPECT_LT(change, progress);
    // The two addresses travel in different fields: the file keeps the address asked for, slot 0,
    // and spec holds the new one, slot 1. The completion then reports the new one.
    EXPECT_EQ(m_recorder.Last("OnDownloadFileCreateLocationChange").file.GetSpec(), SFileSpec(0, 1, 0));
    EXPECT_EQ(m_recorder.Last("OnDownloadFileCreateLocationChange").spec, SFileSpec(0, 1, 1));
    EXPECT_EQ(done.spec, SFileSpec(0, 1, 1));
    EXPECT_EQ(Model().File(SFileSpec(0, 1, 1))->data, Bytes(100));
}

TEST_F(TransferTest, CancelFromProgressClosesAndDeletesThePartialFile) {
    // The first report, 40.96, goes on and the second, 81.92, cancels. That is why two writes are
    // expected and the last 7232 bytes are not sent.
    m_recorder.progressAnswer = [](double percent) { return percent > 80 ? 1 : 0; };
    CMemoryInput input(Bytes(40000));
    const SCall& done = Download(SFileSpec(0, 0, 2), input, 40000);

    EXPECT_EQ(done.result, FT::kCancelled);
    EXPECT_EQ(done.text, "Download cancelled");
    EXPECT_EQ(Family().writes.size(), 2u);
    EXPECT_EQ(Received(Wire::kReqFileClose), 1) << "answered 38: the file is incomplete";
    EXPECT_EQ(Received(Wire::kReqFileDelete), 1);
    EXPECT_FALSE(FileOnInstrument(SFileSpec(0, 0, 2)));
    EXPECT_TRUE(m_client->IsIdle());
}

// One way for a download to fail. The fault hits the given message after skip of them have passed,
// readable is how many bytes the stream gives before it fails, and text may hold {sent} where the
// number of bytes depends on timing.
struct SDownloadFailure {
    const char* name;
    unsigned int message;
    SFault fault;
    unsigned int skip;
    size_t readable;
    const char* text;
};

class DownloadFailureTest : public TransferTest, public ::testing::WithParamInterface<SDownloadFailure> {};

// Every failure closes and deletes the half-written file and reports once, with its text.
TEST_P(DownloadFailureTest, FailureCleansUpTheInstrument) {
    const SDownloadFailure& c = GetParam();
    Instrument().Inject(kFT, c.message, c.fault, c.skip);
    CMemoryInput input(Bytes(40000), c.readable);
    const SCall& done = Download(SFileSpec(0, 0, 2), input, 40000);

    EXPECT_EQ(done.result, FT::kError);
    // How far the writing got when an answer ended it depends on when that answer came: chunks
    // follow each other directly only for a moment, which a loaded machine may spend on the first.
    // It is every chunk the instrument received, all sent before the answer was heard.
    const uint32_t sent = std::accumulate(Family().writes.begin(), Family().writes.end(), 0u,
                                          [](uint32_t sum, const auto& write) { return sum + write.second; });
    // Fills in the measured number: with one chunk received the text reads "writing ended after
    // 16384 of 40000 bytes", with two it reads 32768. A text without the mark is compared as it
    // stands.
    std::string text = c.text;
    if (const size_t at = text.find("{sent}"); at != std::string::npos)
        text.replace(at, 6, std::to_string(sent));
    EXPECT_EQ(done.text.utf8_string(), text);
    EXPECT_EQ(done.spec, SFileSpec(0, 0, 2));
    EXPECT_EQ(m_recorder.Count("OnDownloadCompleted"), 1);
    // The failure is told through the completion alone; a second report through OnError would show
    // the user two messages for one cause.
    EXPECT_EQ(m_recorder.Count("OnError"), 0);
    EXPECT_EQ(Received(Wire::kReqFileClose), 1);
    EXPECT_EQ(Received(Wire::kReqFileDelete), 1);
    EXPECT_FALSE(FileOnInstrument(SFileSpec(0, 0, 2)));
    EXPECT_EQ(m_client->GetState(), FT::CFileTransfer::kFailed);
}

// WriteError skips one chunk and so refuses the second. StreamFails skips 99, more than the three
// chunks there are, so its injected fault never acts: the stream gives 20000 bytes, enough for the
// first chunk and not for the second, which ends at 32768. EarlyAcknowledgement answers the first
// chunk with success, and the client must treat that as an error because the file is not complete.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadFailureTest,
    ::testing::Values(SDownloadFailure{"WriteError", Wire::kReqFileWrite, SFault::Result(9), 1, SIZE_MAX,
                                       "CReqFileWrite failed: File write error (9)"},
                      SDownloadFailure{"StreamFails", Wire::kReqFileWrite, SFault::NoReply(), 99, 20000,
                                       "Read from stream failed"},
                      SDownloadFailure{"EarlyAcknowledgement", Wire::kReqFileWrite, SFault::Result(0), 0,
                                       SIZE_MAX,
                                       "CReqFileWrite failed: writing ended after {sent} of 40000 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferTest, FailedCreateReportsItsText) {
    Instrument().Inject(kFT, Wire::kReqFileCreate, SFault::Result(25));
    CMemoryInput input(Bytes(10));
    const SCall& done = Download(SFileSpec(0, 0, 2), input, 10);
    EXPECT_EQ(done.text, "CReqCreateFile failed: FFSNotEnoughSpace (25)");
    // The create was refused, so there is no open file on the instrument and no close is sent.
    EXPECT_EQ(Received(Wire::kReqFileClose), 0);
}

// One way for the acknowledgement to stay away: the fault, and how many chunks pass before it
// acts. A skip of 2 hits the last of the three chunks.
struct SUnanswered {
    const char* name;
    SFault fault;
    unsigned int skip;
    size_t dropped; // acknowledgements that came after the client gave up
};

class UnansweredWritingTest : public TransferTest, public ::testing::WithParamInterface<SUnanswered> {};

// The wait for the acknowledgement after the last chunk is timed; when it runs out the
// file is closed and deleted as after a failed write, and the timeout is the one reason
// reported.
TEST_P(UnansweredWritingTest, TimeoutClosesAndDeletesTheFile) {
    const SUnanswered& c = GetParam();
    Instrument().Inject(kFT, Wire::kReqFileWrite, c.fault, c.skip);
    CMemoryInput input(Bytes(40000));
    // Download() cannot be used here, because it waits for a completion that comes only once the
    // timeout has been set off below.
    ASSERT_EQ(m_client->DownloadAsync(Describe(SFileSpec(0, 0, 2), 40000), input), FT::kSuccess);
    // Three progress calls mean that all 40000 bytes were handed over, so the client has nothing
    // left to do but wait.
    ASSERT_TRUE(WaitFor("OnDownloadProgress", 3));
    EXPECT_EQ(m_client->GetState(), FT::CFileTransfer::kDownloadWriting);
    ASSERT_TRUE(m_client->IsRunning()) << "the wait for the acknowledgement is timed";
    // Calls the timer's handler directly, so the test does not have to sit through the real
    // timeout.
    m_client->Notify();
    ASSERT_TRUE(WaitForState(FT::CFileTransfer::kFailed));

    // The message looks up the last error only if there is one.
    EXPECT_EQ(m_recorder.Count("OnError"), 0)
        << (m_recorder.Count("OnError") ? m_recorder.Last("OnError").text : "");
    ASSERT_EQ(m_recorder.Count("OnDownloadCompleted"), 1);
    EXPECT_EQ(m_recorder.Last("OnDownloadCompleted").result, FT::kError);
    EXPECT_EQ(m_recorder.Last("OnDownloadCompleted").text, "Timeout: No reply from synth");
    // The order counts: the file is closed before it is deleted, and no write follows the timeout.
    EXPECT_EQ(LastRequests(3),
              (std::vector<unsigned int>{Wire::kReqFileWrite, Wire::kReqFileClose, Wire::kReqFileDelete}));
    EXPECT_FALSE(FileOnInstrument(SFileSpec(0, 0, 2)));
    EXPECT_EQ(m_log.dropped.size(), c.dropped);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnansweredWritingTest,
                         ::testing::Values(SUnanswered{"LastChunkSwallowed", SFault::NoReply(), 2, 0},
                                           SUnanswered{"AcknowledgementLost", SFault::ReplyLost(), 0, 0},
                                           SUnanswered{"AcknowledgementLate", SFault::LateReply(), 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Close and delete each wait for their own reply: a close that is never answered still
// leads to the delete, and replies that come after their wait are dropped.
TEST_F(TransferTest, EachCleanUpStepHasItsOwnWait) {
    // Skipping two chunks leaves just the last without an answer, so the clean-up starts from a
    // timeout. The close and the delete are carried out by the instrument but answered late.
    Instrument().Inject(kFT, Wire::kReqFileWrite, SFault::NoReply(), 2);
    Instrument().Inject(kFT, Wire::kReqFileClose, SFault::LateReply());
    Instrument().Inject(kFT, Wire::kReqFileDelete, SFault::LateReply());
    CMemoryInput input(Bytes(40000));
    ASSERT_EQ(m_client->DownloadAsync(Describe(SFileSpec(0, 0, 2), 40000), input), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnDownloadProgress", 3));

    // Each call lets one wait run out and moves the client one step: from writing to the close,
    // from the close to the delete, and from the delete to kFailed.
    m_client->Notify();
    ASSERT_EQ(m_client->GetState(), FT::CFileTransfer::kDownloadFailedCloseSent);
    m_client->Notify();
    ASSERT_EQ(m_client->GetState(), FT::CFileTransfer::kDownloadFailedDeleteSent);
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_log.dropped.size() == 1; })) << "the close's late answer";
    EXPECT_FALSE(FileOnInstrument(SFileSpec(0, 0, 2)));
    m_client->Notify();
    EXPECT_EQ(m_client->GetState(), FT::CFileTransfer::kFailed);
    // Two more waits ran out during the clean-up, yet the reason reported is still the one that
    // started it.
    EXPECT_EQ(m_recorder.Last("OnDownloadCompleted").text, "Timeout: No reply from synth");

    // The delete's answer comes in ahead of the next request's.
    m_client->Reset();
    Discover();
    // The first dropped reply was the close's and the second is the delete's. Neither may be taken
    // for the answer to the partition list, which Discover() has just received properly.
    EXPECT_EQ(m_log.dropped.size(), 2u);
    EXPECT_EQ(m_recorder.Count("OnError"), 0);
    EXPECT_EQ(m_recorder.Count("OnDownloadCompleted"), 1);
}

// The failure comes from the port and not from a reply, but the clean-up is the same: the later
// requests get through because just one write is made to fail.
TEST_F(TransferTest, PortErrorWhileWritingTakesTheFailurePath) {
    FailSecondChunk(Quarn::USB::kNativePipeStalled);
    CMemoryInput input(Bytes(40000));
    const SCall& done = Download(SFileSpec(0, 0, 2), input, 40000);

    EXPECT_EQ(done.result, FT::kError);
    EXPECT_FALSE(done.text.empty());
    EXPECT_EQ(m_recorder.Count("OnDownloadCompleted"), 1);
    // The second chunk failed on its way out, so the instrument has seen the first one alone.
    EXPECT_EQ(Family().writes.size(), 1u);
    EXPECT_EQ(Received(Wire::kReqFileDelete), 1);
    EXPECT_FALSE(FileOnInstrument(SFileSpec(0, 0, 2)));
}

// The instrument refuses the first chunk, but its answer is still on its way when the next
// chunk cannot be written (the cable was pulled): the answer comes after the client took
// its failure path, and the user reads the one reason.
TEST_F(TransferTest, AcknowledgementAfterAPortErrorIsDroppedQuietly) {
    // The refusal applies to the first chunk and its reply is held back, so two causes of failure
    // are under way at once. The port error is noticed first and has to be the one reported.
    Instrument().Inject(kFT, Wire::kReqFileWrite, SFault::Result(9).Late());
    FailSecondChunk(Quarn::USB::kNativeNoDevice);
    CMemoryInput input(Bytes(40000));
    ASSERT_EQ(m_client->DownloadAsync(Describe(SFileSpec(0, 0, 2), 40000), input), FT::kSuccess);
    ASSERT_TRUE(WaitForState(FT::CFileTransfer::kFailed));

    EXPECT_EQ(m_recorder.Count("OnError"), 0)
        << (m_recorder.Count("OnError") ? m_recorder.Last("OnError").text : "");
    ASSERT_EQ(m_recorder.Count("OnDownloadCompleted"), 1);
    const SCall& done = m_recorder.Last("OnDownloadCompleted");
    EXPECT_EQ(done.text, "Bulk pipe write failed: kIOReturnNoDevice - no such device") << "the one reason";
    // Comparing the whole list also shows that exactly one line was logged. The text contains the
    // number of the client's state, so renumbering the states changes it.
    EXPECT_EQ(m_log.dropped, std::vector<wxString>{"Late reply dropped: CAckFileWrite (m_state == 26)"});
    EXPECT_EQ(Received(Wire::kReqFileDelete), 1);
    EXPECT_FALSE(FileOnInstrument(SFileSpec(0, 0, 2)));
}

// Pulling the device at the second chunk ends the transfer without a completion call. Code that
// waits for a download therefore has to treat OnDeviceDisconnect as an end too.
TEST_F(TransferTest, UnplugMidTransferEndsInDisconnection) {
    Instrument().Inject(kFT, Wire::kReqFileWrite, SFault::Unplug(), 1);
    CMemoryInput input(Bytes(40000));
    ASSERT_EQ(m_client->DownloadAsync(Describe(SFileSpec(0, 0, 2), 40000), input), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnDeviceDisconnect"));
    EXPECT_FALSE(m_client->IsConnected());
    EXPECT_EQ(m_recorder.Count("OnDownloadCompleted"), 0);
}

// Offers one file of 300 bytes for upload, on a port whose buffer is small enough that the file
// takes several reads.
class UploadTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The alignment and the checksum flag are set before Discover(), so they are in place when
        // the client reads the partitions.
        Model().partitions[0].info.writeAlign = 128;
        Model().partitions[0].info.crcValid = true;
        auto& file = Model().AddFile(SFileSpec(0, 1, 4), "Loop", Bytes(300));
        file.crc = 0xABCD;
        Discover();
        Open(0);
    }

    // Buffer 256: 214 bytes for data, 128 with the alignment.
    UploadTest() : ClientTest(Small()) {}
    // Static because it is called to build the argument for the base class, before this object's
    // own members exist.
    static SModel Small() {
        SModel model = TestSupport::Sim::CSimInstrument::DefaultModel();
        model.bufferSize = 256;
        return model;
    }

    // Runs one upload to its end and returns the completion call. The client gets pointers to the
    // record and to the stream, so both have to live until the upload is over.
    const SCall& Upload(CMemoryOutput& output) {
        EXPECT_EQ(m_client->UploadAsync(SFileSpec(0, 1, 4), &m_file, &output), FT::kSuccess);
        EXPECT_TRUE(WaitFor("OnUploadCompleted"));
        return m_recorder.Last("OnUploadCompleted");
    }

    // Filled in by the client during the upload. As a member it outlives the call that passes its
    // address.
    FT::CFile m_file;
};

TEST_F(UploadTest, ReadsInAlignedChunksAndFillsTheRecord) {
    CMemoryOutput output;
    const SCall& done = Upload(output);
    EXPECT_EQ(done.result, FT::kSuccess);
    EXPECT_EQ(done.text, "Success");
    EXPECT_EQ(output.bytes, Bytes(300));
    // 300 bytes are read as 128, 128 and 44: the last read asks for just what is left and is not
    // rounded up to the alignment.
    EXPECT_EQ(Family().reads, (Writes{{0, 128}, {128, 128}, {256, 44}}));
    EXPECT_EQ(m_file.GetSpec(), SFileSpec(0, 1, 4));
    EXPECT_EQ(m_file.GetMetaData().GetName(), "Loop");
    EXPECT_EQ(m_file.GetMetaData().GetSize(), 300u);
    EXPECT_EQ(m_file.GetMetaData().GetCRC(), 0xABCDu);
    EXPECT_EQ(m_recorder.Count("OnUploadStarted"), 1);
    EXPECT_EQ(Received(Wire::kReqFileClose), 1);
}

// The query for the file's details is refused, so the upload ends with a completion that no start
// call came before. A caller must not depend on the two coming in pairs.
TEST_F(UploadTest, MissingFileFailsBeforeItStarts) {
    Instrument().Inject(kFT, Wire::kQryFileInfo, SFault::Result(1));
    CMemoryOutput output;
    EXPECT_EQ(Upload(output).text, "CRpyFileInfo failed: Not found (1)");
    EXPECT_EQ(m_recorder.Count("OnUploadStarted"), 0);
}

TEST_F(UploadTest, CancelClosesTheFile) {
    // Answers 1 to the first report. The empty stream below shows that progress is asked for
    // before the reply's bytes are written.
    m_recorder.progressAnswer = [](double) { return 1; };
    CMemoryOutput output;
    const SCall& done = Upload(output);
    EXPECT_EQ(done.result, FT::kCancelled);
    EXPECT_EQ(done.text, "Upload was cancelled");
    EXPECT_TRUE(output.bytes.empty()) << "the cancelling reply's data is not written";
}

// One way for an upload to fail. The room is how many bytes the stream accepts, with SIZE_MAX for
// no limit, and written is what it must hold at the end.
struct SUploadFailure {
    const char* name;
    SFault fault;
    size_t room;
    const char* text;
    size_t written; // what reached the stream
};

class UploadFailureTest : public UploadTest, public ::testing::WithParamInterface<SUploadFailure> {};

// A reply that is not the range asked for ends the upload: nothing of it reaches the stream.
TEST_P(UploadFailureTest, BadReplyOrStreamFailsTheUpload) {
    const SUploadFailure& c = GetParam();
    // One read passes before the fault, so the first 128 bytes are good and the bad reply is the
    // one for offset 128.
    Instrument().Inject(kFT, Wire::kReqFileRead, c.fault, 1);
    CMemoryOutput output(c.room);
    const SCall& done = Upload(output);
    EXPECT_EQ(done.result, FT::kError);
    EXPECT_EQ(done.text, c.text);
    EXPECT_EQ(output.bytes.size(), c.written);
    EXPECT_EQ(m_client->GetState(), FT::CFileTransfer::kFailed);
}

// The three range cases answer the read of 128 bytes at offset 128 with a wrong offset, with no
// bytes and with too many: 172 is all that is left of the file, 300 - 128. They keep just the
// first chunk, 128 bytes. StreamFull gets a correct reply, but the stream takes 200 bytes: 128
// from the first chunk and 72 from the second, so a failed stream may hold part of a chunk.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadFailureTest,
    ::testing::Values(
        SUploadFailure{"WrongOffset", SFault::ReadRange(0, 128), SIZE_MAX,
                       "CReqFileRead failed: 128 bytes at offset 0 for 128 at offset 128", 128},
        SUploadFailure{"NoBytes", SFault::ReadRange(128, 0), SIZE_MAX,
                       "CReqFileRead failed: 0 bytes at offset 128 for 128 at offset 128", 128},
        SUploadFailure{"TooMany", SFault::ReadRange(128, 172), SIZE_MAX,
                       "CReqFileRead failed: 172 bytes at offset 128 for 128 at offset 128", 128},
        SUploadFailure{"ReadError", SFault::Result(8), SIZE_MAX, "CReqFileRead failed: File read error (8)",
                       128},
        SUploadFailure{"StreamFull", SFault::ReadRange(128, 128), 200, "Unable to write to stream", 200}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace FileTransferTest
