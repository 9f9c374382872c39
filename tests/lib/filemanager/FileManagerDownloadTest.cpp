// Download planning against the cache of the simulated instrument.
#include "lib/filemanager/LocalFileCollection.h"
#include "tests/lib/filemanager/FileManagerPeer.h"
#include "tests/lib/filemanager/LocalFiles.h"
#include "tests/support/ScratchDir.h"

#include <filesystem>

using namespace FileManagerTest;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::SFileSpec;

namespace {

using Dufa::Protocol::FileTransfer::kNone;

// Fixture for the planning step alone. Plan has Queue_SetupDownload fill a local queue and turns
// the entries into type and location pairs. Nothing is sent, so a test can plan several times
// against the same cache and change that cache directly to set up a case.
class DownloadPlan : public FileManagerSimTest {
protected:
    void SetUp() override {
        FileManagerSimTest::SetUp();
        auto& samples = *Model().Partition(0);
        samples.info.blockSize = 512;
        samples.freeBlocks = 1000;
        samples.otherBlocks1 = 10;
        Model().AddFile(SFileSpec(0, 1, 7), "Take", {1, 2, 3});
        StartUp();
    }

    // The file's name is the name it gets on the instrument.
    wxString File(const std::string& name, uint32_t bank, uint32_t entry) {
        // The bank and entry written here are the file's preferred location; kNone leaves that
        // part open.
        const std::string path = m_scratch / name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteTBIN(path, bank, entry);
        return path;
    }

    // One planned operation, reduced to what the tests compare. The defaulted equality lets whole
    // plans be compared as vectors, order included.
    struct SStep {
        Queue::EType type;
        SFileSpec spec;
        bool operator==(const SStep&) const = default;
    };
    std::vector<SStep> Plan(const CFileManager::SDownloadSpec& spec, const CLocalFileCollection& files,
                            CFileManager::EReplace replace, CFileManager::EResult expected) {
        Queue::CQueue out;
        // On a refusal the result is checked here and the steps are still collected, so that the
        // caller can verify that nothing was queued.
        EXPECT_EQ(m_fm->Queue_SetupDownload(spec, files, replace, out), expected)
            << m_fm->GetDetailedErrorString();
        std::vector<SStep> steps;
        for (uint32_t i = 0; out.PeekAt(i); ++i)
            steps.push_back({out.PeekAt(i)->GetType(), out.PeekAt(i)->GetLocation()});
        return steps;
    }

    TestSupport::CScratchDir m_scratch;
};

TEST_F(DownloadPlan, FilesWithPreferredLocationsArePlacedFirst) {
    CLocalFileCollection files;
    files.Add(File("a/New.tbin", kNone, kNone));
    // Take is added second and prefers 1/2, yet it is planned first because it has a preference.
    // As it replaces a file, it gets that file's place at 1/7 instead of 1/2. New then takes the
    // first free location, 0/0/0.
    files.Add(File("b/Take.tbin", 1, 2));
    const CFileManager::SDownloadSpec anywhere{SFileSpec(0), 1};
    const std::vector<SStep> plan =
        Plan(anywhere, files, CFileManager::kReplaceAlways, CFileManager::kSuccess);
    // The replaced file's place, after its delete; its blocks count as freed.
    const std::vector<SStep> expected{{Queue::kDelete, SFileSpec(0, 1, 7)},
                                      {Queue::kDownload, SFileSpec(0, 1, 7)},
                                      {Queue::kDownload, SFileSpec(0, 0, 0)}};
    EXPECT_EQ(plan, expected);

    // The same files without permission to replace: the one existing name refuses the whole plan,
    // New included.
    EXPECT_TRUE(Plan(anywhere, files, CFileManager::kReplaceNever, CFileManager::kFileExists).empty());
    EXPECT_EQ(m_fm->GetDetailedErrorString(), "File \"Take.tbin\" does already exist.");
}

TEST_F(DownloadPlan, NewFilesTakeFreeLocationsInRankOrder) {
    // Removed from the cache only, so that all locations are free for the plan.
    m_fm->GetPartition(0)->RemoveFile(SFileSpec(0, 1, 7));
    CLocalFileCollection files;
    files.Add(File("none.tbin", kNone, kNone));
    files.Add(File("entry.tbin", kNone, 5));
    // Added last but planned first, because bank and entry together name an exact location, 1/2.
    // The other two fill the first free locations, 0/0/0 and 0/0/1; an entry of 5 without a bank
    // does not lead to location 5.
    files.Add(File("both.tbin", 1, 2));
    const std::vector<SStep> plan =
        Plan({SFileSpec(0), 1}, files, CFileManager::kReplaceNever, CFileManager::kSuccess);
    const std::vector<SStep> expected{{Queue::kDownload, SFileSpec(0, 1, 2)},
                                      {Queue::kDownload, SFileSpec(0, 0, 0)},
                                      {Queue::kDownload, SFileSpec(0, 0, 1)}};
    EXPECT_EQ(plan, expected);
}

TEST_F(DownloadPlan, FullBankIsRefusedUnlessTheFileMayMoveOn) {
    auto& cache = *m_fm->GetPartition(0);
    cache.RemoveFile(SFileSpec(0, 1, 7));
    // Sixteen files fill bank 0 in the cache, while bank 1 stays empty once Take is gone.
    for (uint32_t location = 0; location < 16; ++location) {
        Quarn::FileManager::CFile file(SFileSpec(0, 0, location));
        file.GetMetaData().SetName(wxString::Format("F%u", location));
        cache.AddFile(file);
    }
    CLocalFileCollection files;
    files.Add(File("one.tbin", kNone, kNone));
    EXPECT_TRUE(
        Plan({SFileSpec(0, 0), 0}, files, CFileManager::kReplaceNever, CFileManager::kBankTooSmall).empty());
    EXPECT_TRUE(
        m_fm->GetDetailedErrorString().StartsWith("The bank \"Bank A\" is full.\n\nPlease delete some "));
    EXPECT_TRUE(m_fm->GetDetailedErrorString().EndsWith("s, or choose another bank for download."));
    // The same full bank, but with 1 instead of 0 in the download spec the file may move on, and
    // it gets the first location of the next bank, 0/1/0.
    EXPECT_EQ(Plan({SFileSpec(0, 0), 1}, files, CFileManager::kReplaceNever, CFileManager::kSuccess),
              (std::vector<SStep>{{Queue::kDownload, SFileSpec(0, 1, 0)}}));
}

TEST_F(DownloadPlan, RefusalsBeforePlanning) {
    CLocalFileCollection none;
    EXPECT_EQ(m_fm->CFileManager::DownloadAsyncStrict({SFileSpec(0), 1}, none, CFileManager::kReplaceNever),
              CFileManager::kArgumentError);
    EXPECT_EQ(m_fm->GetDetailedErrorString(), "Internal Error: No files to download");
    CLocalFileCollection files;
    files.Add(File("one.tbin", kNone, kNone));
    // The list is no longer empty, so the check of the destination is reached; this bank number
    // names no bank.
    EXPECT_EQ(m_fm->CFileManager::DownloadAsyncStrict({SFileSpec(0, 0xFFFFFFFE), 1}, files,
                                                      CFileManager::kReplaceNever),
              CFileManager::kArgumentError);
    EXPECT_EQ(m_fm->GetDetailedErrorString(), "Internal Error: Destination undefined");
    // With one.tbin this makes 65 files against a maximum of 32. The number alone decides, before
    // free locations or blocks matter.
    for (int i = 0; i < 64; ++i)
        files.Add(File("f" + std::to_string(i) + ".tbin", kNone, kNone));
    EXPECT_EQ(m_fm->CFileManager::DownloadAsyncStrict({SFileSpec(0), 1}, files, CFileManager::kReplaceNever),
              CFileManager::kFileSystemTooSmall);
    EXPECT_EQ(m_fm->GetDetailedErrorString(),
              "You tried to download 65 files, but the Samp Lib partition can only contain a maximum of 32 "
              "files.\n\nPlease try again with fewer files.");
    // The refusals come back from the call itself and start no queue, so the manager is ready
    // without any wait.
    EXPECT_TRUE(m_fm->IsReady());
}

} // namespace
