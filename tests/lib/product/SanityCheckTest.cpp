/*
 * Runs the sanity checks on single files and on whole partitions, both built in memory by two
 * small helpers. A check answers through IsOk and explains itself through GetErrorMessage, and
 * some state survives between the two: the status check words its message by the status it last
 * saw, and the list remembers which check failed. The tests therefore call IsOk before they read a
 * message. One check also changes the partition it is given, so partitions are built afresh for
 * each scenario.
 */
#include "lib/product/SanityCheck.h"

#include <gtest/gtest.h>

using namespace Quarn::Product;
using Quarn::FileManager::CPartition;
using Quarn::FileStream::CMetaData;
using Quarn::FileSystem::CFileType;
using Quarn::Protocol::FileTransfer::CFile;

namespace {

// The default version 400 lies above the minimum of 300 used in these tests, so a file made from a
// status alone can fail only for its status.
CFile File(uint32_t status, const CFileType& type = CFileType::s_kVSMP, uint32_t version = 400) {
    CMetaData meta;
    meta.SetFileType(type);
    meta.SetVersion(version);
    CFile file(meta);
    file.SetStatus(static_cast<Quarn::Protocol::FileTransfer::EFileStatus>(status));
    return file;
}

// A partition of that name holding the files in the given order, one per location.
CPartition PartitionOf(const std::vector<CFile>& files, const wxString& name = "Samp Lib") {
    CPartition partition;
    Quarn::Protocol::FileTransfer::CPartInfo info;
    info.props.name = name;
    partition.SetInfo(info);
    uint32_t location = 0;
    // Each file is taken by value because its location is set here; the caller's list stays as it
    // was.
    for (CFile file : files) {
        file.SetSpec(Quarn::FileManager::SFileSpec(0, 0, location++));
        partition.AddFile(file);
    }
    return partition;
}

// Kept as a wxString so that the expected messages can join it to literals with +.
const wxString kWeb(kMakerWebAddress);

} // namespace

// Statuses 3 and 4 share one text, and so do 1 and 7, where 7 stands for a status without a text
// of its own. Status 0 passes but still has a message, which says "sounds" where the others say
// "samples".
TEST(SanityChecks, FileStatusMessages) {
    const wxString seemBroken = "Warning: One or more samples seem to be broken.\nPlease delete the broken "
                                "samples and restart your Vesk unit.";
    struct Case {
        uint32_t status;
        bool ok;
        wxString message;
    };
    const Case cases[] = {
        {0, true,
         "Warning: One or more samples seem to be broken.\nPlease delete the broken sounds and restart "
         "your Vesk unit."},
        {1, false, seemBroken},
        {2, false,
         "Warning: One or more samples are broken.\nPlease delete the broken samples and restart your "
         "Vesk unit."},
        {3, false,
         "Warning: One or more samples are not supported.\nPlease replace those samples, or upgrade the "
         "OS in your Vesk unit."},
        {4, false,
         "Warning: One or more samples are not supported.\nPlease replace those samples, or upgrade the "
         "OS in your Vesk unit."},
        {7, false, seemBroken},
    };
    for (const Case& c : cases) {
        // A new check for each case keeps the status of the previous case out of the message.
        const CCheckFileStatus check("sample");
        EXPECT_EQ(check.IsOk(File(c.status)), c.ok) << c.status;
        EXPECT_EQ(check.GetErrorMessage(), c.message) << c.status;
        EXPECT_EQ(check.GetType(), kCheckFileStatus);
    }
}

// An empty partition passes the status check but fails the non-zero count. The count of two is
// exact, so one file and three files both fail. The version limit is inclusive: 300 passes and 299
// does not.
TEST(SanityChecks, PartitionAndFileAnswersOfEveryCheck) {
    const CCheckFileStatus status("sample");
    const CCheckFileCnt countTwo("piano", 2);
    const CCheckFileCntNonZero nonZero("piano");
    const CCheckFileVersion version(300, "too old");
    struct Case {
        // Only a reference is stored, so the checks declared above must outlive the table.
        const CCheck& check;
        std::vector<CFile> files;
        bool ok;
    };
    const Case cases[] = {
        {status, {}, true},
        {status, {File(0), File(0)}, true},
        {status, {File(0), File(2)}, false},
        {countTwo, {File(0)}, false},
        {countTwo, {File(0), File(5)}, true},
        {countTwo, {File(0), File(0), File(0)}, false},
        {nonZero, {}, false},
        {nonZero, {File(9)}, true},
        {version, {File(0, CFileType::s_kVSMP, 300), File(0, CFileType::s_kVSMP, 0xFFFFFFFF)}, true},
        {version, {File(0, CFileType::s_kVSMP, 299)}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CPartition partition = PartitionOf(cases[i].files, "Zezud");
        EXPECT_EQ(cases[i].check.IsOk(partition), cases[i].ok) << i;
    }
    // The count checks pass every single file.
    EXPECT_TRUE(countTwo.IsOk(File(2)));
    EXPECT_TRUE(nonZero.IsOk(File(2)));
    EXPECT_FALSE(version.IsOk(File(0, CFileType::s_kVSMP, 120)));
    EXPECT_EQ(version.GetErrorMessage(), "too old");
}

TEST(SanityChecks, CountMessagesNameTheSiteAndNoun) {
    EXPECT_EQ(
        CCheckFileCnt("piano", 2).GetErrorMessage(),
        "Warning: This partition does not contain 2 pianos.\nPlease download appropriate content from " +
            kWeb + " and download it to your Vesk unit.");
    EXPECT_EQ(
        CCheckFileCntNonZero("piano").GetErrorMessage(),
        "Warning: This partition does not contain any pianos.\nPlease download apropriate content from " +
            kWeb + " and download it to your Vesk unit.");
    EXPECT_EQ(CCheckOldPedalSounds().GetErrorMessage(), "No error message will be printed for this check");
}

// The check answers true for the partition and does its work by rewriting statuses. Pianos with 0,
// 2 and 0 all end with 2, including the one placed before the bad file, while the pedal file
// between them keeps 0.
TEST(SanityChecks, OldPedalSoundsSpreadsABadPianoStatus) {
    CPartition partition = PartitionOf({File(0, CFileType::s_kVPNO), File(2, CFileType::s_kVPNO),
                                        File(0, CFileType::s_kVPDL), File(0, CFileType::s_kVPNO)});
    const CCheckOldPedalSounds check;
    EXPECT_TRUE(check.IsOk(partition));
    std::vector<uint32_t> statuses;
    for (const CFile& file : partition)
        statuses.push_back(file.GetStatus());
    EXPECT_EQ(statuses, (std::vector<uint32_t>{2, 2, 0, 2}));

    EXPECT_TRUE(check.IsOk(File(3, CFileType::s_kVPDL)));
    EXPECT_FALSE(check.IsOk(File(3, CFileType::s_kVPNO)));

    // A bad status on a pedal file does not travel the other way: the piano keeps 0.
    CPartition sound = PartitionOf({File(0, CFileType::s_kVPNO), File(4, CFileType::s_kVPDL)});
    EXPECT_TRUE(check.IsOk(sound));
    EXPECT_EQ((*sound.begin()).GetStatus(), 0u);
}

TEST(SanityChecks, ListKeepsTheFirstFailure) {
    CCheckList list;
    CPartition empty = PartitionOf({});
    EXPECT_TRUE(list.IsOk(empty));
    EXPECT_TRUE(list.GetErrorMessage().empty());

    // With no files the status check has nothing to reject, so the non-zero count is what fails
    // below.
    list.Add(CCheckFileStatus("sample"));
    list.Add(CCheckFileCntNonZero("sample"));
    list.Add(CCheckFileVersion(300, "too old"));
    EXPECT_FALSE(list.IsOk(empty));
    EXPECT_EQ(list.GetErrorCheck(), kCheckFileCntNonZero);
    EXPECT_EQ(list.GetErrorMessage(), CCheckFileCntNonZero("sample").GetErrorMessage());

    // Passing leaves the last failure as it was.
    CPartition sound = PartitionOf({File(0)});
    EXPECT_TRUE(list.IsOk(sound));
    EXPECT_EQ(list.GetErrorCheck(), kCheckFileCntNonZero);

    // Status 0 and a count of one satisfy the first two checks, which leaves version 120, below
    // 300, as the reason.
    CPartition old = PartitionOf({File(0, CFileType::s_kVSMP, 120)});
    EXPECT_FALSE(list.IsOk(old));
    EXPECT_EQ(list.GetErrorCheck(), kCheckFileVersion);
    EXPECT_EQ(list.GetErrorMessage(), "too old");

    // The single-file form records its failure too. Version 400 is high enough and count checks
    // pass single files, so status 3 decides.
    EXPECT_FALSE(list.IsOk(File(3)));
    EXPECT_EQ(list.GetErrorCheck(), kCheckFileStatus);
    EXPECT_TRUE(list.GetErrorMessage().Contains("are not supported"));
}
