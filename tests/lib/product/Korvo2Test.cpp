/*
 * Checks the CKorvo2 model, first against a table of static facts and then for the answers that
 * change with the OS, build, protocol, sub-model and content version. The later tests imitate an
 * unpacked backup in a scratch folder, set the content version of the instrument and pass the
 * folder to Archive_OnPostUnZip. They then compare the result code, the message and the bytes of
 * the files. Result 0 means accepted, 1 refused because of the version, and 2 a conversion that
 * failed. The content version has to be set before the archive call, since the two versions
 * together decide whether anything is converted.
 */
#include "ModelTable.h"

#include "lib/product/Korvo2.h"
#include "tests/lib/foundation/filestream/ContainerFixtures.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Quarn::Product;
using ProductTest::SModelTable;
using Quarn::FileStream::EStreamType_Plain;
using Quarn::FileStream::EStreamType_TBIN;
using Quarn::FileStream::EStreamType_TVSP;
using Quarn::FileSystem::CFileType;
using TestSupport::CScratchDir;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

namespace {

// Must stay above kKorvo2, which copies it twice while it is being built: objects at namespace
// scope in one source file are initialized in the order of their definitions.
const std::vector<Quarn::FileManager::SCat> kKorvo2ProgramCategories = {
    {0, "Acoustic"}, {1, "Bass"},   {27, "Dazuzezo"}, {30, "Arpeggio"},
    {4, "Fantasy"},  {5, "FX"},     {21, "Grand"},    {28, "Harpsichord"},
    {6, "Lead"},     {7, "Organ"},  {8, "Pad"},       {10, "Guitar/Plucked"},
    {11, "String"},  {12, "Synth"}, {22, "Upright"},  {13, "Vocal"},
    {2, "Wind"},     {14, "User"},  {17, "None"},     {23, "EPiano1"},
    {24, "EPiano2"},
};

// The entries rows hold two ways to label an index. A piano counts from 1 and goes on with letters
// after 9, so index 9 is "A". A program is shown as page and slot with five slots to a page: 7 = 1
// * 5 + 2 gives "02:3".
const SModelTable kKorvo2 = {
    .id = 33,
    .name = "Vesk Korvo 2",
    .versionMin = 100,
    .versionRecommended = 300,
    .versionMax = 0xEFFFFFFF,
    .backupExt = "vk2b",
    .backupDesc = "Vesk Korvo 2 Backup",
    .partitions = ProductTest::WithPianoAndPedalPartitions({
        {"Samp Lib", kPartitionSampLib, "sample", {"vsmp"}, true, false},
        {"Program", kPartitionProgram, "program", {"vk2p"}, true, false},
        {"Synth", kPartitionSynth, "synth program", {"vk2s"}, true, false},
        {"Live", kPartitionLive, "file", {"vk2l"}, true, true},
        {"Settings", kPartitionSettings, "file", {"vk2y"}, true, true},
    }),
    .bundles = {{"Program", "Program Bundle", "vk2pb", {"Zezud:A", "Samp Lib:A", "Zezud:B", "Samp Lib:B"}},
                {"Synth", "Synth Program Bundle", "vk2synthpb", {"Samp Lib:"}}},
    .categories = {{"Program", kKorvo2ProgramCategories}, {"Synth", kKorvo2ProgramCategories}},
    .keyboards = {{2, 27, 103, 0},
                  {5, 29, 101, 0},
                  {1, 29, 101, 0},
                  {3, 21, 108, 0},
                  {6, 21, 108, 0},
                  {7, 21, 108, 5},
                  {0, 21, 108, 5}},
    .entries = {{"Zezud", 0, "1"},
                {"Zezud", 8, "9"},
                {"Zezud", 9, "A"},
                {"Zezud", 10, "B"},
                {"Program", 0, "01:1"},
                {"Program", 7, "02:3"}},
    .osVersion = 300,
};

TEST(Korvo2Model, AnswersItsTable) {
    ProductTest::ExpectModel(kKorvo2);
}

TEST(Korvo2Model, OsBuildAndProtocolPickTheKindsAndFeatures) {
    // The rows sit on the edges of each rule. Piano files of V6 start at OS 229, with the build
    // unchanged. The category column follows the build: 768 has it even on OS 172, while 767 lacks
    // it on OS 173. On OS 173, build 771 takes second generation samples and 767 does not.
    // Protocol 6 loses the bundles in spite of the newest OS and build in the table.
    const struct {
        uint32_t osVersion, build, protocol;
        // The newest piano-file version the piano partition takes: 599 for V5, 699 for V6.
        uint32_t pianoMax;
        // The newest sample-file version: 199 for the first generation, 299 the second.
        uint32_t sampleMax;
        bool categoryColumn;
        bool bundles;
    } cases[] = {
        {228, 700, 7, 599, 199, false, true}, {229, 700, 7, 699, 199, false, true},
        {172, 768, 7, 599, 199, true, true},  {173, 771, 7, 599, 299, true, true},
        {173, 767, 7, 599, 199, false, true}, {300, 800, 6, 699, 299, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.osVersion << "/" << c.build << "/" << c.protocol);
        const CKorvo2 model(SCaps{33, c.osVersion, c.build, c.protocol, 1});
        const SPartition& piano = *model.GetPartitionByName("Zezud");
        // A partition can hold several file specs, so the newest accepted version is the maximum
        // over all of them.
        uint32_t pianoMax = 0;
        for (const auto& spec : piano.fileSpecs)
            pianoMax = std::max(pianoMax, spec->GetVersionMax());
        EXPECT_EQ(pianoMax, c.pianoMax);
        const SPartition& samples = *model.GetPartitionByName("Samp Lib");
        EXPECT_EQ(samples.fileSpecs.GetFileSpec(CFileType::s_kVSMP).GetVersionMax(), c.sampleMax);
        EXPECT_EQ(samples.showColCategory, c.categoryColumn);
        EXPECT_EQ(model.IsPartitionSupported("Zezud Pedal"), c.bundles);
        // Bundles, dependency info, the pedal partition and the convert version 6 come and go
        // together; a protocol without bundles leaves the convert version at 0.
        for (const char* name : {"Program", "Synth"}) {
            const SPartition& programs = *model.GetPartitionByName(name);
            EXPECT_EQ(programs.IsBundleSupported(), c.bundles) << name;
            EXPECT_EQ(programs.GetDepInfo().count > 0, c.bundles) << name;
            EXPECT_EQ(programs.programConvertVersion, c.bundles ? 6u : 0u) << name;
        }
    }
}

TEST(Korvo2Model, ProgramVersionCheckTellsToConvert) {
    const CKorvo2 model(SCaps{33, 300, 800, 7, 1});
    const CCheckList& checks = model.GetPartitionByName("Program")->checks;
    // The index below is the count minus one, which means nothing for an empty list, so the test
    // must stop here in that case.
    ASSERT_GE(checks.GetCnt(), 1u);
    const CCheck& last = checks[checks.GetCnt() - 1];
    EXPECT_EQ(last.GetType(), kCheckFileVersion);
    EXPECT_EQ(last.GetErrorMessage(),
              "Tip: You have programs older than version 6 in this instrument.\nTo enable the "
              "new features such as Bundles, Substitute, Relink and Info, please convert.");
}

TEST(Korvo2Model, EXSubModelsBackUpUnderTheirOwnName) {
    // The expected texts are chosen by IsModelEX itself, so the loop shows that both backup texts
    // agree with it. The fixed answers for 5 and 2 after the loop pin down the function.
    for (const uint32_t subModel : {1u, 3u, 4u, 6u}) {
        const CKorvo2 model(SCaps{33, 300, 800, 7, subModel});
        EXPECT_EQ(model.GetExt_Backup().GetString(), CKorvo2::IsModelEX(subModel) ? "vk2exb" : "vk2b");
        EXPECT_EQ(model.GetDesc_Backup(),
                  CKorvo2::IsModelEX(subModel) ? "Vesk Korvo 2 EX Backup" : "Vesk Korvo 2 Backup");
    }
    EXPECT_TRUE(CKorvo2::IsModelEX(5));
    EXPECT_FALSE(CKorvo2::IsModelEX(2));
}

TEST(Korvo2Model, PianoFilesGoToTheBankOfTheirMainTypeAndWurlitzersFollowTheContent) {
    const uint32_t kNone = 0xFFFFFFFF;
    // Main type 3 is the one tried under several content versions: it goes to bank 2 when the
    // version is unset or 1, and to bank 3 in the row with version 0. The entry passes through as
    // 6. A plain stream or a sample file gives result 1 and leaves both outputs at 99.
    const struct {
        uint32_t contentVersion; // kNone: never set
        CFileType type;
        Quarn::FileStream::EStreamType stream;
        unsigned mainType;
        int result;
        unsigned bank;
    } cases[] = {
        {kNone, CFileType::s_kVPNO, EStreamType_TBIN, 3, 0, 2},
        {1, CFileType::s_kVPNO, EStreamType_TBIN, 3, 0, 2},
        {0, CFileType::s_kVPNO, EStreamType_TVSP, 3, 0, 3},
        {kNone, CFileType::s_kVPNO, EStreamType_TBIN, 1, 0, 0},
        {kNone, CFileType::s_kVPNO, EStreamType_TBIN, 2, 0, 2},
        {kNone, CFileType::s_kVPNO, EStreamType_TBIN, 4, 0, 4},
        {kNone, CFileType::s_kVPNO, EStreamType_TBIN, 5, 0, 0},
        {kNone, CFileType::s_kVPNO, EStreamType_TBIN, 6, 0, 1},
        {kNone, CFileType::s_kVPNO, EStreamType_TBIN, 7, 0, 5},
        {kNone, CFileType::s_kVPNO, EStreamType_TBIN, 8, 0, 3},
        {kNone, CFileType::s_kVPNO, EStreamType_TBIN, 0, 0, 3},
        {kNone, CFileType::s_kVPNO, EStreamType_Plain, 3, 1, 99},
        {kNone, CFileType::s_kVSMP, EStreamType_TBIN, 3, 1, 99},
    };
    for (const auto& c : cases) {
        // A new model for each row keeps a content version set by an earlier row from reaching the
        // rows that need it unset.
        CKorvo2 model(SCaps{33, 300, 800, 7, 1});
        if (c.contentVersion != kNone)
            model.ContentVersion_Set(c.contentVersion);
        unsigned bank = 99;
        unsigned entry = 99;
        EXPECT_EQ(model.ConvertLocation(c.type, c.stream, 0, c.mainType, 6, &bank, &entry), c.result);
        EXPECT_EQ(bank, c.bank) << c.contentVersion << " " << c.mainType;
        EXPECT_EQ(entry, c.result == 0 ? 6u : 99u);
        EXPECT_EQ(model.GetLocationConverter(), &model);
    }
}

TEST(Korvo2Model, BanksAppendTheirCategories) {
    // Each row holds the kind, the bank, the result and the categories that are added. Sample
    // banks are valid up to 25; bank 26 and the unknown kind 2 give result 1 and add nothing.
    // Piano bank 6 is accepted, but yields only 0xFFFFFFFF.
    ProductTest::ExpectBankCategories(CKorvo2(SCaps{33, 300, 800, 7, 1}),
                                      {
                                          {kCategoryInstrumentOther, 0, 0, {5, 1, 16, 8, 0}},
                                          {kCategoryInstrumentOther, 1, 0, {6}},
                                          {kCategoryInstrumentOther, 2, 0, {3, 2}},
                                          {kCategoryInstrumentOther, 3, 0, {14, 15}},
                                          {kCategoryInstrumentOther, 4, 0, {4}},
                                          {kCategoryInstrumentOther, 5, 0, {7}},
                                          {kCategoryInstrumentOther, 6, 0, {0xFFFFFFFF}},
                                          {kCategoryInstrumentSampLib, 12, 0, {0x00010007}},
                                          {kCategoryInstrumentSampLib, 25, 0, {0}},
                                          {kCategoryInstrumentSampLib, 26, 1, {}},
                                          {static_cast<ECategoryIntrumentType>(2), 0, 1, {}},
                                      });
}

TEST(Korvo2Model, SynthSamplesAreListedWithTheirRelatedCategories) {
    const CKorvo2 model(SCaps{33, 300, 800, 7, 1});
    // The argument and the results carry their 16-bit halves in opposite order: 0x000A0004 comes
    // back as 0x0004000A. Every member of a group yields the whole group, itself included, so
    // 0x000A0000, 0x000A0004 and 0x000A0007 share one list. 0x000A0001 belongs to no group and
    // adds nothing.
    const std::pair<uint32_t, std::vector<uint32_t>> cases[] = {
        {0x000A0000, {0x0004000A, 0x0000000A, 0x0007000A}},
        {0x000A0004, {0x0004000A, 0x0000000A, 0x0007000A}},
        {0x000A0007, {0x0004000A, 0x0000000A, 0x0007000A}},
        {0x00010000, {0x00000001, 0x0003000A}},
        {0x000A0003, {0x00000001, 0x0003000A}},
        {0x000A0001, {}},
    };
    for (const auto& [category, expected] : cases) {
        std::vector<uint32_t> categories;
        model.AddExtraCategories(category, categories);
        EXPECT_EQ(categories, expected) << std::hex << category;
    }
}

TEST(Korvo2Model, ContentVersionsAndBackupsOfOtherVersions) {
    const wxString kNewerOs =
        "The backup archive you have selected was created with a more recent Vesk Korvo 2 OS "
        "version than you have installed.\n\nTo use this backup archive, please update your "
        "Vesk Korvo 2 OS.\n\nDownload the latest software from https://www.tolvane.com.";
    const wxString kNoMainType =
        "An error ocurred while converting backup archive: Unable to get main type for file.";
    // Only a backup of version 0 on an instrument of version 1 reaches the conversion, so the
    // unreadable file in EPiano2 matters in the last row alone. Equal versions skip it, and a
    // bundle passes even when it is newer than the instrument. A newer backup is refused with 1.
    const struct {
        uint32_t instrument;
        EArchive kind;
        uint32_t archive;
        bool wurlitzers; // the backup holds a file, no piano file, among the second electric pianos
        int result;
        wxString text;
    } cases[] = {
        {0, kArchiveBackup, 0, true, 0, "Success"},   {1, kArchiveBackup, 1, true, 0, "Success"},
        {0, kArchiveBundle, 1, true, 0, "Success"},   {0, kArchiveBackup, 1, false, 1, kNewerOs},
        {1, kArchiveBackup, 2, false, 1, kNewerOs},   {1, kArchiveBackup, 0, false, 0, "Success"},
        {1, kArchiveBackup, 0, true, 2, kNoMainType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.instrument << " " << c.kind << " " << c.archive << " " << c.wurlitzers);
        CScratchDir dir;
        // Two bytes are no piano container either, yet this file does not stop the conversion as
        // long as EPiano2 is absent.
        WriteFileBytes(dir.Path() / "Zezud" / "EPiano1" / "E1.vpno", "e1");
        if (c.wurlitzers)
            WriteFileBytes(dir.Path() / "Zezud" / "EPiano2" / "W.vpno", "w");
        CKorvo2 model(SCaps{33, 300, 800, 7, 1});
        model.ContentVersion_Set(c.instrument);
        EXPECT_EQ(model.Archive_OnPostUnZip(c.kind, wxString::FromUTF8(dir.Path().string()), c.archive),
                  c.result);
        EXPECT_EQ(model.Archive_GetResultString(), c.text);
    }
    // Instruments of version 0 and 1 take archives up to their own version. An instrument of
    // version 2 does not even take version 0.
    const struct {
        uint32_t instrument, archive;
        bool supported;
    } versions[] = {{1, 0, true}, {1, 1, true}, {1, 2, false}, {0, 0, true}, {0, 1, false}, {2, 0, false}};
    for (const auto& v : versions) {
        CKorvo2 model(SCaps{33, 300, 800, 7, 1});
        model.ContentVersion_Set(v.instrument);
        EXPECT_EQ(model.ContentVersion_IsSupported(v.archive), v.supported)
            << v.instrument << " " << v.archive;
    }
}

// A piano file of the main type in a TBIN container at the entry.
void WritePiano(const std::filesystem::path& path, uint8_t mainType, uint16_t entry) {
    // The main type goes into the bank field of the inner TVSP header, while the outer TBIN header
    // keeps bank 0 and the entry. A conversion must therefore read the payload to learn the type
    // and change the outer header to move the piano.
    WriteFileBytes(path,
                   ContainerFixtures::MakeTBIN({.type = "vpno",
                                                .bank = 0,
                                                .entry = entry,
                                                .payload = ContainerFixtures::MakeTVSP({.bank = mainType})}));
}

// The bank and entry a TBIN header stores.
std::pair<unsigned, unsigned> RawHeaderLocation(const std::filesystem::path& path) {
    const std::string bytes = ReadFileBytes(path);
    // Each byte becomes unsigned before it is widened; a plain char of 0xFF could otherwise turn
    // into -1 and set all the higher bits. The bytes 02 00 give 2. at() throws when the file is
    // too short.
    const auto le16 = [&](size_t at) {
        return static_cast<unsigned>(static_cast<uint8_t>(bytes.at(at)) |
                                     static_cast<uint8_t>(bytes.at(at + 1)) << 8);
    };
    return {le16(12), le16(14)};
}

TEST(Korvo2Model, WurlitzersOfAnOldBackupTakeTheFreeElectricPianoLocations) {
    CScratchDir dir;
    const auto first = dir.Path() / "Zezud" / "EPiano1";
    const auto second = dir.Path() / "Zezud" / "EPiano2";
    // This leaves gaps at 2 and from 4 upward for the pianos that have to move.
    for (const uint16_t entry : {0, 1, 3, 20})
        WritePiano(first / wxString::Format("E%d.vpno", entry).ToStdString(), 2, entry);
    WritePiano(second / "a-wurli.vpno", 3, 7);
    WritePiano(second / "b-other.vpno", 4, 7);
    WritePiano(second / "c-wurli.vpno", 3, 0);
    const std::string other = ReadFileBytes(second / "b-other.vpno");

    CKorvo2 model(SCaps{33, 300, 800, 7, 1});
    model.ContentVersion_Set(1);
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, wxString::FromUTF8(dir.Path().string()), 0), 0);
    // Pianos of main type 3 move to bank 2 and take the lowest free entries in the order of their
    // names: a-wurli gets 2, and c-wurli gets 4 because 3 is taken. Their old entries 7 and 0 play
    // no part, although 7 was free.
    EXPECT_EQ(RawHeaderLocation(second / "a-wurli.vpno"), std::make_pair(2u, 2u));
    EXPECT_EQ(RawHeaderLocation(second / "c-wurli.vpno"), std::make_pair(2u, 4u));
    // Main type 4 lies in the same folder but must not be touched, not even by rewriting it with
    // equal meaning, hence the comparison of raw bytes.
    EXPECT_EQ(ReadFileBytes(second / "b-other.vpno"), other);
}

TEST(Korvo2Model, WurlitzerLocationsThatCannotBeGiven) {
    const wxString kFailed = "An error ocurred while converting backup archive: ";
    // Fifteen pianos fill entries 0 to 14 and leave no free location. With three, entry 3 is free,
    // so the damaged file gets past the search and fails when its header is to be updated.
    const struct {
        const char* name;
        uint16_t firstCnt; // electric pianos taking locations 0 and up
        bool damaged;      // the Wurlitzer piano's payload no longer matches its checksum
        wxString text;
    } cases[] = {
        {"all taken", 15, false,
         kFailed + "Unable to reassign Wurlitzer location, unable to get free location."},
        {"damaged", 3, true, kFailed + "Unable to reassign Wurlitzer location, unable to update meta data."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScratchDir dir;
        for (uint16_t entry = 0; entry < c.firstCnt; ++entry)
            WritePiano(dir.Path() / "Zezud" / "EPiano1" / wxString::Format("E%d.vpno", entry).ToStdString(),
                       2, entry);
        const auto wurlitzer = dir.Path() / "Zezud" / "EPiano2" / "W.vpno";
        WritePiano(wurlitzer, 3, 9);
        if (c.damaged) {
            std::string bytes = ReadFileBytes(wurlitzer);
            // Flipping one bit of the last byte keeps the length and the headers intact, so the
            // main type can still be read and only the checksum is wrong.
            bytes.back() ^= 1;
            WriteFileBytes(wurlitzer, bytes);
        }
        const std::string before = ReadFileBytes(wurlitzer);
        CKorvo2 model(SCaps{33, 300, 800, 7, 1});
        model.ContentVersion_Set(1);
        EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, wxString::FromUTF8(dir.Path().string()), 0), 2);
        EXPECT_EQ(model.Archive_GetResultString(), c.text);
        // In both failures the piano must keep its exact bytes, with no half-written header.
        EXPECT_EQ(ReadFileBytes(wurlitzer), before);
    }
}

} // namespace
