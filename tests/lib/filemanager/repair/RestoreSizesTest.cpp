// The restore object's size estimates and the deletions it suggests while protecting the
// sounds that the repaired programs still have.
#include "lib/filemanager/repair/Restore.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/repair/RepairModel.h"
#include "tests/lib/filemanager/repair/SuggestionFixture.h"

namespace RepairTest {
namespace {

using Quarn::FileManager::Util::CRestore;
using Quarn::FileManager::Util::IRestore;

class CQuietOwner : public IRestore {
public:
    void Restore_OnText(const wxString& text) override { texts.push_back(text.ToStdString()); }
    void Restore_OnProgress(unsigned percent) override { percents.push_back(percent); }
    Quarn::CDialogsOf Restore_Dialogs() override { return m_loops.Dialogs(nullptr); }

    std::vector<std::string> texts;
    std::vector<unsigned> percents;

private:
    Quarn::CLoopOwner m_loops;
};

class RestoreSizesTest : public SuggestionTest {
protected:
    void SetUp() override {
        SuggestionTest::SetUp();
        SetPartition(kSounds, 1024, 6);
        m_restore.Hack_ConnectCommandEx(&m_cache);
    }

    TestSupport::CScratchDir m_scratch;
    CQuietOwner m_owner;
    CRestore m_restore{&m_owner, m_library.get()};
};

TEST_F(RestoreSizesTest, SizesFromTheLibraryAndTheInstrument) {
    FileManagerTest::CInstalledModel model(m_cache);
    const struct {
        const char* what;
        int64_t size, expected;
    } cases[] = {
        // 5 KB in the catalogue, in blocks of 1 KiB
        {"a library sound by its file name", m_restore.GetRequiredSizeFromLibrary("Cello.vsmp4"), 5120},
        {"a sound without extension has no partition", m_restore.GetRequiredSizeFromLibrary("Cello"), -1},
        {"a sound for a given partition", m_restore.GetRequiredSizeFromLibrary("Cello", kSounds), 5120},
        {"a sound the library does not know", m_restore.GetRequiredSizeFromLibrary("Nothing", kSounds), -1},
        {"several sounds",
         m_restore.GetRequiredSizeFromLibrary(std::set<wxString>{"Cello", "Air Pad"}, kSounds), 5120 + 7168},
        {"no sounds", m_restore.GetRequiredSizeFromLibrary(std::set<wxString>{}, kSounds), 0},
        {"free and deleted blocks", m_restore.GetAvailableSize(kSounds), 6 * 1024},
        {"a file's whole blocks", m_restore.GetFileSizeOnProduct(kSounds, 1025), 2048},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.size, row.expected) << row.what;

    CRestore unconnected(&m_owner, m_library.get());
    EXPECT_EQ(unconnected.GetRequiredSizeFromLibrary(std::set<wxString>{"Cello"}, kSounds), -1);
    EXPECT_EQ(unconnected.GetAvailableSize(kSounds), -1);
    EXPECT_EQ(unconnected.GetUsedSize(kSounds), -1);
    EXPECT_EQ(unconnected.CollectAutoDeleteFiles({}, Sounds(), kMiB), 2);
    EXPECT_EQ(unconnected.RestoreFiles({{"Cello", kSounds}}, {}, kSounds), 2);
}

// A local third-generation file for a sample library that takes the fourth: sized as
// converted (1000 bytes become 1010, which with 20 bytes of overhead need a second block).
TEST_F(RestoreSizesTest, ALocalFileThatNeedsConvertingIsSizedConverted) {
    CCurrentModel model(ETakes::kVsmp4);
    Quarn::Product::Get()->OnConnect(m_cache);
    Quarn::Protocol::FileTransfer::CPartInfo info = Sounds().GetInfo();
    info.props.fileOverhead = 20;
    m_cache.GetPartition(kSounds)->SetInfo(info);
    for (const char* name : {"Piano.vsmp3", "Piano.vsmp4"})
        TestSupport::WriteFileBytes(m_scratch / name, std::string(1000, 'x'));
    EXPECT_EQ(m_restore.GetRequiredSizeFromLocalFile(m_scratch / "Piano.vsmp3"), 2048);
    EXPECT_EQ(m_restore.GetRequiredSizeFromLocalFile(m_scratch / "Piano.vsmp4"), 1024);
    EXPECT_EQ(m_restore.GetRequiredSizeFromLocalFile(m_scratch / "Missing.vsmp4"), -1);
}

// X still has A: A is protected and the deletions fall on B and C; the programs they
// damage are listed once each with the files they use.
TEST_F(RestoreSizesTest, ProtectsWhatTheRepairedProgramsStillHave) {
    Add({{"A", 0, 0, 4096}, {"B", 0, 1, 4096}, {"C", 0, 2, 2048}},
        {{"X", 0, 0, {"A", "Gone"}}, {"Y", 0, 1, {"B", "C"}}, {"Z", 0, 2, {"C"}}});
    EXPECT_EQ(m_restore.CollectAutoDeleteFiles({SFileSpec(kPrograms, 0, 0)}, Sounds(), 6 * 1024 + 6144), 0);
    EXPECT_EQ(Names(m_restore.GetSuggestedDeleteList()), (std::vector<std::string>{"B", "C"}));
    const auto programs = m_restore.GetAffectedReferences();
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0].m_name, "Y");
    EXPECT_EQ(programs[0].m_files, (std::vector<const CFile*>{Sound("B"), Sound("C")}));
    EXPECT_EQ(programs[1].m_name, "Z");
    EXPECT_EQ(programs[1].m_files, std::vector<const CFile*>{Sound("C")});

    // Without programs nothing is protected.
    m_restore.ClearSuggestedDeleteList();
    EXPECT_EQ(m_restore.CollectAutoDeleteFiles({}, Sounds(), 6 * 1024 + 10240), 0);
    EXPECT_EQ(m_restore.GetSuggestedDeleteList().size(), 3u);
}

// The conversion's reports reach the owner: progress only while no download is pending.
TEST_F(RestoreSizesTest, PassesOnTheConversionsReports) {
    m_restore.TranscodeHelper_OnText("Converting sample...");
    m_restore.TranscodeHelper_OnProgress(30);
    m_restore.TranscodeHelper_OnDone(Quarn::FileManager::Util::ITranscodeHelper::kFailed, {});
    EXPECT_EQ(m_owner.texts, (std::vector<std::string>{"Converting sample...", "Transcode failed"}));
    EXPECT_EQ(m_owner.percents, std::vector<unsigned>{30});
}

} // namespace
} // namespace RepairTest
