/*
 * Checks the CKorvo3 model: its static table, the kinds and features that depend on the OS and
 * sub-model, the mapping of piano banks and categories, and the handling of archives with another
 * content version. Most tests start from Model(), set a content version where it matters and then
 * query the model. The archive tests write programs into a scratch folder, run Archive_OnPostUnZip
 * and compare the folder before and after. Depending on the pair of versions, the call accepts the
 * archive (0), refuses it (1), or converts the folder, which gives 2 when the conversion fails.
 */
#include "ConnectionStub.h"
#include "ModelTable.h"

#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/product/BackupFolder.h"
#include "lib/product/Korvo3.h"
#include "tests/lib/foundation/filestream/ContainerFixtures.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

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

// The highest OS version the model accepts; it also serves as an ordinary OS version in the test
// of the kinds.
const uint32_t kOpen = 0xEFFFFFFF;

// The synth categories are left out of this table because their order matters; a separate test
// below compares them one by one.
const SModelTable kKorvo3 = {
    .id = 38,
    .name = "Vesk Korvo 3",
    .versionMin = 250,
    .versionRecommended = 254,
    .versionMax = kOpen,
    .backupExt = "vk3b",
    .backupDesc = "Vesk Korvo 3 Backup",
    .partitions = ProductTest::WithPianoAndPedalPartitions({
        {"Samp Lib", kPartitionSampLib, "sample", {"vsmp3"}, true, false},
        {"SWave", kPartitionNative, "file", {"vsmp3"}, false, true},
        {"Program", kPartitionProgramEx, "program", {"vk3f"}, true, false},
        {"Song", kPartitionSong, "song", {"vk3s"}, true, false},
        {"Synth", kPartitionSynth, "synth preset", {"vk3y"}, true, false},
        {"Live", kPartitionLive, "file", {"vk3l"}, true, true},
        {"Settings", kPartitionSettings, "file", {"vk3t"}, true, true},
        {"E2P FFS", kPartitionNative, "file", {"*"}, false, true},
    }),
    .bundles = {{"Program", "Program Bundle", "vk3fb", {"Zezud:A", "Samp Lib:A", "Zezud:B", "Samp Lib:B"}},
                {"Song",
                 "Song Bundle",
                 "vk3sbundle",
                 {"Program:1", "Program:2", "Program:3", "Program:4", "Program:5"}},
                {"Synth", "Synth Bundle", "vk3synthpb", {"Samp Lib:"}}},
    .categories = {{"Program", {{0, "Acoustic"}, {1, "Bass"},   {27, "Dazuzezo"}, {30, "Arpeggio"},
                                {4, "Fantasy"},  {5, "FX"},     {21, "Grand"},    {28, "Harpsichord"},
                                {6, "Lead"},     {7, "Organ"},  {8, "Pad"},       {10, "Guitar/Plucked"},
                                {11, "String"},  {12, "Synth"}, {22, "Upright"},  {13, "Vocal"},
                                {2, "Wind"},     {14, "User"},  {17, "None"},     {23, "EPiano1"},
                                {24, "EPiano2"}}}},
    .keyboards = {{0, 29, 101, 0},
                  {1, 29, 101, 0},
                  {2, 21, 108, 0},
                  {3, 29, 101, 0},
                  {4, 29, 101, 0},
                  {5, 21, 108, 0},
                  {6, 21, 108, 5}},
    .entries = {{"Program", 0, "11"}, {"Program", 4, "15"}, {"Program", 5, "21"}},
    .osVersion = 300,
};

// The defaults give an OS above all the limits tested below, so a test that does not care about
// the OS gets the newest kinds.
CKorvo3 Model(uint32_t osVersion = 300, uint32_t subModel = 0) {
    return CKorvo3(SCaps{38, osVersion, 1, 8, subModel});
}

// What every file below a folder holds, by its path inside the folder.
std::map<std::string, std::string> Tree(const std::filesystem::path& root) {
    // Paths relative to the root make two snapshots comparable with ==. Only regular files are
    // entered, so an empty folder does not show up and needs a check of its own.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), root).string()] = ReadFileBytes(entry.path());
    return files;
}

void WriteProgram(const std::filesystem::path& path, uint16_t bank, uint16_t entry) {
    // The payload is the file's own name, so programs with different names differ in content as
    // well, and a mix-up of their data would show in a comparison of trees.
    WriteFileBytes(path,
                   ContainerFixtures::MakeTBIN(
                       {.type = "vk3f", .bank = bank, .entry = entry, .payload = path.filename().string()}));
}

std::pair<unsigned, unsigned> StoredLocation(const std::filesystem::path& path) {
    Quarn::FileStream::CMetaData meta;
    // The ASSERT macros of GoogleTest need a function that returns void, so a failure here is
    // recorded and the function still returns what meta holds.
    EXPECT_EQ(ContainerFixtures::Open(wxString::FromUTF8(path.string()), meta).result,
              Quarn::FileStream::EResult_Success);
    return {meta.GetBank(), meta.GetEntry()};
}

wxString FolderOf(const CScratchDir& dir) {
    return wxString::FromUTF8(dir.Path().string());
}

} // namespace

TEST(Korvo3Model, AnswersItsTable) {
    ProductTest::ExpectModel(kKorvo3);
}

TEST(Korvo3Model, OsVersionPicksTheKinds) {
    // Three limits are tested from both sides. From OS 141 the first program is labelled "11"
    // instead of "01", from 161 the sixth piano generation is taken, and from 226 the sample
    // editor is supported.
    const struct {
        uint32_t osVersion;
        uint32_t pianoMax; // 599: the fifth piano generation, 699: the sixth
        const char* firstProgram;
        bool sampleEditor3;
    } cases[] = {
        {140, 599, "01", false}, {141, 599, "11", false}, {160, 599, "11", false},  {161, 699, "11", false},
        {225, 699, "11", false}, {226, 699, "11", true},  {kOpen, 699, "11", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.osVersion);
        const CKorvo3 model = Model(c.osVersion);
        uint32_t pianoMax = 0;
        for (const auto& spec : model.GetPartitionByName("Zezud")->fileSpecs)
            pianoMax = std::max(pianoMax, spec->GetVersionMax());
        EXPECT_EQ(pianoMax, c.pianoMax);
        EXPECT_EQ(model.GetPartitionByName("Program")->FormatEntry(0), c.firstProgram);
        EXPECT_EQ(model.IsSampleEditor3Supported(), c.sampleEditor3);
    }
    // Before OS 141 the label is a running number counted from one, so index 12 gives "13" without
    // any rows.
    EXPECT_EQ(Model(140).GetPartitionByName("Program")->FormatEntry(12), "13");
}

TEST(Korvo3Model, SynthPresetsKeepTheCodecsCategoryOrder) {
    const CKorvo3 model = Model();
    const SPartition& synth = *model.GetPartitionByName("Synth");
    // The sequence is part of the expectation. It follows neither the numbers nor the alphabet:
    // 0x00090002 comes before 0x00090001, and 0x00090003 follows much later. Sorting the list
    // would break the test.
    const std::vector<std::pair<uint32_t, wxString>> expected = {
        {0x00090002, "Ensemble Strings"},
        {0x00090001, "Solo Strings"},
        {0x000C0002, "Ensemble Brass"},
        {0x000C0001, "Solo Brass"},
        {0x00120002, "Ensemble Wind"},
        {0x00120001, "Solo Wind"},
        {0x000D0000, "Orchestral"},
        {0x00010000, "Bass"},
        {0x00050000, "Guitar/Plucked"},
        {0x00070001, "Tuned Percussion"},
        {0x00080000, "Zezud"},
        {0x00060000, "Organ"},
        {0x00030000, "Accordion/Harm"},
        {0x000B0000, "Choir"},
        {0x00090003, "Analog Strings"},
        {0x00100000, "Mellotron"},
        {0x000A0004, "Classic Synth"},
        {0x000A0001, "Pad Synth"},
        {0x000A0007, "Lead Synth"},
        {0x000A0003, "Bass Synth"},
        {0x00110000, "Rhythmic"},
        {0x00020000, "Drums"},
        {0x00040000, "Effects"},
        {0x000E0000, "Misc"},
        {0x000F0000, "User"},
        {0x00000000, "Undefined"},
    };
    std::vector<std::pair<uint32_t, wxString>> shown;
    for (const auto& category : synth.GetCategories())
        shown.emplace_back(category.number, category.name);
    EXPECT_EQ(shown, expected);
    // The category that stands for none differs by partition: 0 for synth presets, where it is
    // "Undefined", and 17 for programs. Both are listed last.
    EXPECT_EQ(synth.Category_GetNone(), 0u);
    EXPECT_TRUE(synth.showColCategory);

    const SPartition& programs = *model.GetPartitionByName("Program");
    EXPECT_EQ(programs.Category_GetNone(), 17u);
    EXPECT_EQ(programs.GetCategories().back().name, "None");
}

TEST(Korvo3Model, SWaveExpectsEightFiles) {
    const CKorvo3 model = Model();
    const SPartition& swave = *model.GetPartitionByName("SWave");
    const std::vector<ECheck> expected = {kCheckFileStatus, kCheckFileCntNonZero, kCheckFileCnt,
                                          kCheckFileStatus};
    // The loop indexes the check list by the expected size, so a list of another length must end
    // the test first. The status check appears twice, at the start and at the end.
    ASSERT_EQ(swave.checks.GetCnt(), expected.size());
    for (uint32_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(swave.checks[i].GetType(), expected[i]) << i;
    EXPECT_TRUE(swave.checks[2].GetErrorMessage().StartsWith(
        "Warning: This partition does not contain 8 SWave files."));
    EXPECT_FALSE(swave.showColCategory);
    EXPECT_FALSE(model.GetPartitionByName("Song")->showColCategory);
    EXPECT_EQ(model.GetPartitionByName("Zezud Pedal")->checks[0].GetType(), kCheckOldPedalSounds);
}

TEST(Korvo3Model, SecondGenerationSamplesAreTranscoded) {
    const CKorvo3 model = Model();
    EXPECT_TRUE(model.IsTranscode(Quarn::FileSystem::CFile("/tmp/a.vsmp")));
    EXPECT_FALSE(model.IsTranscode(Quarn::FileSystem::CFile("/tmp/a.vsmp3")));
    EXPECT_TRUE(model.IsOrganizeUniqueNamesEnabled());
    EXPECT_TRUE(model.IsFileCacheSupported());
}

TEST(Korvo3Model, PianoFilesOfOlderModelsMoveToTheirNewBank) {
    const CKorvo3 model = Model();
    // The index is the old bank and the value the new one: old bank 6 goes to 1, while 15 and 16
    // both go to 5. Several old banks share a new one, so the old number cannot be recovered
    // afterwards. The entry is kept as 3, and both container kinds must agree.
    const unsigned kBankOfOld[] = {4, 0, 2, 2, 3, 0, 1, 3, 4, 4, 4, 4, 4, 4, 4, 5, 5, 4};
    for (unsigned old = 0; old < std::size(kBankOfOld); ++old) {
        for (const auto stream : {EStreamType_TBIN, EStreamType_TVSP}) {
            unsigned bank = 99, entry = 99;
            EXPECT_EQ(model.ConvertLocation(CFileType::s_kVPNO, stream, 7, old, 3, &bank, &entry), 0);
            EXPECT_EQ(bank, kBankOfOld[old]) << old;
            EXPECT_EQ(entry, 3u);
        }
    }
    unsigned bank = 99, entry = 99;
    // A plain stream and a sample file are refused with 1, and neither call may overwrite the
    // marker 99.
    EXPECT_EQ(model.ConvertLocation(CFileType::s_kVPNO, EStreamType_Plain, 0, 2, 3, &bank, &entry), 1);
    EXPECT_EQ(model.ConvertLocation(CFileType::s_kVSMP, EStreamType_TBIN, 0, 2, 3, &bank, &entry), 1);
    EXPECT_EQ(bank, 99u);
    EXPECT_EQ(model.GetLocationConverter(), &model);
}

TEST(Korvo3Model, BanksAppendTheirCategories) {
    // Banks 0 to 3 list exactly the old banks that the conversion above sends there, such as 5 and
    // 1 for bank 0. The match ends at bank 5, which also lists 8 and 0, although files from those
    // banks go to bank 4. One table can therefore not be derived from the other.
    ProductTest::ExpectBankCategories(Model(), {
                                                   {kCategoryInstrumentOther, 0, 0, {5, 1}},
                                                   {kCategoryInstrumentOther, 1, 0, {6}},
                                                   {kCategoryInstrumentOther, 2, 0, {3, 2}},
                                                   {kCategoryInstrumentOther, 3, 0, {4, 7}},
                                                   {kCategoryInstrumentOther, 4, 0, {14}},
                                                   {kCategoryInstrumentOther, 5, 0, {15, 16, 8, 0}},
                                                   {kCategoryInstrumentOther, 6, 0, {0xFFFFFFFF}},
                                                   {kCategoryInstrumentSampLib, 12, 0, {0x00010007}},
                                                   {kCategoryInstrumentSampLib, 25, 0, {0}},
                                                   {kCategoryInstrumentSampLib, 26, 1, {}},
                                                   {static_cast<ECategoryIntrumentType>(2), 0, 1, {}},
                                               });
}

TEST(Korvo3Model, BrassAndWindAreListedTogether) {
    // Each solo or ensemble category of brass brings in its wind partner and the other way round.
    // The result has its 16-bit halves swapped: 0x000C0001, "Solo Brass", adds 0x00010012, which
    // stands for 0x00120001, "Solo Wind". Other numbers in the brass group, such as 0x000C0003,
    // add nothing.
    const std::pair<uint32_t, std::vector<uint32_t>> cases[] = {
        {0x000C0001, {0x00010012}}, {0x000C0002, {0x00020012}}, {0x00120001, {0x0001000C}},
        {0x00120002, {0x0002000C}}, {0x000C0000, {}},           {0x000C0003, {}},
        {0x00090001, {}},
    };
    const CKorvo3 model = Model();
    for (const auto& [category, appended] : cases) {
        // The 42 already in the list must survive in front, which shows that the call appends.
        std::vector<uint32_t> categories = {42};
        model.AddExtraCategories(category, categories);
        std::vector<uint32_t> expected = {42};
        expected.insert(expected.end(), appended.begin(), appended.end());
        EXPECT_EQ(categories, expected) << std::hex << category;
    }
}

TEST(Korvo3Model, SubModelsWithTheirOwnPianoBankNames) {
    // Sub-models 3 and 4 show their own bank names; 2 and 5 do not. The piano partition comes last
    // in every row, but its index varies, so the row for sub-model 3 shows that the model does not
    // rely on a fixed position.
    const struct {
        uint32_t subModel;
        std::vector<wxString> partitions;
        bool renamed;
    } cases[] = {
        {4, {"Samp Lib", "Zezud"}, true},
        {3, {"Zezud"}, true},
        {2, {"Samp Lib", "Zezud"}, false},
        {5, {"Samp Lib", "zezud"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subModel);
        CKorvo3 model = Model(300, c.subModel);
        ProductTest::CConnection connection(c.partitions);
        // OnConnect comes before the bank names are set. The new names must therefore still apply
        // to partition info that arrives after the connection was made.
        model.OnConnect(connection);
        Quarn::FileManager::CPartition& piano = *connection.GetPartition(c.partitions.size() - 1);
        // This is a local copy, so the changed bank names reach the partition only through
        // SetInfo.
        Quarn::Protocol::FileTransfer::CPartInfo info = piano.GetInfo();
        for (auto& bank : info.props.banks)
            bank.SetBankName("Bank");
        piano.SetInfo(info);
        const auto& banks = piano.GetProps().banks;
        // Only banks 3 and 5 are renamed, and only for display: bank 4 keeps its name, and the
        // name used for the file system stays "Bank" even when the shown one is "Clav".
        EXPECT_EQ(banks[3].GetBankName_UI(), c.renamed ? "Clav" : "Bank");
        EXPECT_EQ(banks[5].GetBankName_UI(), c.renamed ? "Misc" : "Bank");
        EXPECT_EQ(banks[4].GetBankName_UI(), "Bank");
        EXPECT_EQ(banks[3].GetBankName_FS(), "Bank");
    }
}

TEST(Korvo3Model, SetListsAndMultiBankBundlesFollowTheContentVersion) {
    // Content version 3 is the only one with set list mode 1, and 5 is the only one that allows a
    // bundle over four banks. Five banks are refused in every version.
    const struct {
        uint32_t content;
        uint32_t setListMode;
        bool multiBankOf4;
    } cases[] = {{3, 1, false}, {4, 0, false}, {5, 0, true}};
    for (const auto& c : cases) {
        CKorvo3 model = Model();
        model.ContentVersion_Set(c.content);
        EXPECT_TRUE(model.GetSetListInfo().isSupported);
        EXPECT_EQ(model.GetSetListInfo().setListMode, c.setListMode) << c.content;
        EXPECT_EQ(model.Bundle_IsMultiBankDownloadOk(4), c.multiBankOf4) << c.content;
        EXPECT_FALSE(model.Bundle_IsMultiBankDownloadOk(5));
    }
    for (const uint32_t version : {0u, 2u, 6u})
        EXPECT_FALSE(Model().ContentVersion_IsSupported(version));
    for (const uint32_t version : {3u, 4u, 5u})
        EXPECT_TRUE(Model().ContentVersion_IsSupported(version));
}

TEST(Korvo3Model, ArchivesOfOtherContentVersions) {
    const wxString kSite =
        "\n\nMake sure you are using the latest version of both Vesk Sound Manager and the "
        "instrument OS.\n\nDownload the latest software from https://www.tolvane.com.";
    const wxString kBackupText = "The backup archive you have selected does not match the content version of "
                                 "the connected instrument (archive is v3, instrument is v5)." +
                                 kSite;
    const auto bundleText = [&](int bundle, int instrument) {
        return wxString::Format("The bundle you have selected does not match the content version of the "
                                "connected instrument (bundle is v%d, instrument is v%d).",
                                bundle, instrument) +
               kSite;
    };
    // For bundles, versions 4 and 5 are interchangeable in both directions, while 3 fits only 3,
    // and 6 is refused. A bundle marked 0xFFFFFFFF counts as version 3: it passes on an instrument
    // of version 3, and the refusal on version 4 names it as v3. A version 3 backup is refused on
    // version 5.
    const struct {
        EArchive kind;
        uint32_t archive, instrument;
        int result;
        wxString text;
    } cases[] = {
        {kArchiveBackup, 5, 5, 0, "Success"},          {kArchiveBackup, 3, 5, 1, kBackupText},
        {kArchiveBundle, 0xFFFFFFFF, 3, 0, "Success"}, {kArchiveBundle, 0xFFFFFFFF, 4, 1, bundleText(3, 4)},
        {kArchiveBundle, 3, 5, 1, bundleText(3, 5)},   {kArchiveBundle, 4, 5, 0, "Success"},
        {kArchiveBundle, 5, 4, 0, "Success"},          {kArchiveBundle, 6, 5, 1, bundleText(6, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.archive << " " << c.instrument);
        CScratchDir dir;
        CKorvo3 model = Model();
        model.ContentVersion_Set(c.instrument);
        EXPECT_EQ(model.Archive_OnPostUnZip(c.kind, FolderOf(dir), c.archive), c.result);
        EXPECT_EQ(model.Archive_GetResultString(), c.text);
    }
}

TEST(Korvo3Model, ThirdVersionBackupsGetUniqueNamesOnAFourthVersionInstrument) {
    CScratchDir dir;
    // Without an installed function the backup cannot be converted, which gives 2. With one, all
    // three partitions are asked about in a fixed order, and a refusal for "Synth" does not keep
    // "Song" from being asked before the call ends with 2.
    const struct {
        bool installed;
        wxString refused; // the partition whose names cannot be made unique
        int result;
    } cases[] = {{false, "", 2}, {true, "", 0}, {true, "Synth", 2}};
    for (const auto& c : cases) {
        std::vector<wxString> asked;
        if (c.installed)
            SetBackupEnsureUniqueNames(
                [&](const Quarn::FileSystem::CFolder& folder, const wxString& partition) {
                    EXPECT_EQ(folder.GetFullPath(), FolderOf(dir));
                    asked.push_back(partition);
                    return partition != c.refused;
                });
        CKorvo3 model = Model();
        model.ContentVersion_Set(4);
        EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, FolderOf(dir), 3), c.result);
        const std::vector<wxString> all = {"Program", "Synth", "Song"};
        EXPECT_EQ(asked, c.installed ? all : std::vector<wxString>());
        // The installed function outlives the loop body, but it refers to asked and c, which do
        // not. It must be removed before they go away; this also gives later tests a clean start.
        SetBackupEnsureUniqueNames(nullptr);
    }
}

TEST(Korvo3Model, ProgramBanksOfFiftyBecomeBanksOfTwentyFiveAndBack) {
    // Both numberings share one running index: 7:49 is 7 * 50 + 49 = 399, which is 15 * 25 + 24,
    // so 15:24 in "Bank P". Going back, 1:5 is 1 * 25 + 5 = 30, so 0:30 in "Bank A".
    const struct {
        uint32_t archive, instrument;
        uint16_t bank, entry;
        const char* folder;
        unsigned newBank, newEntry;
    } cases[] = {
        {4, 5, 7, 49, "Bank P", 15, 24},
        {4, 5, 0, 30, "Bank B", 1, 5},
        {5, 4, 15, 24, "Bank H", 7, 49},
        {5, 4, 1, 5, "Bank A", 0, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.archive << " " << c.bank << ":" << c.entry);
        CScratchDir dir;
        // "Bank X" fits none of the rows on purpose: the target folder must come from the location
        // stored in the file, not from the folder it was found in.
        WriteProgram(dir.Path() / "Program" / "Bank X" / "Strings.vk3f", c.bank, c.entry);
        CKorvo3 model = Model();
        model.ContentVersion_Set(c.instrument);
        EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, FolderOf(dir), c.archive), 0);
        const auto tree = Tree(dir.Path());
        // Exactly one file must remain, since a copy left in the old folder would count as a
        // second program. The check also protects the use of begin() below.
        ASSERT_EQ(tree.size(), 1u);
        const std::filesystem::path moved = dir.Path() / "Program" / c.folder / "Strings.vk3f";
        EXPECT_EQ(tree.begin()->first, std::filesystem::relative(moved, dir.Path()).string());
        EXPECT_EQ(StoredLocation(moved), std::make_pair(c.newBank, c.newEntry));
    }
}

TEST(Korvo3Model, FailedProgramBankConversionLeavesTheBackupAsItWas) {
    const wxString failed = "Backup_ConvertProgramBanks: ";
    // The second program makes the conversion fail in two ways. 8:25 is index 8 * 50 + 25 = 425,
    // which would be bank 17, past the 15:24 that 7:49 becomes. The other file cannot be opened at
    // all, so its bank and entry are not used.
    const struct {
        const char* name;
        bool broken;          // a container of a header version no reader knows
        uint16_t bank, entry; // of the second program
        const char* reason;   // the text's start
    } cases[] = {
        {"Beyond.vk3f", false, 8, 25, "Failed to translate file meta data for "},
        {"Broken.vk3f", true, 0, 0, "Failed to get file meta data for "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScratchDir dir;
        // This program could be converted without trouble. It must nevertheless end up unchanged,
        // so a failure on one file has to undo or hold back the work on all the others.
        WriteProgram(dir.Path() / "Program" / "Bank A" / "A.vk3f", 0, 1);
        const std::filesystem::path second = dir.Path() / "Program" / "Bank Z" / c.name;
        if (c.broken)
            WriteFileBytes(second, ContainerFixtures::MakeTBIN({.headerVersion = 2}));
        else
            WriteProgram(second, c.bank, c.entry);
        WriteFileBytes(dir.Path() / "Synth" / "S.vk3y", "synth");
        const auto before = Tree(dir.Path());

        CKorvo3 model = Model();
        model.ContentVersion_Set(5);
        EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, FolderOf(dir), 4), 2);
        EXPECT_EQ(model.Archive_GetResultString(), failed + c.reason + wxString::FromUTF8(second.string()));
        EXPECT_EQ(Tree(dir.Path()), before);
        // The tree comparison ignores empty folders, so a leftover working folder has to be looked
        // for by name.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Program_X"));
    }

    // A backup without a "Program" folder fails as well, here in the direction from 25 to 50
    // entries a bank. The message ends with the system's own error text, and nothing may be
    // created in the empty folder.
    CScratchDir empty;
    CKorvo3 model = Model();
    model.ContentVersion_Set(4);
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, FolderOf(empty), 5), 2);
    EXPECT_EQ(model.Archive_GetResultString(),
              failed + "Failed to rename directory: No such file or directory");
    EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));
}

TEST(Korvo3Model, FactoryMakesItForEverySubModel) {
    // Sub-model 9 has no row in the keyboard table, yet the factory must still produce this class
    // for it.
    for (const uint32_t subModel : {0u, 5u, 9u}) {
        const auto model = ProductTest::MakeModel(38, 254, subModel);
        ASSERT_NE(model, nullptr);
        EXPECT_NE(dynamic_cast<CKorvo3*>(model.get()), nullptr);
        EXPECT_TRUE(CKorvo3::S_IsModelSupported(static_cast<uint16_t>(subModel)));
    }
}
