// Downloads run against the simulated instrument: the plan, the replies that keep the
// cache in step while each file is written, and the checks before a download.
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/Throttle.h"
#include "tests/lib/filemanager/DownloadSim.h"
#include "tests/lib/filemanager/LocalFiles.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/foundation/filestream/ContainerFixtures.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/defs.h>

#include <filesystem>

using namespace FileManagerTest;
using Quarn::FileManager::CLocalFile;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::SFileFitDeficit;
using Quarn::FileManager::SFileSpec;

namespace {

using Dufa::Protocol::FileTransfer::kNone;

// Fixture for downloads that run to their end. A test writes local files with File, hands them to
// Download and waits for the ready state. It then compares three views of the outcome: the
// listener's log through Completed and Count, the manager's cache through CachedName, and the
// instrument through SimName. If the cache falls out of step, the last two differ.
class DownloadRun : public DownloadSimTest {
protected:
    void SetUp() override {
        // The model is filled before StartUp, so the cache knows Take at 0/1/7 from the start.
        // What a test changes in the model later stays unknown to the cache until a state read or
        // a listing fetches it.
        DownloadSimTest::SetUp();
        auto& samples = *Model().Partition(0);
        samples.info.blockSize = 512;
        samples.freeBlocks = 1000;
        samples.otherBlocks1 = 10;
        Model().AddFile(SFileSpec(0, 1, 7), "Take", {1, 2, 3});
        StartUp();
    }

    // A local instrument file; its name is the name it gets on the instrument.
    wxString File(const std::string& name, uint32_t bank = kNone, uint32_t entry = kNone,
                  const std::string& payload = kPayload) {
        // A name such as "a/Take.tbin" needs its folder created first. The folder is not part of
        // the instrument name, so a test can have several local files that ask for the same name.
        const std::string path = m_scratch / name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteTBIN(path, bank, entry, Quarn::FileStream::DODIFileOutputStream::EVersion_1, payload);
        return path;
    }

    CFileManager::EResult Download(const CLocalFileCollection& files,
                                   CFileManager::EReplace replace = CFileManager::kReplaceNever) {
        // The qualified call runs CFileManager's own DownloadAsyncStrict even where the test peer
        // overrides it. The destination is partition 0 with no bank chosen, and the 1 lets a file
        // go on to another bank.
        return m_fm->CFileManager::DownloadAsyncStrict({SFileSpec(0), 1}, files, replace);
    }

    // Builds the listener's log line for one finished file. The spec is the location its queue
    // entry held, which can differ from the place where the instrument stored the file.
    std::string Completed(const SFileSpec& spec, int result, const std::string& message,
                          const wxString& path) const {
        return "completed " + std::to_string(spec.partition) + "/" + std::to_string(spec.bank) + "/" +
               std::to_string(spec.location) + " 2 " + std::to_string(result) + " " + message + " " +
               path.ToStdString();
    }

    // A missing file gives "-" here and in SimName, so tests compare presence and absence in the
    // same way and never follow a null pointer.
    std::string CachedName(const SFileSpec& spec) const {
        const Quarn::FileManager::CFile* file = m_fm->GetFile(spec);
        return file ? file->GetMetaData().GetName().ToStdString() : std::string("-");
    }
    std::string SimName(const SFileSpec& spec) {
        const TestSupport::Sim::SFile* file = Model().File(spec);
        return file ? file->name : std::string("-");
    }

    // The queue reads the local files after File has returned, so their directory belongs to the
    // fixture and lasts as long as the test.
    TestSupport::CScratchDir m_scratch;
};

TEST_F(DownloadRun, ReplacedFileIsDeletedAndTheSpaceErasedBeforeTheDownloads) {
    // With no free blocks and 5 deleted ones, room can only come from an erase. The counts change
    // after StartUp, so the cache needs a fresh state read before the plan can take them into
    // account.
    auto& samples = *Model().Partition(0);
    samples.freeBlocks = 0;
    samples.deletedBlocks = 5;
    // The state read picks up the changed counts.
    size_t ready = Count("state 4294967294 0 Ready");
    ASSERT_EQ(m_fm->GetPartitionStateAndFileListAsync(0), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(ready));

    CLocalFileCollection files;
    const wxString take = File("a/Take.tbin"), fresh = File("b/New.tbin");
    files.Add(take);
    files.Add(fresh);
    // The count is taken before the download starts, so that WaitReady looks for a ready line
    // beyond those already logged. Taken afterwards, it could include the very line the test waits
    // for.
    ready = Count("state 4294967294 0 Ready");
    ASSERT_EQ(Download(files, CFileManager::kReplaceAlways), CFileManager::kSuccess);
    // Begin is on its way; the replaced file goes first, then the erase of the two blocks
    // the new files need.
    EXPECT_EQ(m_fm->QueuedTypes(),
              (std::vector<Queue::EType>{Queue::kDelete, Queue::kErase, Queue::kDownload, Queue::kDownload,
                                         Queue::kPartState, Queue::kEnd}));
    // Entry 1 is the erase in the order checked just above, and that order is what makes the
    // downcast valid.
    auto* erase = static_cast<const Queue::CErase*>(m_fm->CurrentQueueEntry(1));
    EXPECT_EQ(erase->GetBlockCnt(), 2u);
    ASSERT_TRUE(WaitReady(ready)) << m_fm->GetDetailedErrorString();

    EXPECT_EQ(Count("started 0 2 Downloading Take..."), 1u);
    EXPECT_EQ(Count("started 0 2 Downloading New..."), 1u);
    EXPECT_EQ(Count(Completed(SFileSpec(0, 1, 7), 0, "Download completed successfully.", take)), 1u);
    // New has no preferred location and gets the first free one, 0/0/0, while Take goes back to
    // the place of the file it replaced.
    EXPECT_EQ(Count(Completed(SFileSpec(0, 0, 0), 0, "Download completed successfully.", fresh)), 1u);
    EXPECT_EQ(SimName(SFileSpec(0, 1, 7)), "Take");
    // The instrument holds the payload alone, without the bank and entry that the local file
    // carries around it.
    EXPECT_EQ(Model().File(SFileSpec(0, 1, 7))->data.size(), kPayload.size());
    EXPECT_EQ(SimName(SFileSpec(0, 0, 0)), "New");
    EXPECT_EQ(CachedName(SFileSpec(0, 1, 7)), "Take");
    EXPECT_EQ(CachedName(SFileSpec(0, 0, 0)), "New");
    // The cache started at 0 free blocks, gained 2 from the erase and gave one to each of the two
    // files, which leaves 0 again.
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetFreeBlocks(), 0u);
}

TEST_F(DownloadRun, FileStoredElsewhereMovesTheQueuedDownloadThatWasToGoThere) {
    // A file the cache does not know of holds the first planned location.
    Model().AddFile(SFileSpec(0, 0, 0), "Hidden", {9});
    CLocalFileCollection files;
    const wxString first = File("First.tbin"), second = File("Second.tbin");
    files.Add(first);
    files.Add(second);
    const size_t ready = Count("state 4294967294 0 Ready");
    ASSERT_EQ(Download(files), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(ready)) << m_fm->GetDetailedErrorString();

    // The instrument put the first file at 1, where the second was planned; the second
    // went on to the next free location, and the full listing found the unknown file.
    EXPECT_EQ(Count(Completed(SFileSpec(0, 0, 0), 0, "Download completed successfully.", first)), 1u);
    // The log names the location in the queue entry. First is therefore reported at its planned
    // 0/0/0 although it landed at 1, and Second at 0/0/2, because its entry was moved before it
    // ran.
    EXPECT_EQ(Count(Completed(SFileSpec(0, 0, 2), 0, "Download completed successfully.", second)), 1u);
    // Cache and instrument must agree on all three locations, Hidden included, although no
    // download touched that file.
    for (const auto& [location, name] :
         std::vector<std::pair<uint32_t, std::string>>{{0, "Hidden"}, {1, "First"}, {2, "Second"}}) {
        EXPECT_EQ(SimName(SFileSpec(0, 0, location)), name);
        EXPECT_EQ(CachedName(SFileSpec(0, 0, location)), name);
    }
}

TEST_F(DownloadRun, LargeFileRowFollowsTheTransferAndACancelRemovesThePartialFile) {
    // Large enough to be sent in several chunks. At 512 bytes a block it takes 391 blocks, so this
    // file and the second one below, 782 blocks together, fit in the 1000 free ones.
    const std::string big(200000, 'x');
    CLocalFileCollection files;
    const wxString path = File("Big.tbin", kNone, kNone, big);
    files.Add(path);
    size_t ready = Count("state 4294967294 0 Ready");
    ASSERT_EQ(Download(files), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(ready)) << m_fm->GetDetailedErrorString();
    // The row is announced when the transfer starts and when it is complete (and perhaps
    // once a second between); every chunk's progress reaches the listener.
    EXPECT_GE(Count("file 0 Big"), 2u);
    EXPECT_GE(Count("progress 0 2"), 2u);
    EXPECT_EQ(Model().File(SFileSpec(0, 0, 0))->data.size(), big.size());

    CLocalFileCollection again;
    const wxString other = File("Other.tbin", kNone, kNone, big);
    again.Add(other);
    // Set only now, so that the first download runs through and the second is the one stopped. Big
    // holds 0/0/0, which puts the cancelled file at 0/0/1.
    m_listener.cancel = true;
    ready = Count("state 4294967294 0 Ready");
    ASSERT_EQ(Download(again), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(ready));
    EXPECT_EQ(Count(Completed(SFileSpec(0, 0, 1), 1, "Download cancelled.", other)), 1u);
    EXPECT_EQ(SimName(SFileSpec(0, 0, 1)), "-");
    EXPECT_EQ(CachedName(SFileSpec(0, 0, 1)), "-");
}

// The instrument takes the last chunk, but its acknowledgement never comes: when the reply
// wait is over the download fails with the timeout, and the file it began is closed and
// deleted, so nothing that looks like a sound stays under its name.
TEST_F(DownloadRun, UnacknowledgedDownloadLeavesNoFileBehind) {
    // The lost reply is noticed only when the reply wait runs out, so the wait is shortened before
    // the fault is injected.
    m_sim.ShortenReplyTimeout(2000);
    m_sim.Instrument().Inject(Dufa::Port::kProtocolFileTransfer, Wire::kReqFileWrite,
                              TestSupport::Sim::SFault::ReplyLost());
    CLocalFileCollection files;
    const wxString path = File("Big.tbin", kNone, kNone, std::string(200000, 'x'));
    files.Add(path);
    const size_t ready = Count(kReady);
    ASSERT_EQ(Download(files), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(ready));

    EXPECT_EQ(Count(Completed(SFileSpec(0, 0, 0), ICallback::kUnknownError,
                              "Download failed: Timeout: No reply from synth", path)),
              1u);
    // The manager gets back to ready even after a failure. The failure itself appears in a state
    // line of its own, with the same text as the completion.
    EXPECT_EQ(Count("state 4294967294 5 Download failed: Timeout: No reply from synth"), 1u);
    EXPECT_EQ(SimName(SFileSpec(0, 0, 0)), "-");
    EXPECT_EQ(CachedName(SFileSpec(0, 0, 0)), "-");
    const std::vector<unsigned int> requests = Requests();
    const auto close = std::find(requests.begin(), requests.end(), Wire::kReqFileClose);
    // The neighbours of the close request are read below, so it must exist and have a successor.
    // The order counts: last write, close, then delete.
    ASSERT_TRUE(close != requests.end() && close + 1 != requests.end());
    EXPECT_EQ(close[-1], Wire::kReqFileWrite) << "the file is closed after its last chunk";
    EXPECT_EQ(close[1], Wire::kReqFileDelete);
}

TEST(Throttle, DueOnlyAfterMoreThanTheInterval) {
    Quarn::FileManager::CThrottle throttle(1000);
    // The interval is measured from the last call that was due, and must be exceeded. At 1000 the
    // gap is exactly 1000, so not due; 1001 is due and becomes the new base. 2001 is again exactly
    // 1000 later, and 2002 is due. The refused call at 1500 does not move the base, or 2002 would
    // be refused too.
    const struct {
        int64_t now;
        bool due;
    } steps[] = {{0, false}, {1000, false}, {1001, true}, {1500, false}, {2001, false}, {2002, true}};
    for (const auto& step : steps)
        EXPECT_EQ(throttle.IsDue(step.now), step.due) << step.now;
}

TEST_F(DownloadRun, FitCheckCountsTheReplacedFileAndReportsWhatIsMissing) {
    auto& cache = *m_fm->GetPartition(0);
    // Sizes round up to blocks of 512 bytes. The replacement of 600 bytes needs 2 blocks: 1 is
    // free and the 3-byte Take gives back 1, so it fits. The 1500 bytes need 3 blocks with 1 free,
    // so 2 are missing. An existing name is refused whatever the space, and missing.tbin is never
    // written.
    const struct {
        const char* what;
        wxString path;
        CFileManager::EReplace replace;
        uint32_t freeBlocks;
        CFileManager::EResult result;
        SFileFitDeficit deficit;
    } cases[] = {
        {"new file", File("New.tbin"), CFileManager::kReplaceNever, 100, CFileManager::kSuccess, {}},
        {"existing name", File("Take.tbin"), CFileManager::kReplaceNever, 100, CFileManager::kFileExists, {}},
        {"replaced file's blocks count",
         File("c/Take.tbin", kNone, kNone, std::string(600, 'y')),
         CFileManager::kReplaceAlways,
         1,
         CFileManager::kSuccess,
         {}},
        {"two blocks short",
         File("Large.tbin", kNone, kNone, std::string(1500, 'z')),
         CFileManager::kReplaceNever,
         1,
         CFileManager::kFileSystemFull,
         {0, 2, 512}},
        {"unreadable",
         wxString(m_scratch / "missing.tbin"),
         CFileManager::kReplaceNever,
         100,
         CFileManager::kLocalFileError,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The free count is set in the cache alone, by changing a copy of its info and storing it
        // back, so each case has its own count without an exchange with the instrument.
        Quarn::Protocol::FileTransfer::CPartInfo info = cache.GetInfo();
        info.freeBlocks = c.freeBlocks;
        cache.SetInfo(info);
        // Filled with a value no case expects, which shows that the check writes all three fields,
        // also when the file fits or cannot be read.
        SFileFitDeficit deficit{7, 7, 7};
        EXPECT_EQ(m_fm->DoesFileFit(CLocalFile::S_GetPtr(c.path), SFileSpec(0), c.replace, deficit),
                  c.result);
        EXPECT_EQ(deficit.noFreeEntry, c.deficit.noFreeEntry);
        EXPECT_EQ(deficit.missingBlocks, c.deficit.missingBlocks);
        EXPECT_EQ(deficit.missingBytes, c.deficit.missingBytes);
    }
}

TEST_F(DownloadRun, PreDownloadChecksInOrder) {
    TestSupport::CScriptedDialogs dialogs;
    CInstalledModel model(*m_fm);
    const Quarn::CLoopOwner connection;
    // Routes the manager's questions to the scripted dialogs. The lambda holds connection by
    // reference, so it may be called only while this test body runs.
    m_fm->SetMessageBox([&](const wxString& message, const wxString& title, long style) {
        return connection.Dialogs(nullptr).MessageBox(message, title, style);
    });
    const auto vsmp = [&](const std::string& name) {
        const std::string path = m_scratch / name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteTBIN(path, kNone, kNone);
        // The path can hold the ü of Flügel, so it is converted explicitly as UTF-8 instead of by
        // the current locale.
        return wxString::FromUTF8(path);
    };
    // The two Pad files lie in different folders but would get the same name on the instrument.
    // The unusual name only raises a warning, and the answer decides between success and
    // kCancelled. A message of "*" accepts any text that is not empty.
    const struct {
        const char* what;
        std::vector<wxString> paths;
        int answer;
        CFileManager::EResult result;
        wxString message;
    } cases[] = {
        {"accepted", {vsmp("Pad.vsmp"), vsmp("Strings.vsmp")}, wxOK, CFileManager::kSuccess, ""},
        {"other extension", {File("Pad.tbin")}, wxOK, CFileManager::kTypeError, "*"},
        {"duplicate",
         {vsmp("a/Pad.vsmp"), vsmp("b/Pad.vsmp")},
         wxOK,
         CFileManager::kArgumentError,
         "The files your are trying to download contains a duplicate name: \"Pad\""},
        {"name warning declined",
         {vsmp("Flügel.vsmp")},
         wxCANCEL,
         CFileManager::kCancelled,
         "Download was cancelled."},
        {"name warning accepted", {vsmp("Flügel.vsmp")}, wxOK, CFileManager::kSuccess, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLocalFileCollection files;
        for (const wxString& path : c.paths)
            files.Add(path);
        dialogs.answers = {c.answer};
        wxString message;
        EXPECT_EQ(m_fm->PreDownload_IsOk(files, SFileSpec(0), message), c.result);
        if (c.message == "*")
            EXPECT_FALSE(message.empty());
        else
            EXPECT_EQ(message, c.message);
    }
}

TEST_F(DownloadRun, FourLocationFilesTakeARunOfFourFreeLocations) {
    m_fm->Hack_EnableDazuzezoHack(0);
    // Each cached file carries a user attribute of 4 and so reserves four locations: 0 to 3, 4 to
    // 7 and 8 to 11. In bank 0 that leaves 12 to 15.
    auto& cache = *m_fm->GetPartition(0);
    for (const uint32_t location : {0u, 4u, 8u}) {
        Quarn::FileManager::CFile file(SFileSpec(0, 0, location));
        file.GetMetaData().SetName(wxString::Format("Organ%u", location));
        file.SetAttrUser(4);
        cache.AddFile(file);
    }
    const auto organ = [&](const std::string& name) {
        // The local file's own bank and entry stay unset. The 4 sits in the bank field of the
        // payload, and that makes this a four-location file.
        return File(name, kNone, kNone, ContainerFixtures::MakeTVSP({.bank = 4}));
    };
    const struct {
        const char* what;
        std::vector<wxString> paths;
        CFileManager::EResult result;
        std::vector<uint32_t> locations;
    } cases[] = {
        {"one run left", {organ("A.tbin")}, CFileManager::kSuccess, {12}},
        {"an ordinary file keeps out of the reserved locations",
         {File("Plain.tbin")},
         CFileManager::kSuccess,
         {12}},
        {"no second run", {organ("C.tbin"), organ("D.tbin")}, CFileManager::kPartitionListFull, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLocalFileCollection files;
        for (const wxString& path : c.paths)
            files.Add(path);
        // The files above went straight into the cache, so the reserved locations are worked out
        // again before planning. Without this the plan could hand out a location inside another
        // file's run.
        m_fm->RebuildDazuzezoDummyLocationVector();
        // The plan goes into a local queue that is never started, so no case uses up the run at 12
        // for the next one.
        Queue::CQueue out;
        EXPECT_EQ(m_fm->Queue_SetupDownload({SFileSpec(0, 0), 1}, files, CFileManager::kReplaceNever, out),
                  c.result);
        std::vector<uint32_t> locations;
        // PeekAt gives null past the last entry, which ends the loop. A refused plan must leave
        // the queue empty, even when its first file would have found a place.
        for (uint32_t i = 0; out.PeekAt(i); ++i)
            locations.push_back(out.PeekAt(i)->GetLocation().location);
        EXPECT_EQ(locations, c.locations);
        if (c.result != CFileManager::kSuccess) {
            EXPECT_EQ(
                m_fm->GetDetailedErrorString(),
                "Unable to find enough free locations in partition list.\n\nPlease delete some files, and "
                "try again.");
        }
    }
}

} // namespace
