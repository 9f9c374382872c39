// Bank download and bank upload against the simulated instrument.
#include "lib/filemanager/LocalFileCollection.h"
#include "tests/lib/filemanager/DownloadSim.h"
#include "tests/lib/filemanager/LocalFiles.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/defs.h>

#include <filesystem>

using namespace FileManagerTest;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::SFileSpec;

namespace {

using Dufa::Protocol::FileTransfer::kNone;
using Quarn::FileManager::kAllBanks;

// Bank A of eight entries holding Old and Take, bank B of sixteen holding Other.
class BankTransfer : public DownloadSimTest {
protected:
    // Bank A holds 8 entries and bank B 16, so the partition takes 24 files; the refusal cases are
    // built on these sums. The model is filled before StartUp, and the tests then expect the
    // manager to know all three files.
    void SetUp() override {
        DownloadSimTest::SetUp();
        auto& samples = *Model().Partition(0);
        samples.info.blockSize = 512;
        samples.banks[0].entryCount = 8;
        Model().AddFile(SFileSpec(0, 0, 3), "Old", {1});
        Model().AddFile(SFileSpec(0, 0, 6), "Take", {2});
        Model().AddFile(SFileSpec(0, 1, 2), "Other", {3});
        StartUp();
    }

    // Local files named as they will be on the instrument, each with a preferred bank and entry.
    CLocalFileCollection Files(const std::vector<std::tuple<std::string, uint32_t, uint32_t>>& specs) {
        CLocalFileCollection files;
        for (const auto& [name, bank, entry] : specs) {
            const std::string path = m_scratch / name;
            // A name may carry a subfolder, such as "nine/F0.tbin", which must exist before the
            // file is written. The subfolders also keep equal names of two sets apart, since those
            // files differ in their preferred bank.
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            WriteTBIN(path, bank, entry);
            files.Add(wxString::FromUTF8(path));
        }
        return files;
    }

    // Two steps are equal when type and address match; block counts and local paths are not
    // compared.
    struct SStep {
        Queue::EType type;
        SFileSpec spec;
        bool operator==(const SStep&) const = default;
    };
    // The entries waiting behind the Begin on its way.
    std::vector<SStep> Queued() const {
        // The end of the queue is found by the null entry. Entries leave the queue as it runs, so
        // call this right after the command and before waiting.
        std::vector<SStep> steps;
        for (uint32_t i = 0; const Queue::CEntry* entry = m_fm->CurrentQueueEntry(i); ++i)
            steps.push_back({entry->GetType(), entry->GetLocation()});
        return steps;
    }
    // Reads the simulated instrument and not the manager's cache, so it shows a transfer only
    // after the queue has run.
    std::map<uint32_t, std::string> SimBank(uint32_t bank) {
        std::map<uint32_t, std::string> names;
        for (const auto& [location, file] : Model().Bank(0, bank)->files)
            names[location] = file.name;
        return names;
    }

    TestSupport::CScratchDir m_scratch;
};

// A gets entry 5, which it asked for. B wants 5 too, but it is taken, so B gets the lowest free
// entry, 0. C has no wish and gets 1. D asks for 20 in a bank of eight and gets 2. The order of
// the local files decides who wins a conflict.
TEST_F(BankTransfer, OldFilesGoFirstThenEachFileAtItsEntryOrTheLowestFree) {
    // Two files want entry 5; one names none; one an entry beyond the bank.
    const CLocalFileCollection files =
        Files({{"A.tbin", kNone, 5}, {"B.tbin", kNone, 5}, {"C.tbin", kNone, kNone}, {"D.tbin", kNone, 20}});
    // Counted before the command, so that the wait ends at a new Ready message and not at the one
    // from the start-up.
    const size_t ready = Count("state 4294967294 0 Ready");
    ASSERT_EQ(m_fm->DownloadBankAsync(files, 0, 0), CFileManager::kSuccess) << m_fm->GetDetailedErrorString();
    const std::vector<SStep> expected{
        {Queue::kDelete, SFileSpec(0, 0, 3)},   {Queue::kDelete, SFileSpec(0, 0, 6)},
        {Queue::kDownload, SFileSpec(0, 0, 5)}, {Queue::kDownload, SFileSpec(0, 0, 0)},
        {Queue::kDownload, SFileSpec(0, 0, 1)}, {Queue::kDownload, SFileSpec(0, 0, 2)},
        {Queue::kPartState, SFileSpec(0)},      {Queue::kEnd, SFileSpec(0)}};
    EXPECT_EQ(Queued(), expected);
    ASSERT_TRUE(WaitReady(ready)) << m_fm->GetDetailedErrorString();
    EXPECT_EQ(SimBank(0), (std::map<uint32_t, std::string>{{0, "B"}, {1, "C"}, {2, "D"}, {5, "A"}}));
    // The neighbouring bank must come through the run unchanged.
    EXPECT_EQ(SimBank(1), (std::map<uint32_t, std::string>{{2, "Other"}}));
}

// The local file has the same name as the one in bank B, yet the old one is deleted and the new
// one is sent. It lands at entry 0, not at its former entry 2, because it names no entry itself.
TEST_F(BankTransfer, TheBanksFilesAreDeletedEvenWhenANameComesBack) {
    ASSERT_EQ(m_fm->DownloadBankAsync(Files({{"Other.tbin", kNone, kNone}}), 0, 1), CFileManager::kSuccess);
    EXPECT_EQ(Queued(), (std::vector<SStep>{{Queue::kDelete, SFileSpec(0, 1, 2)},
                                            {Queue::kDownload, SFileSpec(0, 1, 0)},
                                            {Queue::kPartState, SFileSpec(0)},
                                            {Queue::kEnd, SFileSpec(0)}}));
}

TEST_F(BankTransfer, RefusalsLeaveTheInstrumentAlone) {
    // Nine files are one more than bank A holds, and 25 are one more than the whole partition
    // holds.
    std::vector<std::tuple<std::string, uint32_t, uint32_t>> nine, many;
    for (int i = 0; i < 9; ++i)
        nine.emplace_back("nine/F" + std::to_string(i) + ".tbin", 0, kNone);
    for (int i = 0; i < 25; ++i)
        many.emplace_back("many/F" + std::to_string(i) + ".tbin", 1, kNone);
    // With kAllBanks each file must name its own bank. The nine files pass the partition check, 9
    // against 24, and then fail because all of them want bank A. The 25 files would overfill bank
    // B as well, but the partition's limit is reported, so that check comes first.
    const struct {
        const char* what;
        CLocalFileCollection files;
        uint32_t partition, bank;
        CFileManager::EResult result;
        wxString text;
    } cases[] = {
        {"no files", {}, 0, 0, CFileManager::kArgumentError, "Internal Error: No files to download."},
        {"no bank", Files({{"A.tbin", kNone, kNone}}), 0, kNone, CFileManager::kArgumentError,
         "Internal Error: Download location unspecified."},
        {"no partition", Files({{"A.tbin", kNone, kNone}}), kNone, 0, CFileManager::kArgumentError,
         "Internal Error: Download location unspecified."},
        {"file names no bank", Files({{"A.tbin", kNone, kNone}}), 0, kAllBanks, CFileManager::kArgumentError,
         "Internal Error: Download location unspecified."},
        {"bank too small", Files(nine), 0, 0, CFileManager::kBankTooSmall,
         "You tried to download 9 files, but bank \"Bank A\" can only contain a maximum of 8 "
         "files.\n\nPlease "
         "try again with fewer files."},
        {"partition too small", Files(many), 0, kAllBanks, CFileManager::kFileSystemTooSmall,
         "You tried to download 25 files, but the Samp Lib partition can only contain a maximum of 24 "
         "files.\n\nPlease try again with fewer files."},
        {"destination conflicts", Files(nine), 0, kAllBanks, CFileManager::kBankTooSmall,
         "The set of files you are trying to download have destination conflicts.\n9 files want to go in "
         "bank "
         "\"Bank A\", but that bank can only contain 8 files.\n\nPlease try again with different set of "
         "files."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m_fm->DownloadBankAsync(c.files, c.partition, c.bank), c.result);
        EXPECT_EQ(m_fm->GetDetailedErrorString(), c.text);
        // A refusal must come before anything is queued, deletes included; otherwise the old files
        // would be lost without a replacement.
        EXPECT_TRUE(m_fm->IsReady());
        EXPECT_TRUE(m_fm->QueuedTypes().empty());
    }
    EXPECT_EQ(SimBank(0).size(), 2u);
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetFileCnt(), 3u);
}

TEST_F(BankTransfer, ACopyInAnotherBankMovesOnlyWhenTheUserSaysSo) {
    TestSupport::CScriptedDialogs dialogs;
    CInstalledModel model(*m_fm);
    const Quarn::CLoopOwner connection;
    // Routes the manager's question to the scripted dialogs, which give the prepared answer and
    // record the box.
    m_fm->SetMessageBox([&](const wxString& message, const wxString& title, long style) {
        return connection.Dialogs(nullptr).MessageBox(message, title, style);
    });
    // Unchanged, the file stays where it is and is not downloaded again.
    ASSERT_EQ(m_fm->DownloadBankAsync(Files({{"Other.tbin", kNone, kNone}}), 0, 0), CFileManager::kSuccess);
    EXPECT_EQ(Queued(), (std::vector<SStep>{{Queue::kDelete, SFileSpec(0, 0, 3)},
                                            {Queue::kDelete, SFileSpec(0, 0, 6)},
                                            {Queue::kPartState, SFileSpec(0)},
                                            {Queue::kEnd, SFileSpec(0)}}));
    EXPECT_TRUE(dialogs.boxes.empty());
    // Bank A is empty once this run ends. That is why the yes case below queues a single delete,
    // in bank B, and downloads to entry 0.
    ASSERT_TRUE(WaitReady(Count("state 4294967294 0 Ready")));

    // With dates compared, the local copy is newer: the user is asked.
    m_fm->GetPartition(0)->GetProps().flag8 = true;
    // Cancel has to come first: it queues nothing and leaves the manager ready for the second
    // command. After yes the queue is filled, and a further command would meet a busy manager. The
    // yes case deletes the copy in bank B before sending the file to bank A, so the file moves
    // instead of being doubled.
    const struct {
        int answer;
        CFileManager::EResult result;
        std::vector<SStep> queued;
    } cases[] = {
        {wxCANCEL, CFileManager::kCancelled, {}},
        {wxYES,
         CFileManager::kSuccess,
         {{Queue::kDelete, SFileSpec(0, 1, 2)},
          {Queue::kDownload, SFileSpec(0, 0, 0)},
          {Queue::kPartState, SFileSpec(0)},
          {Queue::kEnd, SFileSpec(0)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs.answers = {c.answer};
        dialogs.boxes.clear();
        EXPECT_EQ(m_fm->DownloadBankAsync(Files({{"Other.tbin", kNone, kNone}}), 0, 0), c.result);
        // Exactly one question is asked for each command.
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].caption, "Bank Download");
        EXPECT_EQ(Queued(), c.queued);
    }
}

// The peer writes uploads down and does not run them, so the manager stays ready and the cases do
// not affect each other.
TEST_F(BankTransfer, BankUploadTakesEveryFileOfTheBank) {
    const struct {
        const char* what;
        uint32_t partition, bank;
        wxString folder;
        CFileManager::EResult result;
        std::vector<SFileSpec> uploaded;
    } cases[] = {
        {"bank A", 0, 0, "/chosen", CFileManager::kSuccess, {SFileSpec(0, 0, 3), SFileSpec(0, 0, 6)}},
        {"all banks",
         0,
         kAllBanks,
         "/chosen",
         CFileManager::kSuccess,
         {SFileSpec(0, 0, 3), SFileSpec(0, 0, 6), SFileSpec(0, 1, 2)}},
        {"empty bank", 1, 0, "/chosen", CFileManager::kArgumentError, {}},
        {"no bank", 0, kNone, "/chosen", CFileManager::kArgumentError, {}},
        {"no partition", kNone, 0, "/chosen", CFileManager::kArgumentError, {}},
        {"no folder", 0, 0, "", CFileManager::kArgumentError, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_peer->uploads.clear();
        EXPECT_EQ(m_fm->UploadBankAsync(c.partition, c.bank, c.folder, CFileManager::kFolderBankUI),
                  c.result);
        // An empty list stands for a refusal, which must happen before UploadAsync is reached. A
        // bank without files is refused too, not reported as an empty success.
        if (c.uploaded.empty()) {
            EXPECT_TRUE(m_peer->uploads.empty());
            continue;
        }
        ASSERT_EQ(m_peer->uploads.size(), 1u);
        // With all banks the files come in bank order, then by location.
        EXPECT_EQ(m_peer->uploads[0].files, c.uploaded);
        EXPECT_EQ(m_peer->uploads[0].mode, CFileManager::kFolderBankUI);
        EXPECT_EQ(m_peer->uploads[0].folder, "/chosen");
    }
}

} // namespace
