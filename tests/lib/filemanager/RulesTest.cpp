/*
 * Exercises CRules on a stub connection with three partitions, while the test model is installed
 * as the current product. The tests feed it real instrument files from a scratch directory, bare
 * paths or file specs, and compare both the verdict and the message meant for the user. The switch
 * set by SetAllFileVersionsAllowed is shared state outside the fixture; the model's destructor
 * turns it off again, so a test may leave it on.
 */
#include "lib/filemanager/Rules.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/support/ScratchDir.h"

using namespace FileManagerTest;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::CRules;
using Quarn::FileManager::ICommand;
using Quarn::FileManager::SFileSpec;
using TestSupport::CScratchDir;

namespace {

using Dufa::Protocol::FileTransfer::kNone;

// Member order matters: the model and the rules are both built from `m_connection`, so it has to
// be declared before them. Destruction runs in reverse, so the connection outlives both.
class RulesTest : public ::testing::Test {
protected:
    RulesTest() {
        m_connection.GetPartition(2)->GetProps().flags[0] = true; // no rules
        // Bank index 3 is the bank that the program files in these tests belong to, and the
        // expected messages quote this name.
        m_connection.GetPartition(1)->GetProps().banks[3].SetBankName_UI("Bank D");
        m_connection.GetPartition(1)->GetProps().depsSupported = true;
    }

    // The download check takes a collection, so a single path is wrapped in one.
    CLocalFileCollection One(const std::string& path) {
        CLocalFileCollection files;
        files.Add(wxString::FromUTF8(path));
        return files;
    }

    CScratchDir m_dir;
    ProductTest::CConnection m_connection{{"Samp Lib", "Program", "Open"}};
    CInstalledModel m_model{m_connection};
    CRules m_rules{m_connection};
};

// The model takes sounds with version numbers 100 to 400, so Old (300) passes and New (412, shown
// as 4.12) is too new. Prog carries bank 3 in its header. Plain has no instrument header at all,
// and Missing.vsmp is deliberately not written.
TEST_F(RulesTest, DownloadChecksRunInTheirFixedOrder) {
    WriteInstrumentFile(m_dir / "Old.vsmp", "Old", CFileType::s_kVSMP, 300);
    WriteInstrumentFile(m_dir / "New.vsmp", "New", CFileType::s_kVSMP, 412);
    WriteInstrumentFile(m_dir / "Odd.vsmp", "Odd", CFileType::s_kVSMP, kNone);
    WriteInstrumentFile(m_dir / "Prog.vprg", "Prog", kProgramType, 100, 3);
    TestSupport::WriteFileBytes(m_dir.Path() / "Plain.vsmp", "just bytes");
    struct SCase {
        std::string file;
        SFileSpec target;
        ICommand::EResult result;
        std::string text;
    };
    // The missing file is accepted in partition 2 because that partition has no rules, so the
    // check ends before the file is opened. Prog fits partition 1 when the target bank is 3 or
    // left open with kNone, but not when it is 5.
    const SCase cases[] = {
        {"Old.vsmp", {0, kNone, kNone}, ICommand::kSuccess, ""},
        {"Missing.vsmp", {2, kNone, kNone}, ICommand::kSuccess, ""},
        {"Plain.vsmp", {0, kNone, kNone}, ICommand::kLocalFileError, "Unknown file stream type: 0"},
        {"New.vsmp",
         {0, kNone, kNone},
         ICommand::kVersionError,
         "The file \"New\" has version 4.12. The OS currently installed in your Korvo 3 only supports sounds "
         "of "
         "version 4.00.\n\nPlease use a version 4.00 file from the Vesk Sample Library or check the Vesk "
         "Keyboards "
         "website for a version 4.x compatible OS update for your unit."},
        {"Prog.vprg",
         {0, kNone, kNone},
         ICommand::kTypeError,
         "File type for \"Prog.vprg\" (vprg) is not supported in this partition. Samp Lib partition supports "
         "files "
         "of type vsmp.\n\nThe file you are trying to download belongs in the Program partition.\n\nPlease "
         "use a "
         "file of correct type, and try again."},
        {"Prog.vprg",
         {1, 5, kNone},
         ICommand::kNotAllowed,
         "The file \"Prog\" can only be downloaded to bank \"Bank D\".\n\nPlease try again with the correct "
         "target "
         "bank."},
        {"Prog.vprg", {1, kNone, kNone}, ICommand::kSuccess, ""},
        {"Prog.vprg", {1, 3, kNone}, ICommand::kSuccess, ""},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so an empty expected text shows that success leaves no
        // message behind.
        wxString text;
        EXPECT_EQ(m_rules.IsDownloadOk(c.target, One(m_dir / c.file), text), c.result) << c.file;
        EXPECT_EQ(text, c.text) << c.file;
    }

    // An undefined version is refused with a wording of its own; here just that part of the
    // message is compared.
    wxString text;
    EXPECT_EQ(m_rules.IsDownloadOk({0, kNone, kNone}, One(m_dir / "Odd.vsmp"), text),
              ICommand::kVersionError);
    EXPECT_NE(text.Find("The file \"Odd\" has undefined version."), wxNOT_FOUND) << text;
    // The same missing path that partition 2 accepted is an error in partition 0, where the file
    // has to be read.
    EXPECT_EQ(m_rules.IsDownloadOk({0, kNone, kNone}, One(m_dir / "Missing.vsmp"), text),
              ICommand::kLocalFileError);

    // With the switch on, version 412 is accepted, while a program file aimed at bank 5 is still
    // refused.
    SetAllFileVersionsAllowed(true);
    EXPECT_EQ(m_rules.IsDownloadOk({0, kNone, kNone}, One(m_dir / "New.vsmp"), text), ICommand::kSuccess);
    EXPECT_EQ(m_rules.IsDownloadOk({1, 5, kNone}, One(m_dir / "Prog.vprg"), text), ICommand::kNotAllowed)
        << "the bank rule holds for downloads even then";
}

// These checks work on names alone: nothing exists under /x. Good.vsmp fits partition 0, so the
// message is about Song, the file that does not.
TEST_F(RulesTest, ExtensionTextsNameTheFittingPartition) {
    CLocalFileCollection files;
    files.Add("/x/Good.vsmp");
    files.Add("/x/Song.vprg");
    wxString text;
    EXPECT_FALSE(m_rules.IsExtsOk(0, files, text));
    EXPECT_EQ(
        text,
        "File extension for \"Song\" (vprg) is not supported in this partition. Samp Lib partition supports "
        "files of type vsmp.\n\nThe file you are trying to download belongs in the Program partition.\n\n"
        "Please use a file of correct type, and try again.");
    // An empty collection has nothing to object to and passes.
    EXPECT_TRUE(m_rules.IsExtsOk(0, CLocalFileCollection(), text));

    // No partition takes xyz, so the sentences about supported types and the fitting partition are
    // both dropped.
    m_rules.GetError_FileExt(1, CFileExtension("xyz"), "Foo", text);
    EXPECT_EQ(text,
              "File extension for \"Foo\" (xyz) is not supported by this instrument.\n\nPlease use a file of "
              "correct type, and try again.");
    // The list of supported types joins the partition's own file type, vprg, with its bundle
    // extension, vbnd.
    m_rules.GetError_FileExt(1, CFileExtension("vsmp"), "Foo", text);
    EXPECT_NE(text.Find("Program partition supports files of type vprg, vbnd."), wxNOT_FOUND) << text;
}

TEST_F(RulesTest, LookupsByNameExtensionAndBundle) {
    EXPECT_EQ(m_rules.GetPartitionID("Program"), 1u);
    // An unknown name gives 0, which is also the index of Samp Lib, so the number alone does not
    // tell the two apart.
    EXPECT_EQ(m_rules.GetPartitionID("Nowhere"), 0u);
    wxString name = "unchanged";
    // Extensions match regardless of case: VPRG finds the partition registered with vprg.
    EXPECT_TRUE(m_rules.GetSupportedPartition(CFileExtension("VPRG"), name));
    EXPECT_EQ(name, "Program");
    // A failed lookup leaves `name` as the previous call set it.
    EXPECT_FALSE(m_rules.GetSupportedPartition(CFileExtension("wav"), name));
    EXPECT_EQ(name, "Program");
    // Starts at a value that is not the answer, so the 1 below must have been written by the call.
    uint32_t index = 7;
    EXPECT_TRUE(m_rules.IsBundleExt(CFileExtension("VBND"), &index));
    EXPECT_EQ(index, 1u);
    EXPECT_FALSE(m_rules.IsBundleExt(CFileExtension("zip")));
}

// In partition 0 the all-banks marker becomes an open bank, while a real bank is kept. In
// partition 1 a bank without a location is opened up too, but the complete target 1/2/6 stays as
// given. `stayInBank` passes through untouched.
TEST_F(RulesTest, DownloadSpecLetsTheManagerChooseTheBank) {
    const struct {
        SFileSpec spec;
        SFileSpec expected;
    } cases[] = {
        {{0, Quarn::FileManager::kAllBanks, 4}, {0, kNone, 4}},
        {{0, 2, kNone}, {0, 2, kNone}},
        {{1, 2, kNone}, {1, kNone, kNone}},
        {{1, 2, 6}, {1, 2, 6}},
    };
    for (const auto& c : cases) {
        ICommand::SDownloadSpec spec;
        spec.spec = c.spec;
        spec.stayInBank = 1;
        const ICommand::SDownloadSpec result = m_rules.PreDownload_GetSpec(spec);
        EXPECT_EQ(result.spec, c.expected);
        EXPECT_EQ(result.stayInBank, 1u);
    }
}

// Lead sits at 1/3/2, so a move to 1/3/5 stays in its bank and one to 1/4/2 leaves it. Partition 0
// has no dedicated banks and allows the change of bank.
TEST_F(RulesTest, FilesFixedToTheirBankMoveWithinItOnly) {
    m_connection.GetPartition(1)->AddFile(Quarn::Protocol::FileTransfer::CFile(
        SFileSpec(1, 3, 2), "Lead", 0, 10, kProgramType, wxDateTime::Now(), 100, 0, 0,
        Dufa::Protocol::FileTransfer::EFileStatus(0)));
    wxString text;
    EXPECT_TRUE(m_rules.IsMoveOk({{1, 3, 2}}, {{1, 3, 5}}, text));
    EXPECT_FALSE(m_rules.IsMoveOk({{1, 3, 2}}, {{1, 4, 2}}, text));
    EXPECT_EQ(text, "The file \"Lead\" is not allowed to be moved from bank \"Bank D\".");
    EXPECT_TRUE(m_rules.IsMoveOk({{0, 3, 2}}, {{0, 4, 2}}, text));
    // Unlike the download check, the move check gives up the bank rule once this switch is on.
    SetAllFileVersionsAllowed(true);
    EXPECT_TRUE(m_rules.IsMoveOk({{1, 3, 2}}, {{1, 4, 2}}, text));
}

} // namespace
