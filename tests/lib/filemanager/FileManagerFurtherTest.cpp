// The operations on files already on the instrument, called on the file manager itself
// (the test peer stands in for them in the engine's own tests).
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "tests/lib/filemanager/FileManagerPeer.h"

#include <array>

using namespace FileManagerTest;
using Quarn::FileManager::SDepSpec;
using Quarn::FileManager::SFileSpec;
using Specs = std::vector<SFileSpec>;

namespace {

using Dufa::Protocol::FileTransfer::kNone;

// Builds one dependency. The defaults pass the checks for bank, location and name, so a case can
// spoil a single field and be sure which check answers.
SDepSpec Dep(uint32_t kind, uint32_t status, uint32_t partition, uint32_t bank = 0, uint32_t location = 0,
             const char* name = "Pad") {
    SDepSpec dep;
    dep.kind = kind;
    dep.status = status;
    dep.partition = partition;
    dep.bank = bank;
    dep.location = location;
    // The name is a field in wire form, so it is filled through Wire::SetName and not assigned.
    Wire::SetName(dep.name, name);
    return dep;
}

} // namespace

TEST_F(FileManagerSimTest, ListCommandsRefuseBadArgumentsWithTheirTexts) {
    CFileManager& fm = *m_fm;
    // a and b share partition 0 and c lies in partition 1, so a list with c in it spans two
    // partitions. The test never calls StartUp: these checks answer from the arguments alone.
    const SFileSpec a(0, 0, 1), b(0, 0, 2), c(1, 0, 1);
    const wxString moveText =
        "Internal Error: Either no files to move, or different source and destination list sizes.";
    const wxString copyText =
        "Internal Error: Either no files to copy, or different source and destination list sizes.";
    const struct {
        const char* what;
        // Each command is wrapped in a function so that it runs inside the loop. Called while the
        // table is built, all would run at once and only the last error text would be left to
        // compare.
        std::function<CFileManager::EResult()> command;
        CFileManager::EResult result;
        wxString text;
    } cases[] = {
        {"swap 2 with 3",
         [&] {
             return fm.CFileManager::SwapAsync({a, b}, {a, b, c});
         },
         CFileManager::kArgumentError, moveText},
        {"move nothing", [&] { return fm.CFileManager::MoveAsync({}, {}); }, CFileManager::kArgumentError,
         moveText},
        {"copy 1 with 2",
         [&] {
             return fm.CFileManager::CopyAsync({a}, {a, b});
         },
         CFileManager::kArgumentError, copyText},
        {"copy across partitions",
         [&] {
             return fm.CFileManager::CopyAsync({a, b}, {b, c});
         },
         CFileManager::kSeveralPartitions,
         "Internal Error: Files to copy are spread over different partitions."},
        {"no deps", [&] { return fm.CFileManager::SetDependencyAsync(a, {}); }, CFileManager::kArgumentError,
         "Argument error (no deps)"},
        {"deps of no file",
         [&] { return fm.CFileManager::SetDependencyAsync(SFileSpec(0, kNone, 1), {Dep(0, 0, 0)}); },
         CFileManager::kArgumentError, "Argument error (spec)"},
        {"status 4",
         [&] {
             // The first dependency is valid and the second is not, which shows that the check
             // goes beyond the first entry.
             return fm.CFileManager::SetDependencyAsync(a, {Dep(0, 0, 0), Dep(0, 4, 0)});
         },
         CFileManager::kArgumentError, "Argument error (status)"},
        {"no partition", [&] { return fm.CFileManager::SetDependencyAsync(a, {Dep(1, 0, kNone)}); },
         CFileManager::kArgumentError, "Argument error (partition)"},
        {"partition 40", [&] { return fm.CFileManager::SetDependencyAsync(a, {Dep(1, 0, 40)}); },
         CFileManager::kArgumentError, "Argument error (location)"},
        {"no name", [&] { return fm.CFileManager::SetDependencyAsync(a, {Dep(0, 0, 0, 0, 0, "")}); },
         CFileManager::kArgumentError, "Argument error (name)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.command(), c.result);
        EXPECT_EQ(fm.GetDetailedErrorString(), c.text);
    }

    // The dependency read is checked before anything resets the detailed error.
    EXPECT_EQ(fm.CFileManager::GetDependencyAsync({}), CFileManager::kArgumentError);
    EXPECT_EQ(fm.CFileManager::GetDependencyAsync({SFileSpec(32, 0, 0)}), CFileManager::kArgumentError);
    EXPECT_EQ(fm.CFileManager::GetDependencyAsync({a, c}), CFileManager::kSeveralPartitions);
    // This is still the text of the last case in the table, which proves that the three refused
    // reads left it alone. A case added after "no name" changes what is expected here.
    EXPECT_EQ(fm.GetDetailedErrorString(), "Argument error (name)");

    EXPECT_EQ(fm.CFileManager::SetFilePropsAsync(1, {}, {}, {}), CFileManager::kArgumentError);
    // Two names for two files let the call get past the count check and on to the partition check.
    // The array constructor copies the names before the temporary ends.
    EXPECT_EQ(fm.CFileManager::SetFilePropsAsync(
                  1, {a, c}, wxArrayString(2, std::array<wxString, 2>{"A", "B"}.data()), {}),
              CFileManager::kSeveralPartitions);
    // An empty list counts as done here, whereas DownloadAsyncStrict refuses one as an argument
    // error.
    EXPECT_EQ(fm.CFileManager::DownloadAsyncEx({}, Quarn::FileManager::CLocalFileCollection(),
                                               CFileManager::kReplaceNever),
              CFileManager::kDoneAtOnce);
}

TEST_F(FileManagerSimTest, RenameLongerThanTheInstrumentKeepsIsRefused) {
    StartUp();
    const Specs files{SFileSpec(0, 0, 1)};
    const wxString seventeen(17, 'x');
    EXPECT_EQ(m_fm->CFileManager::SetFilePropsAsync(1, files, wxArrayString(1, &seventeen), {}),
              CFileManager::kArgumentError);
    // Selector 0 queues nothing and answers the starter.
    EXPECT_EQ(m_fm->CFileManager::SetFilePropsAsync(0, files, {}, {}), CFileManager::kSuccess);
    // Neither call leaves work behind: the long name is refused at once and selector 0 has nothing
    // to run.
    EXPECT_TRUE(m_fm->IsReady());
}

TEST_F(FileManagerSimTest, SubFolderNamesAreSafeAndChecked) {
    // The names are changed before StartUp, so that the cache reads them from the instrument. The
    // partition name is a character array, so ".." is written with its own terminator, which cuts
    // off the rest of the old name.
    Model().Bank(0, 1)->name = "Drums/Loops";
    Model().Partition(1)->info.name[0] = '.';
    Model().Partition(1)->info.name[1] = '.';
    Model().Partition(1)->info.name[2] = '\0';
    StartUp();
    const wxString sep(Quarn::FileSystem::GetPathSeparator());
    EXPECT_EQ(m_fm->CFileManager::GetSubFolderName(CFileManager::kFolderBankUI, 0, 0),
              "Samp Lib" + sep + "Bank A");
    // A slash in a bank name would open a further folder level, so it becomes an underscore.
    EXPECT_EQ(m_fm->CFileManager::GetSubFolderName(CFileManager::kFolderBankUI, 0, 1),
              "Samp Lib" + sep + "Drums_Loops");
    // Each dot of ".." becomes an underscore; left as it was, the name would lead to the parent
    // folder.
    EXPECT_EQ(m_fm->CFileManager::GetSubFolderName(CFileManager::kFolderBankFS, 1, 0),
              "__" + sep + "Programs");
    // Partition 0 has banks 0 and 1, so bank 2 gives the error text, as does partition 32 below. A
    // caller gets a string in either case.
    EXPECT_EQ(m_fm->CFileManager::GetSubFolderName(CFileManager::kFolderBankUI, 0, 2),
              "GetSubFolderNameError");
    EXPECT_EQ(m_fm->CFileManager::GetSubFolderName(CFileManager::kFolderBankUI, 32, 0),
              "GetSubFolderNameError");
    EXPECT_EQ(m_fm->CFileManager::GetSubFolderName(1), "__");
}

TEST_F(FileManagerSimTest, CopyIntoAFullFileListIsRefused) {
    StartUp();
    auto& partition = *m_fm->GetPartition(1);
    // Fills partition 1 in the cache alone. The copy's target leaves bank and location open, so
    // the refusal comes from the full list and not from one occupied place.
    for (uint32_t location = 0; location < 64; ++location) {
        Quarn::FileManager::CFile file(SFileSpec(1, 0, location));
        file.GetMetaData().SetName(wxString::Format("P%u", location));
        partition.AddFile(file);
    }
    EXPECT_EQ(m_fm->CFileManager::CopyAsync({SFileSpec(1, 0, 3)}, {SFileSpec(1, kNone, kNone)}),
              CFileManager::kPartitionListFull);
    EXPECT_EQ(m_fm->GetDetailedErrorString(),
              "The partition file list is full.\n\nPlease delete a file and try again.");
    EXPECT_TRUE(m_fm->IsReady());
}

TEST_F(FileManagerSimTest, InvalidatingFilesRunsOncePerStretchOfAPartition) {
    Model().AddFile(SFileSpec(0, 0, 1), "Pad", {1, 2, 3});
    Model().AddFile(SFileSpec(1, 0, 2), "Song", {4});
    StartUp();
    // StartUp has already sent requests of both kinds, so the test compares the increase and not
    // the totals.
    const int begins = Received(Wire::kReqBegin);
    const int infos = Received(Wire::kQryFileInfo);
    const size_t ready = Count("state 4294967294 0 Ready");
    // The partitions run 0, 1, 0, which makes three stretches. The two visits to partition 0 are
    // not merged, and the file listed twice is queried twice, hence 3 begins and 3 file queries.
    ASSERT_EQ(m_fm->CFileManager::InvalidateAsync(
                  Specs{SFileSpec(0, 0, 1), SFileSpec(1, 0, 2), SFileSpec(0, 0, 1)}),
              CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(ready));
    EXPECT_EQ(Received(Wire::kReqBegin) - begins, 3);
    EXPECT_EQ(Received(Wire::kQryFileInfo) - infos, 3);
    EXPECT_EQ(m_fm->CFileManager::InvalidateAsync(Specs{}), CFileManager::kArgumentError);
}
