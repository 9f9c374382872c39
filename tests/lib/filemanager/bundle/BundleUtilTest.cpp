// The partitions and sizes of a bundle's files over a connection with named partitions:
// bytes rounded to whole blocks, files for a partition counted in locations.
#include "lib/filemanager/bundle/BundleUtil.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "tests/lib/product/ConnectionStub.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <map>

namespace {

using namespace Quarn::FileManager::Feature;
using Quarn::FileManager::CPartition;

// The toolkit, and a sound library with an empty catalogue whose server answers nothing.
class CBundleUtilEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        TestSupport::EnsureToolkit();
        setenv("HOME", m_home.Path().c_str(), 1);
        Quarn::SoundLibrary::SetCatalogueHost("127.0.0.1:1");
    }
    void TearDown() override {
        Quarn::SoundLibrary::CSoundLibrary::S_Destroy();
        Quarn::SoundLibrary::SetCatalogueHost(Quarn::SoundLibrary::kDefaultCatalogueHost);
    }

private:
    TestSupport::CScratchDir m_home;
};

[[maybe_unused]] ::testing::Environment* const kBundleUtilEnvironment =
    ::testing::AddGlobalTestEnvironment(new CBundleUtilEnvironment);

constexpr uint32_t kSamples = 0;
constexpr uint32_t kPrograms = 1;

// Sizes as the restore object would give them, by name.
class CSizes : public IRequiredSize {
public:
    int64_t GetRequiredSizeFromLocalFile(const wxString& path) override {
        const auto found = local.find(wxFileName(path).GetFullName());
        return found == local.end() ? -1 : found->second;
    }
    int64_t GetRequiredSizeFromLibrary(const wxString&) override { return -1; }

    std::map<wxString, int64_t> local;
};

class BundleUtilTest : public testing::Test {
protected:
    BundleUtilTest() {
        CPartition& samples = *m_connection.GetPartition(kSamples);
        samples.GetProps().blockSize = 1024;
        samples.GetProps().fileOverhead = 24;
        m_connection.GetPartition(kPrograms)->GetProps().flags[5] = true;
    }

    void Cache(uint32_t partition, const SFileSpec& spec, const wxString& name, unsigned size) {
        m_connection.GetPartition(partition)->AddFile(Quarn::Protocol::FileTransfer::CFile(
            spec, name, 0, size, Quarn::FileSystem::CFileType(), wxDateTime::Now(), 0, 0, 0, {}));
    }
    // A file of the bundle on the computer.
    void Put(const std::string& relPath) { TestSupport::WriteFileBytes(m_scratch.Path() / relPath, "x"); }

    ProductTest::CConnection m_connection{{"Samp Lib", "Program"}};
    TestSupport::CScratchDir m_scratch;
};

TEST_F(BundleUtilTest, FirstFolderNamesThePartitionExactly) {
    unsigned index = 7;
    EXPECT_EQ(CBundleUtil::GetPartitionName("Samp Lib/Bank A/Violin.vsmp"), "Samp Lib");
    EXPECT_TRUE(CBundleUtil::ParseDirName(m_connection, "Program/Bank A/Strings.vk4p", &index));
    EXPECT_EQ(index, kPrograms);
    EXPECT_EQ(&CBundleUtil::GetPartition(m_connection, "Program"), m_connection.GetPartitionConst(kPrograms));

    index = 7;
    EXPECT_FALSE(CBundleUtil::ParseDirName(m_connection, "samp lib/Bank A/Violin.vsmp", &index));
    EXPECT_EQ(index, 7u);
    const CPartition& none = CBundleUtil::GetPartition(m_connection, "samp lib");
    EXPECT_EQ(&none, &CBundleUtil::GetPartition(m_connection, "Drums"));
    EXPECT_EQ(none.GetFileCnt(), 0u);
    EXPECT_EQ(CBundleUtil::GetPartitionName("Violin.vsmp"), "");
}

TEST_F(BundleUtilTest, SizesAreRoundedToWholeBlocks) {
    const CPartition& samples = *m_connection.GetPartitionConst(kSamples);
    const struct {
        unsigned size;
        unsigned onInstrument;
    } cases[] = {{0, 1024}, {1000, 1024}, {1001, 2048}, {2024, 2048}, {2025, 3072}};
    for (const auto& c : cases)
        EXPECT_EQ(CBundleUtil::GetSizeOnInstrument(samples, c.size), c.onInstrument) << c.size;
}

TEST_F(BundleUtilTest, UploadCountsBytesOrFilesPerPartition) {
    Cache(kSamples, SFileSpec(kSamples, 0, 0), "Violin", 1001);
    Cache(kSamples, SFileSpec(kSamples, 0, 1), "Cello", 10);
    const SFileSpec program(kPrograms, 0, 0), uncached(kPrograms, 0, 1);
    CFileTree tree({program, uncached}, Quarn::FileSystem::CFolder("/b"));
    tree.SetDeps(program, {SFileSpec(kSamples, 0, 0), SFileSpec(kSamples, 0, 1), SFileSpec(kSamples, 3, 3)},
                 CFileTree::kSetDeps_Unique);
    PartitionAmounts amounts{{"Samp Lib", 100}};
    CBundleUtil::GetUploadSize(tree, m_connection, amounts);
    // Two programs, cached or not; the samples rounded, the uncached one nothing.
    EXPECT_EQ(amounts, (PartitionAmounts{{"Samp Lib", 100 + 2048 + 1024}, {"Program", 2}}));
}

TEST_F(BundleUtilTest, DownloadCountsWhatTheInstrumentLacks) {
    Cache(kSamples, SFileSpec(kSamples, 0, 0), "Violin", 1001);
    Cache(kPrograms, SFileSpec(kPrograms, 0, 0), "Strings", 300);
    for (const char* path : {"Samp Lib/Bank A/Violin.vsmp", "Samp Lib/Bank A/Cello.vsmp",
                             "Program/Bank A/Strings.vk4p", "Program/Bank A/Brass.vk4p"})
        Put(path);
    const CFileTree tree({SDep("Program/Bank A/Strings.vk4p", {}),
                          SDep("Program/Bank A/Brass.vk4p", {"Samp Lib/Bank A/Violin.vsmp"}),
                          SDep("Samp Lib/Bank A/Cello.vsmp", {})},
                         Quarn::FileSystem::CFolder(wxString(m_scratch.Path().string())));
    CSizes sizes;
    sizes.local["Cello.vsmp"] = 5120;
    PartitionAmounts amounts;
    wxString error = "untouched";
    ASSERT_TRUE(CBundleUtil::GetDownloadSize(&sizes, tree, m_connection, amounts, &error));
    EXPECT_EQ(amounts, (PartitionAmounts{{"Program", 1}, {"Samp Lib", 5120}}));
    EXPECT_EQ(error, "untouched");

    // A size nobody can tell ends the sum with the local file's error.
    sizes.local.clear();
    EXPECT_FALSE(CBundleUtil::GetDownloadSize(&sizes, tree, m_connection, amounts, &error));
    EXPECT_NE(error, "untouched");
}

TEST_F(BundleUtilTest, AFileTheBundleLacksNeedsTheSoundLibrary) {
    const CFileTree tree({SDep("Samp Lib/Bank A/Missing.vsmp", {})},
                         Quarn::FileSystem::CFolder(wxString(m_scratch.Path().string())));
    CSizes sizes;
    PartitionAmounts amounts;
    wxString error = "untouched";
    EXPECT_FALSE(CBundleUtil::GetDownloadSize(&sizes, tree, m_connection, amounts, &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(amounts.empty());
}

TEST(BundleAmounts, IncrementAddsToWhatIsThere) {
    PartitionAmounts amounts{{"A", 0xFFFFFFFF}};
    MapIncrement(amounts, "A", 2);
    MapIncrement(amounts, "B", 5);
    EXPECT_EQ(amounts, (PartitionAmounts{{"A", 1}, {"B", 5}}));
}

} // namespace
