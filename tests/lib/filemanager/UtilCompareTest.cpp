#include "lib/filemanager/UtilCompare.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/filename.h>

using namespace FileManagerTest;
using namespace Quarn::FileManager::Util;
using Quarn::FileManager::CLocalFile;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::CLocalFilePtr;
using Quarn::FileManager::CPartition;
using Quarn::FileManager::ICommand;
using Quarn::FileManager::SFileSpec;
using Record = Quarn::Protocol::FileTransfer::CFile;
using TestSupport::CScratchDir;

namespace {

const wxDateTime kLocalDate(1, wxDateTime::Jun, 2021, 12, 0, 0);

// The partition flags the comparison reads.
struct SFlags {
    bool checksums = false;
    bool identifiesContent = false;
    bool dates = false;
    bool namesNotUnique = false;
    bool restricted = false;
};

class CompareTest : public ::testing::Test {
protected:
    CPartition& Samples() { return *m_connection.GetPartition(0); }

    void SetFlags(const SFlags& flags) {
        auto& props = Samples().GetProps();
        props.crcValid = flags.checksums;
        props.flagLast = flags.identifiesContent;
        props.flag8 = flags.dates;
        props.flags[7] = flags.namesNotUnique;
        props.flags[6] = flags.restricted;
    }
    // A local sound file, dated kLocalDate.
    CLocalFilePtr Local(const wxString& name) {
        const std::string path = m_dir / (name.ToStdString(wxConvUTF8) + ".vsmp");
        WriteInstrumentFile(path, name, CFileType::s_kVSMP, 300);
        wxDateTime modified = kLocalDate;
        EXPECT_TRUE(wxFileName(wxString::FromUTF8(path)).SetTimes(nullptr, &modified, nullptr));
        return CLocalFile::S_GetPtr(wxString::FromUTF8(path));
    }
    uint32_t CrcOf(const CLocalFilePtr& file) { return file->GetMetaData().GetCRC(); }
    // The instrument's copy of a file.
    void Cache(uint32_t location, const wxString& name, uint32_t crc, const wxDateTime& date = kLocalDate) {
        Samples().AddFile(Record(SFileSpec(0, 0, location), name, crc, 100, CFileType::s_kVSMP, date, 300, 0,
                                 0, Dufa::Protocol::FileTransfer::EFileStatus(0)));
    }
    // The comparison's questions, as nested loops of the connection's owner.
    FMessageBox Ask() {
        return [this](const wxString& message, const wxString& title, long style) {
            return m_loops.Dialogs(nullptr).MessageBox(message, title, style);
        };
    }

    CScratchDir m_dir;
    ProductTest::CConnection m_connection{{"Samp Lib", "Program"}};
    CInstalledModel m_model{m_connection};
    TestSupport::CScriptedDialogs m_dialogs;
    Quarn::CLoopOwner m_loops;
};

TEST_F(CompareTest, DownloadActionsFollowFlagsDatesAndChecksums) {
    const CLocalFilePtr strings = Local("Strings");
    const uint32_t crc = CrcOf(strings);
    const wxTimeSpan hour = wxTimeSpan::Hours(1);
    struct SCase {
        const char* what;
        SFlags flags;
        bool cached;
        uint32_t cachedCrc;
        wxDateTime cachedDate;
        ICommand::EReplace replace;
        uint32_t expectedFlags;
        uint32_t action;
    };
    const SCase cases[] = {
        {"absent", {}, false, crc, kLocalDate, ICommand::kReplaceDiffering, 0, 2},
        {"same name and date", {true, false, true}, true, crc, kLocalDate, ICommand::kReplaceAsk, 1, 0},
        {"an hour newer, same content",
         {true, false, true},
         true,
         crc,
         kLocalDate - hour,
         ICommand::kReplaceAsk,
         1,
         0},
        {"an hour newer, no checksums",
         {false, false, true},
         true,
         crc,
         kLocalDate - hour,
         ICommand::kReplaceDiffering,
         1 | 8,
         3},
        {"an hour older, other content",
         {true, false, true},
         true,
         crc + 1,
         kLocalDate + hour,
         ICommand::kReplaceAlways,
         1 | 4 | 2,
         3},
        {"other checksum", {true, true, false}, true, crc + 1, kLocalDate, ICommand::kReplaceNever, 1 | 2, 3},
        {"repeatable names, other checksum",
         {true, true, false, true},
         true,
         crc + 1,
         kLocalDate,
         ICommand::kReplaceAsk,
         0,
         2},
        {"repeatable names, same checksum",
         {true, true, false, true},
         true,
         crc,
         kLocalDate,
         ICommand::kReplaceAsk,
         1,
         0},
        {"repeatable names without checksums",
         {false, false, false, true},
         true,
         crc,
         kLocalDate,
         ICommand::kReplaceAsk,
         0,
         2},
    };
    for (const auto& c : cases) {
        Samples().FreeFileList();
        SetFlags(c.flags);
        if (c.cached)
            Cache(3, "Strings", c.cachedCrc, c.cachedDate);
        SDownloadActionResult result;
        EXPECT_EQ(GetDownloadAction(Samples(), strings, "Download", c.replace, result, Ask()),
                  ICommand::kSuccess)
            << c.what;
        EXPECT_EQ(result.comparison.flags, c.expectedFlags) << c.what;
        EXPECT_EQ(result.action, c.action) << c.what;
        if (c.expectedFlags & 1) {
            EXPECT_EQ(result.comparison.address, SFileSpec(0, 0, 3)) << c.what;
        }
    }
    EXPECT_TRUE(m_dialogs.boxes.empty());
}

TEST_F(CompareTest, TheUserDecidesAboutFilesThatDiffer) {
    const CLocalFilePtr strings = Local("Strings");
    SetFlags({true, true, false});
    Cache(3, "Strings", CrcOf(strings) + 1);
    m_dialogs.answers = {wxNO, wxYES, wxCANCEL};
    const ICommand::EResult expected[] = {ICommand::kUpToDate, ICommand::kSuccess, ICommand::kCancelled};
    const uint32_t actions[] = {0, 3, 0};
    for (int i = 0; i < 3; ++i) {
        SDownloadActionResult result;
        EXPECT_EQ(GetDownloadAction(Samples(), strings, "Title", ICommand::kReplaceAsk, result, Ask()),
                  expected[i]);
        EXPECT_EQ(result.action, actions[i]);
    }
    ASSERT_EQ(m_dialogs.boxes.size(), 3u);
    EXPECT_EQ(m_dialogs.boxes[0].message,
              "The sound Strings does already exist in the instrument, but its content "
              "differs.\n\nDo you want to replace this file?");
    EXPECT_EQ(m_dialogs.boxes[0].caption, "Title");
    EXPECT_EQ(m_dialogs.boxes[0].style, wxYES_NO | wxCANCEL | wxICON_QUESTION);
    EXPECT_EQ(m_dialogs.boxes[0].parent, nullptr);

    SetFlags({false, false, true});
    Samples().FreeFileList();
    Cache(3, "Strings", 0, kLocalDate + wxTimeSpan::Hours(2));
    SDownloadActionResult result;
    m_dialogs.answers = {wxYES};
    EXPECT_EQ(GetDownloadAction(Samples(), strings, "Title", ICommand::kReplaceAsk, result, Ask()),
              ICommand::kSuccess);
    EXPECT_EQ(m_dialogs.boxes.back().message,
              "The sound Strings does already exist in instrument. The file you are "
              "downloading is older than the one in the instrument.\n\nDo you want "
              "to replace this file?");
}

TEST_F(CompareTest, RestrictedNamesAreFoundUnderTheirCleanedName) {
    const CLocalFilePtr file = Local(wxString::FromUTF8("Str\xC3\xB6ng (2)"));
    SetFlags({false, false, false, false, true});
    Cache(5, "Str-ng (2)", 0);
    SCmpFileResult result;
    wxString name;
    EXPECT_EQ(CmpFile(Samples(), file, result, &name), 0);
    EXPECT_EQ(result.flags, 1u);
    EXPECT_EQ(name, "Str-ng (2)");

    SetFlags({});
    SCmpFileResult plain;
    EXPECT_EQ(CmpFile(Samples(), file, plain, &name), 0);
    EXPECT_EQ(plain.flags, 0u) << "without the flag only the name itself counts";
}

TEST_F(CompareTest, MissingLocalFilesAreDownloadedAndFailThere) {
    const CLocalFilePtr missing = CLocalFile::S_GetPtr(wxString::FromUTF8(m_dir / "Gone.vsmp"));
    SCmpFileResult result;
    EXPECT_EQ(CmpFile(Samples(), missing, result), 1);
    EXPECT_EQ(result.text, "Local file does not exist");
    SDownloadActionResult action;
    EXPECT_EQ(GetDownloadAction(Samples(), missing, "Download", ICommand::kReplaceAsk, action, Ask()),
              ICommand::kSuccess);
    EXPECT_EQ(action.action, 3u);
}

TEST_F(CompareTest, TimeZoneAndDaylightSavingShiftsCountAsEqual) {
    const CLocalFilePtr strings = Local("Strings");
    const struct {
        long seconds;
        bool equal;
    } cases[] = {{0, true}, {7200, true}, {-3600, true}, {1800, false}, {86400, true}, {90000, false}};
    for (const auto& c : cases) {
        const Record record(SFileSpec(0, 0, 0), "Strings", 0, 1, CFileType::s_kVSMP,
                            kLocalDate + wxTimeSpan::Seconds(c.seconds), 300, 0, 0,
                            Dufa::Protocol::FileTransfer::EFileStatus(0));
        EXPECT_EQ(IsDateEqual_TZ_DST_Hack(record, strings), c.equal) << c.seconds;
        EDate date = kDateNotCompared;
        EXPECT_EQ(IsDateEqual(record, strings, &date), c.seconds == 0) << c.seconds;
        EXPECT_EQ(date, c.seconds == 0 ? kDateEqual : c.seconds > 0 ? kDateLocalOlder : kDateLocalNewer);
    }
}

class CRejectAll : public ICmpFilesEx {
public:
    bool IsCmpFile(const SFileSpec&) const override { return false; }
};

TEST_F(CompareTest, CollectionsAreSortedIntoDownloadsAndChangesWithASummary) {
    CLocalFileCollection files;
    for (const char* name : {"A", "B", "C", "D", "E"})
        files.Add(Local(name));
    struct SCase {
        uint32_t cached;
        ICommand::EResult result;
        uint32_t downloads;
        const char* message;
    };
    const SCase cases[] = {
        {3, ICommand::kSuccess, 2, "3 sounds already exist in instrument and will not be downloaded."},
        {1, ICommand::kSuccess, 4,
         "The sound \"A\" already exists in instrument and will not be downloaded."},
        {0, ICommand::kSuccess, 5, ""},
    };
    for (const auto& c : cases) {
        Samples().FreeFileList();
        for (uint32_t i = 0; i < c.cached; ++i)
            Cache(i, files.Get(i)->GetName(), 0);
        CLocalFileCollection download, changed;
        SCmpRes result;
        EXPECT_EQ(CmpFiles(Samples(), files, download, changed, ICommand::kReplaceAsk, result, Ask()),
                  c.result);
        EXPECT_EQ(download.GetCnt(), c.downloads);
        EXPECT_EQ(changed.GetCnt(), 0u);
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(result.dialogShown);
    }

    CLocalFileCollection download, changed;
    SCmpRes result;
    Cache(0, "A", 0);
    EXPECT_EQ(
        CmpFilesEx(CRejectAll(), Samples(), files, download, changed, ICommand::kReplaceAsk, result, Ask()),
        ICommand::kSuccess);
    EXPECT_EQ(download.GetCnt(), 5u) << "files the policy does not count are always downloaded";
}

// A question the connection went in ends the comparison there: the partition, gone with the
// connection, is not read for the files after it, nor for the summary.
TEST_F(CompareTest, AQuestionTheConnectionWentInEndsTheComparison) {
    SetFlags({true, true, false});
    CLocalFileCollection files;
    files.Add(Local("A"));
    files.Add(Local("B"));
    Cache(0, "A", CrcOf(files.Get(0)) + 1);
    Cache(1, "B", CrcOf(files.Get(1)) + 1);
    int asked = 0;
    const FMessageBox gone = [&](const wxString&, const wxString&, long) -> std::optional<int> {
        ++asked;
        return std::nullopt;
    };
    CLocalFileCollection download, changed;
    SCmpRes result;
    EXPECT_EQ(CmpFiles(Samples(), files, download, changed, ICommand::kReplaceAsk, result, gone),
              ICommand::kNotConnected);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(download.GetCnt(), 0u);
    EXPECT_EQ(changed.GetCnt(), 0u);
    EXPECT_EQ(result.message, "");
}

TEST_F(CompareTest, DeclinedFilesAreSkippedButListedAsChanged) {
    SetFlags({true, true, false});
    CLocalFileCollection files;
    files.Add(Local("A"));
    files.Add(Local("B"));
    files.Add(Local("C"));
    Cache(0, "A", CrcOf(files.Get(0)) + 1);
    Cache(1, "B", CrcOf(files.Get(1)));
    m_dialogs.answers = {wxNO};
    CLocalFileCollection download, changed;
    SCmpRes result;
    EXPECT_EQ(CmpFiles(Samples(), files, download, changed, ICommand::kReplaceAsk, result, Ask()),
              ICommand::kSuccess);
    ASSERT_EQ(download.GetCnt(), 1u);
    EXPECT_EQ(download.Get(0)->GetName(), "C");
    ASSERT_EQ(changed.GetCnt(), 1u);
    EXPECT_EQ(changed.Get(0)->GetName(), "A");
    EXPECT_TRUE(result.dialogShown);
    EXPECT_EQ(GetReplaceDialogCnt(), 1u);
    EXPECT_EQ(result.message, "2 sounds already exist in instrument and will not be downloaded.");

    m_dialogs.answers = {wxCANCEL};
    CLocalFileCollection download2, changed2;
    EXPECT_EQ(CmpFiles(Samples(), files, download2, changed2, ICommand::kReplaceAsk, result, Ask()),
              ICommand::kCancelled);
    EXPECT_EQ(download2.GetCnt(), 0u) << "a cancel stops at once";

    CLocalFileCollection none, unchanged;
    Samples().FreeFileList();
    CLocalFileCollection onlyB;
    onlyB.Add(files.Get(1));
    Cache(1, "B", CrcOf(files.Get(1)));
    EXPECT_EQ(CmpFiles(Samples(), onlyB, none, unchanged, ICommand::kReplaceAsk, result, Ask()),
              ICommand::kUpToDate);
    EXPECT_FALSE(result.dialogShown);
}

} // namespace
