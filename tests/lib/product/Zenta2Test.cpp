/*
 * Compares the Zenta 2 model with a table of expected answers, then tests what depends on its
 * sample library layout. OS version and build select one of three layouts, and the layout in turn
 * decides which partitions exist, which bank a sample category belongs to, whether a sample's
 * location is converted and whether an unpacked backup is accepted. Most tests build the model
 * directly from an SCaps whose second and third values are the OS version and build, so changing a
 * build number in a case can move it to another layout.
 */
#include "ModelTable.h"

#include "lib/product/Zenta2.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quarn::Product;
using ProductTest::SModelTable;
using Quarn::FileStream::EStreamType_Plain;
using Quarn::FileStream::EStreamType_TBIN;
using Quarn::FileSystem::CFileType;
using TestSupport::CScratchDir;
using TestSupport::WriteFileBytes;
namespace Cat = Dufa::VeskSmp;

namespace {

// Describes the model at OS version 100, which has the six partitions of the newest layout and no
// "Transient". The program entries show five to a page: entry 4 is "1:5", entry 5 starts page two
// as "2:1", and entry 9 is "2:5".
const SModelTable kZenta2 = {
    .id = 44,
    .name = "Vesk Zenta 2",
    .versionMin = 80,
    .versionRecommended = 100,
    .versionMax = 0xEFFFFFFF,
    .backupExt = "vz2b",
    .backupDesc = "Vesk Zenta 2 Backup",
    .partitions =
        {
            {"Samp Lib (Native)", kPartitionNative, "file", {"*"}, false, true},
            {"Samp Lib", kPartitionSampLib, "sample", {"vsmp3"}, true, false},
            {"Program", kPartitionProgramEx, "program", {"vz2p"}, true, false},
            {"Live", kPartitionLive, "file", {"vz2l"}, true, true},
            {"Settings", kPartitionSettings, "file", {"vz2s"}, true, true},
            {"E2P FFS", kPartitionNative, "file", {"*"}, false, true},
        },
    .bundles = {{"Program",
                 "Program Bundle",
                 "vz2pbundle",
                 {"Samp Lib:A", "Samp Lib:B", "Samp Lib:C", "Samp Lib:D"}}},
    .categories = {{"Program",
                    {{30, "Arpeggio"},
                     {36, "Accordion/Harm"},
                     {1, "Bass"},
                     {34, "Brass"},
                     {4, "Fantasy"},
                     {5, "FX"},
                     {10, "Guitar/Plucked"},
                     {6, "Lead"},
                     {7, "Organ"},
                     {8, "Pad"},
                     {3, "Drum/Perc"},
                     {9, "Zezud"},
                     {35, "Sequence"},
                     {11, "String"},
                     {12, "Synth"},
                     {13, "Vocal"},
                     {37, "Wind"},
                     {14, "User"},
                     {17, "None"}}}},
    .keyboards = {{0, 36, 96, 0}},
    .entries = {{"Program", 0, "1:1"}, {"Program", 4, "1:5"}, {"Program", 5, "2:1"}, {"Program", 9, "2:5"}},
    .osVersion = 100,
};

TEST(Zenta2Model, AnswersItsTable) {
    ProductTest::ExpectModel(kZenta2);
}

// Within OS version 84 the build decides: up to 374 gives layout 0, 375 to 443 layout 1, and 444
// onwards layout 2. Version 85 gives layout 2 even with build 0, so the version must be compared
// before the build.
TEST(Zenta2Model, OsVersionAndBuildPickTheSampleLibraryLayout) {
    const struct {
        uint32_t osVersion, build;
        ESampLibLayout layout;
        size_t partitions;
    } cases[] = {
        {84, 374, kSampLibLayout0, 7}, {84, 375, kSampLibLayout1, 6}, {84, 443, kSampLibLayout1, 6},
        {84, 444, kSampLibLayout2, 6}, {85, 0, kSampLibLayout2, 6},   {85, 374, kSampLibLayout2, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.osVersion << "/" << c.build);
        const CZenta2 model(SCaps{44, c.osVersion, c.build, 8, 0});
        EXPECT_EQ(model.GetSampLibLayout(), c.layout);
        EXPECT_EQ(model.GetPartitions().size(), c.partitions);
        // Layout 0 has no banks reserved for categories, so it shows a category column instead. It
        // also has the extra "Transient" partition, which makes seven rather than six.
        const bool reserved = c.layout != kSampLibLayout0;
        const SPartition& samples = *model.GetPartitionByName("Samp Lib");
        EXPECT_EQ(samples.hasDedicatedBanks, reserved);
        EXPECT_EQ(samples.showColCategory, !reserved);
        EXPECT_EQ(model.IsPartitionSupported("Transient"), !reserved);
    }
    // Build 374 is the last one with layout 0, the only layout where this pointer can be
    // dereferenced.
    const CZenta2 oldest(SCaps{44, 84, 374, 8, 0});
    const SPartition& transient = *oldest.GetPartitionByName("Transient");
    EXPECT_EQ(transient.GetType(), kPartitionNative);
    EXPECT_EQ(transient.GetEntityName(), "file");
    EXPECT_EQ(transient.fileSpecs[0].GetExt().GetString(), "vsmp3");
    EXPECT_EQ(transient.checks.GetCnt(), 0u);
    EXPECT_TRUE(transient.isHidden);
    EXPECT_FALSE(transient.isBackedUp);
    EXPECT_TRUE(transient.showColVersion);
}

// The same bank number means different things in different layouts: bank 22 belongs to category 15
// in layout 1 but to category 18 in layout 2. The subcategory can matter as well, since in layout
// 2 category 9 goes to bank 25 with subcategory 5 but to bank 15 with -1. Category 40 still gets a
// bank, 23 in layout 1.
TEST(Zenta2Model, CategoriesFindTheirBankInEachLayout) {
    const struct {
        Cat::EMainCat main;
        int sub;
        ESampLibLayout layout;
        uint32_t bank;
    } cases[] = {
        {static_cast<Cat::EMainCat>(18), 2, kSampLibLayout1, 23},
        {static_cast<Cat::EMainCat>(18), 2, kSampLibLayout2, 22},
        {static_cast<Cat::EMainCat>(18), -1, kSampLibLayout2, 22},
        {static_cast<Cat::EMainCat>(9), 5, kSampLibLayout2, 25},
        {static_cast<Cat::EMainCat>(9), -1, kSampLibLayout2, 15},
        {static_cast<Cat::EMainCat>(9), 1, kSampLibLayout1, 17},
        {static_cast<Cat::EMainCat>(4), 7, kSampLibLayout1, 6},
        {static_cast<Cat::EMainCat>(4), 7, kSampLibLayout2, 6},
        {static_cast<Cat::EMainCat>(12), 1, kSampLibLayout2, 3},
        {static_cast<Cat::EMainCat>(15), 0, kSampLibLayout1, 22},
        {static_cast<Cat::EMainCat>(15), 0, kSampLibLayout2, 24},
        {static_cast<Cat::EMainCat>(40), -1, kSampLibLayout1, 23},
        {static_cast<Cat::EMainCat>(0), 3, kSampLibLayout0, 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S_GetBank(c.main, c.sub, c.layout), c.bank) << c.main << "," << c.sub << " in " << c.layout;
}

// The category number holds the main category in its upper 16 bits and the subcategory in the
// lower ones: 0x00120002 is 18 and 2, which goes to bank 23 with build 400 and to bank 22 with
// build 500. A sample already in its right bank keeps entry 12; one that must move gets entry
// 0xFFFFFFFF. Plain streams, piano files and layout 0 are declined with result 1.
TEST(Zenta2Model, SamplesInAContainerGoToTheBankOfTheirCategory) {
    const struct {
        uint32_t build;
        CFileType type;
        Quarn::FileStream::EStreamType stream;
        unsigned category, bank;
        int result;
        unsigned newBank, newEntry;
    } cases[] = {
        {500, CFileType::s_kVSMP, EStreamType_TBIN, 0x00040007, 6, 0, 6, 12},
        {500, CFileType::s_kVSMP, EStreamType_TBIN, 0x00040007, 3, 0, 6, 0xFFFFFFFF},
        {400, CFileType::s_kVSMP, EStreamType_TBIN, 0x00120002, 23, 0, 23, 12},
        {500, CFileType::s_kVSMP, EStreamType_TBIN, 0x00120002, 23, 0, 22, 0xFFFFFFFF},
        {500, CFileType::s_kVSMP, EStreamType_Plain, 0x00040007, 3, 1, 99, 99},
        {500, CFileType::s_kVPNO, EStreamType_TBIN, 0x00040007, 3, 1, 99, 99},
        {300, CFileType::s_kVSMP, EStreamType_TBIN, 0x00040007, 3, 1, 99, 99},
    };
    for (const auto& c : cases) {
        const CZenta2 model(SCaps{44, 84, c.build, 8, 0});
        // 99 is a marker: when the conversion is declined, both outputs must still hold it.
        unsigned bank = 99;
        unsigned entry = 99;
        EXPECT_EQ(model.ConvertLocation(c.type, c.stream, c.category, c.bank, 12, &bank, &entry), c.result)
            << std::hex << c.category;
        EXPECT_EQ(bank, c.newBank) << std::hex << c.category;
        EXPECT_EQ(entry, c.newEntry) << std::hex << c.category;
        // The model serves as its own location converter, so the returned pointer is valid only as
        // long as the model.
        EXPECT_EQ(model.GetLocationConverter(), &model);
    }
}

// Bank 25 is the last with an answer; bank 26 gives result 1 and no categories, and so does bank 0
// of the other instrument category.
TEST(Zenta2Model, OnlySampleLibraryBanksHaveCategories) {
    const CZenta2 model(SCaps{44, 100, 500, 8, 0});
    ProductTest::ExpectBankCategories(model, {
                                                 {kCategoryInstrumentSampLib, 0, 0, {0x00000003}},
                                                 {kCategoryInstrumentSampLib, 12, 0, {0x00010007}},
                                                 {kCategoryInstrumentSampLib, 25, 0, {0}},
                                                 {kCategoryInstrumentSampLib, 26, 1, {}},
                                                 {kCategoryInstrumentOther, 0, 1, {}},
                                             });
    EXPECT_TRUE(model.IsOrganizeUniqueNamesEnabled());
    EXPECT_TRUE(model.IsFileCacheSupported());
    EXPECT_TRUE(model.IsSampleEditor3Supported());
}

// A backup description with the product version and build; the attributes can be left out
// one by one.
std::string Meta(const char* root, int fileVersion, const std::string& version, const std::string& build,
                 const std::string& skip = "") {
    // Product id 44 is the one the models here are built with. Version and build are the values
    // from which the backup's layout is worked out.
    const std::pair<std::string, std::string> fields[] = {
        {"file_version", std::to_string(fileVersion)},
        {"backup_format_version", "1"},
        {"product_id", "44"},
        {"product_version", version},
        {"product_build", build},
        {"product_content_version", "0"},
        {"manager_version", "300"},
        {"manager_build", "12"},
    };
    std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + root;
    for (const auto& [name, value] : fields)
        if (name != skip)
            xml += " " + name + "=\"" + value + "\"";
    return xml + "/>\n";
}

// A backup is accepted when its layout equals that of the connected unit; the exact version may
// differ, as 85/1 restores onto 84/500. Build "400abc" is still accepted as layout 1. A missing,
// incomplete or unreadable description is refused on every unit tried, layout 0 included, while a
// bundle needs no description.
TEST(Zenta2Model, BackupsOfAnotherBankLayoutAreRefused) {
    const wxString kMismatch =
        "The backup archive you have selected does not match the Samp Lib bank configuration "
        "of the connected instrument.\n\nA converter is coming...";
    const struct {
        const char* name;
        uint32_t build;   // of the connected unit, OS version 0.84
        std::string meta; // empty: no meta.xml
        EArchive kind;
        int result;
    } cases[] = {
        {"same layout 2", 500, Meta("backup", 1, "85", "1"), kArchiveBackup, 0},
        {"same layout 1", 400, Meta("backup", 1, "84", "400abc"), kArchiveBackup, 0},
        {"layout 0 onto 1", 400, Meta("backup", 1, "84", "374"), kArchiveBackup, 1},
        {"layout 2 onto 0", 300, Meta("backup", 1, "-1", "1"), kArchiveBackup, 1},
        {"no description", 500, "", kArchiveBackup, 1},
        {"no description, layout 0", 300, "", kArchiveBackup, 1},
        {"not a backup", 500, Meta("Backup", 1, "85", "1"), kArchiveBackup, 1},
        {"file version 2", 500, Meta("backup", 2, "85", "1"), kArchiveBackup, 1},
        {"attribute missing", 500, Meta("backup", 1, "85", "1", "manager_build"), kArchiveBackup, 1},
        {"broken", 500, "<backup file_version=", kArchiveBackup, 1},
        {"bundle", 300, "", kArchiveBundle, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so that no meta.xml of an earlier case can be found.
        CScratchDir dir;
        if (!c.meta.empty())
            WriteFileBytes(dir.Path() / "meta.xml", c.meta);
        CZenta2 model(SCaps{44, 84, c.build, 8, 0});
        // The result text belongs to the latest call, so this has to run before
        // Archive_GetResultString.
        EXPECT_EQ(model.Archive_OnPostUnZip(c.kind, wxString::FromUTF8(dir.Path().string()), 0), c.result);
        EXPECT_EQ(model.Archive_GetResultString(), c.result == 0 ? wxString("Success") : kMismatch);
    }
    // Without a description the function returns 3, a value apart from the three layouts, so it
    // cannot be mistaken for layout 0. The detailed reason goes to the text argument; the model
    // itself reports the general mismatch message.
    CScratchDir empty;
    wxString text;
    EXPECT_EQ(S_GetArchiveSampLibLayout(wxString::FromUTF8(empty.Path().string()), text), 3u);
    EXPECT_EQ(text,
              "The backup archive you have selected is corrupt.\n\n\"meta.xml\" did not load: the file could "
              "not be opened.");
}

} // namespace
