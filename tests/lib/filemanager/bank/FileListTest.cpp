// The checks of a set of local files offered for a bank download, and the filter against
// what the simulated instrument holds.
#include "lib/filemanager/bank/FileList.h"
#include "lib/filemanager/base/Partition.h"
#include "tests/lib/filemanager/FeatureManagerFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/msgdlg.h>

#include <filesystem>

namespace BankFileListTest {

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::Feature::CFileList;

constexpr uint32_t kSampLib = 0;
constexpr uint32_t kPrograms = 1;

class FileListTest : public FileManagerTest::FeatureManagerTest {
protected:
    void TearDown() override { m_manager.reset(); }
    void ConnectInstrument() {
        SModel model = SampleModel();
        model.AddFile({kSampLib, 0, 3}, "Brass", std::vector<uint8_t>(100, 7));
        ConnectOnDisplay(model, 0);
    }
    // A file with its header's bank in a folder of the scratch folder.
    wxString Local(const std::string& folder, const std::string& name,
                   const Quarn::FileSystem::CFileType& type, uint32_t bank = kNone) {
        std::filesystem::create_directories(m_scratch.Path() / folder);
        const std::string path = (m_scratch.Path() / folder / name).string();
        FileManagerTest::WriteInstrumentFile(path, wxString::FromUTF8(name).BeforeLast('.'), type, 200, bank);
        return wxString::FromUTF8(path);
    }
    CLocalFileCollection Programs(const std::string& folder, const std::vector<uint32_t>& banks) {
        CLocalFileCollection files;
        for (size_t i = 0; i < banks.size(); ++i)
            files.Add(
                Local(folder, "P" + std::to_string(i) + ".vprg", FileManagerTest::kProgramType, banks[i]));
        return files;
    }
    static std::vector<std::string> Names(const CLocalFileCollection& files) {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < files.GetCnt(); ++i)
            names.push_back(files.Get(i)->GetFullName().ToStdString());
        return names;
    }

    // The list of the partition, its boxes nested loops of the test.
    CFileList List(uint32_t partition) { return CFileList(*m_manager, partition, m_loops.Dialogs(nullptr)); }

    TestSupport::CScriptedDialogs m_script;
    TestSupport::CScratchDir m_scratch;
    Quarn::CLoopOwner m_loops;
};

TEST_F(FileListTest, MixedTypesAreRefusedUnlessThePartitionTakesAnything) {
    ConnectInstrument();
    CLocalFileCollection files;
    files.Add(Local("A", "One.vsmp", Quarn::FileSystem::CFileType::s_kVSMP));
    files.Add(Local("A", "Two.vprg", FileManagerTest::kProgramType));
    CFileList list = List(kSampLib);
    CFileList::SCheck check;
    check.commonBank = 5;
    EXPECT_EQ(list.SetFileList(files, check), 1);
    EXPECT_EQ(check.commonBank, 5); // the bank check did not run
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].caption, "Download Error");
    EXPECT_TRUE(m_script.boxes[0].message.StartsWith(
        "The files you are trying to download are of different file types:\n "));
    EXPECT_TRUE(m_script.boxes[0].message.EndsWith(
        ".\n\nPlease make sure you download one file type at a time, and try again."));
    EXPECT_EQ(m_script.boxes[0].style, wxOK | wxICON_INFORMATION);

    m_manager->GetPartition(kSampLib)->GetProps().flags[0] = true;
    m_script.boxes.clear();
    EXPECT_EQ(list.CheckTypes(), 0);
    EXPECT_TRUE(m_script.boxes.empty());
}

TEST_F(FileListTest, OneTypeIsAskedOfTheInstrumentsRules) {
    ConnectInstrument();
    CLocalFileCollection files;
    files.Add(Local("Bank A", "One.vsmp", Quarn::FileSystem::CFileType::s_kVSMP, 0));
    files.Add(Local("Bank A", "Two.vsmp", Quarn::FileSystem::CFileType::s_kVSMP, 0));
    CFileList list = List(kSampLib);
    CFileList::SCheck check;
    EXPECT_EQ(list.SetFileList(files, check), 0);
    EXPECT_TRUE(m_script.boxes.empty());
    // No dedicated banks: no common bank, but the folder is named like the files' bank.
    EXPECT_FALSE(check.dedicatedBanks);
    EXPECT_EQ(check.commonBank, -1);
    EXPECT_TRUE(check.allBanksPermitted);
    // Programs are not taken by the sound partition: the rules' reason is shown.
    CFileList programs = List(kSampLib);
    EXPECT_EQ(programs.SetFileList(Programs("X", {0}), check), 1);
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].caption, "Download Error");
    EXPECT_FALSE(m_script.boxes[0].message.empty());
}

TEST_F(FileListTest, DedicatedBanksNeedOneCommonBank) {
    ConnectInstrument();
    m_manager->Hack_SetDedicatedBanks(kPrograms, true);
    struct SCase {
        std::vector<uint32_t> banks;
        int result;
        int32_t common;
    };
    for (const SCase& c : {SCase{{2, kNone, 2}, 0, 2}, SCase{{kNone, 3}, 0, 3}, SCase{{2, 3}, 2, 2},
                           SCase{{kNone, kNone}, 0, -1}}) {
        SCOPED_TRACE(testing::PrintToString(c.banks));
        std::filesystem::remove_all(m_scratch.Path() / "Programs");
        CFileList list = List(kPrograms);
        CFileList::SCheck check;
        EXPECT_EQ(list.SetFileList(Programs("Programs", c.banks), check), c.result);
        EXPECT_TRUE(check.dedicatedBanks);
        EXPECT_EQ(check.commonBank, c.common);
    }
    EXPECT_TRUE(m_script.boxes.empty());
}

TEST_F(FileListTest, AllBanksArePermittedOnlyFromFoldersNamedLikeTheBanks) {
    ConnectInstrument();
    struct SCase {
        std::string folder;
        uint32_t bank;
        bool permitted;
    };
    for (const SCase& c : {SCase{"Bank B", 1, true}, SCase{"Bank A", 1, false}, SCase{"bank b", 1, false},
                           SCase{"Unknown", 7, true}, SCase{"Unknown", kNone, true}}) {
        SCOPED_TRACE(c.folder + " " + std::to_string(c.bank));
        CLocalFileCollection files;
        files.Add(Local(c.folder, "S" + std::to_string(c.bank) + ".vsmp",
                        Quarn::FileSystem::CFileType::s_kVSMP, c.bank));
        CFileList list = List(kSampLib);
        CFileList::SCheck check;
        EXPECT_EQ(list.SetFileList(files, check), 0);
        EXPECT_EQ(check.allBanksPermitted, c.permitted);
        EXPECT_EQ(list.IsAllBanksPermitted(), c.permitted);
    }
    EXPECT_TRUE(List(kSampLib).IsAllBanksPermitted());
}

TEST_F(FileListTest, UnreadableHeaderIsToldByBothChecks) {
    ConnectInstrument();
    m_manager->Hack_SetDedicatedBanks(kPrograms, true);
    m_manager->GetPartition(kPrograms)->GetProps().flags[0] = true;
    // A file that went away after it was offered.
    CLocalFileCollection files;
    files.Add(wxString::FromUTF8((m_scratch.Path() / "Programs" / "Gone.vprg").string()));
    CFileList list = List(kPrograms);
    CFileList::SCheck check;
    EXPECT_EQ(list.SetFileList(files, check), 3);
    ASSERT_EQ(m_script.boxes.size(), 2u);
    EXPECT_EQ(m_script.boxes[0].caption, "File Error");
    EXPECT_EQ(m_script.boxes[0].style, wxOK | wxICON_ERROR);
    EXPECT_EQ(m_script.boxes[1].caption, "Download Error");
    EXPECT_EQ(m_script.boxes[0].message, m_script.boxes[1].message);
    EXPECT_FALSE(check.allBanksPermitted);
}

TEST_F(FileListTest, FilterLeavesOutWhatTheInstrumentHoldsUnlessItsBankIsReplaced) {
    ConnectInstrument();
    CLocalFileCollection files;
    files.Add(Local("Bank A", "Brass.vsmp", Quarn::FileSystem::CFileType::s_kVSMP, 0));
    files.Add(Local("Bank A", "Fresh.vsmp", Quarn::FileSystem::CFileType::s_kVSMP, 0));
    CFileList list = List(kSampLib);
    CFileList::SCheck check;
    ASSERT_EQ(list.SetFileList(files, check), 0);

    list.Filter(true, false, 0);
    EXPECT_EQ(Names(list.GetFiltered()), Names(files));
    EXPECT_EQ(list.GetDiffs().GetCnt(), 0u);
    EXPECT_FALSE(list.IsFiltered());

    // The instrument holds Brass already.
    list.Filter(false, false, 0);
    EXPECT_EQ(Names(list.GetFiltered()), std::vector<std::string>{"Fresh.vsmp"});
    EXPECT_TRUE(list.IsFiltered());

    // With bank A about to be replaced its copy does not count; another bank's does.
    list.Filter(false, true, 0);
    EXPECT_EQ(Names(list.GetFiltered()), Names(files));
    list.Filter(false, true, 1);
    EXPECT_EQ(Names(list.GetFiltered()), std::vector<std::string>{"Fresh.vsmp"});

    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetFiltered().GetCnt(), 0u);
}

} // namespace

} // namespace BankFileListTest
