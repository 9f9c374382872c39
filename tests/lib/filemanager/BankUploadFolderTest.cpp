// The folder of a bank upload: confined below the chosen folder whatever the instrument
// calls its partitions and banks, and emptied only with the user's consent.
#include "lib/filemanager/BankUploadFolder.h"
#include "tests/lib/filemanager/DownloadSim.h"
#include "tests/support/ScratchDir.h"

#include <filesystem>

using namespace FileManagerTest;
namespace fs = std::filesystem;
using Quarn::FileManager::Util::EPrepareFolder;

namespace {

using Quarn::FileManager::kAllBanks;

// The instrument names its sample partition "..", its banks "../up" and "Bank B".
class BankUploadFolder : public DownloadSimTest {
protected:
    void SetUp() override {
        DownloadSimTest::SetUp();
        Wire::SetName(Model().Partition(0)->info.name, "..");
        Model().Bank(0, 0)->name = "../up";
        StartUp();
        m_chosen = m_scratch.Path() / "chosen";
        fs::create_directories(m_chosen);
    }

    EPrepareFolder Prepare(uint32_t bank, CFileManager::EFolderMode mode, wxString& target) {
        return Quarn::FileManager::Util::PrepareBankUploadTarget(
            *m_fm, 0, bank, m_chosen.string(), mode,
            [&](const wxString&, const wxString&) {
                ++m_asked;
                return m_answer;
            },
            target);
    }

    TestSupport::CScratchDir m_scratch;
    fs::path m_chosen;
    int m_asked = 0;
    bool m_answer = false;
};

TEST_F(BankUploadFolder, CraftedNamesStayBelowTheChosenFolder) {
    const struct {
        uint32_t bank;
        CFileManager::EFolderMode mode;
        fs::path target;
    } cases[] = {
        {kAllBanks, CFileManager::kFolderBankFS, "chosen/__"},
        {0, CFileManager::kFolderBankUI, "chosen/__/___up"},
        {1, CFileManager::kFolderBankUI, "chosen/__/Bank B"},
        {0, CFileManager::kFolderFlat, "chosen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        wxString target;
        EXPECT_EQ(Prepare(c.bank, c.mode, target), Quarn::FileManager::Util::kFolderReady);
        EXPECT_EQ(target, wxString((m_scratch.Path() / c.target).string()));
        EXPECT_TRUE(fs::is_directory(target.ToStdString()));
    }
    EXPECT_FALSE(fs::exists(m_scratch.Path() / "up"));
    EXPECT_EQ(m_asked, 0);
}

TEST_F(BankUploadFolder, ATargetHoldingAnythingIsEmptiedOnlyWithConsent) {
    const fs::path bankFolder = m_chosen / "__" / "Bank B";
    fs::create_directories(bankFolder / "empty sub-folder");
    TestSupport::WriteFileBytes(m_chosen / "beside.txt", "the user's");
    wxString target;
    EXPECT_EQ(Prepare(1, CFileManager::kFolderBankUI, target), Quarn::FileManager::Util::kFolderKept);
    EXPECT_EQ(m_asked, 1);
    EXPECT_TRUE(fs::exists(bankFolder / "empty sub-folder"));

    m_answer = true;
    EXPECT_EQ(Prepare(1, CFileManager::kFolderBankUI, target), Quarn::FileManager::Util::kFolderReady);
    EXPECT_EQ(m_asked, 2);
    EXPECT_FALSE(fs::exists(bankFolder));
    EXPECT_TRUE(fs::exists(m_chosen / "beside.txt"));

    // In folder mode 0 the chosen folder is used as it is.
    EXPECT_EQ(Prepare(1, CFileManager::kFolderFlat, target), Quarn::FileManager::Util::kFolderReady);
    EXPECT_EQ(m_asked, 2);
    EXPECT_TRUE(fs::exists(m_chosen / "beside.txt"));
}

TEST_F(BankUploadFolder, NeverThroughASymbolicLink) {
    const fs::path outside = m_scratch.Path() / "outside";
    fs::create_directories(outside / "Bank B");
    TestSupport::WriteFileBytes(outside / "Bank B" / "keep.vsmp", "elsewhere");
    fs::create_directory_symlink(outside, m_chosen / "__");
    m_answer = true;
    wxString target;
    EXPECT_EQ(Prepare(1, CFileManager::kFolderBankUI, target), Quarn::FileManager::Util::kFolderFailed);
    EXPECT_EQ(Prepare(kAllBanks, CFileManager::kFolderBankUI, target),
              Quarn::FileManager::Util::kFolderFailed);
    EXPECT_EQ(m_asked, 0);
    EXPECT_TRUE(fs::exists(outside / "Bank B" / "keep.vsmp"));
}

} // namespace
