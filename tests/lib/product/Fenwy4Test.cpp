/*
 * Exercises the Fenwy 4 model, product id 35, both through the CProduct factory and by building
 * CFenwy4 directly from an SCaps. A parameterised suite applies one body of expectations to a
 * table of sub-model and OS combinations, while the plain tests cover refusal, entry labels and
 * two piano mappings: file to bank, and bank to categories. Those mappings report through out
 * parameters, so the tests seed them with marker values to tell written from untouched.
 */
#include "lib/product/Fenwy4.h"

#include "lib/product/Product.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Quarn::Product;
using Quarn::FileStream::EStreamType_Plain;
using Quarn::FileStream::EStreamType_TBIN;
using Quarn::FileStream::EStreamType_TVSP;
using Quarn::FileSystem::CFileType;

namespace {

struct SFenwy4Case {
    uint32_t osVersion, build, model;
    const char* backupExt;
    const char* backupDesc;
    uint32_t loKey, hiKey;
    // The highest sample-file version the library takes: 199 for the first generation, 299 the second.
    uint32_t sampleMax;
};

// The first three rows pin the threshold of the sample limit: 119/204 gives 299, 119/203 gives
// 199, and 118/999 still gives 199 because a high build does not make up for a lower OS version.
// The last row takes sub-model 3 to 299 as well, so the limit follows the OS and not the
// sub-model.
const SFenwy4Case kFenwy4Cases[] = {
    {119, 204, 1, "vf4db", "Vesk Fenwy 4D Backup", 36, 96, 299},
    {119, 203, 2, "vf4b", "Vesk Fenwy 4SW/HP Backup", 29, 101, 199},
    {118, 999, 3, "vf4b", "Vesk Fenwy 4SW/HP Backup", 29, 101, 199},
    {0xEFFFFFFF, 0xEFFFFFFF, 3, "vf4b", "Vesk Fenwy 4SW/HP Backup", 29, 101, 299},
};

class Fenwy4ModelTest : public testing::TestWithParam<SFenwy4Case> {};

TEST_P(Fenwy4ModelTest, SubModelAndOsPickBackupKeysAndSampleLibrary) {
    const SFenwy4Case& c = GetParam();
    CProduct product;
    ASSERT_EQ(product.Set(SCaps{35, c.osVersion, c.build, 8, c.model}), kResultOk);
    const CProductBase& model = *product.Get();
    EXPECT_EQ(model.GetName(), "Vesk Fenwy 4");
    EXPECT_EQ(model.GetVersion_Min(), 100u);
    EXPECT_EQ(model.GetVersion_Recommended(), 120u);
    EXPECT_EQ(model.GetVersion_Max(), CProductBase::kVersionOpen);
    EXPECT_EQ(model.GetExt_Backup().GetString(), c.backupExt);
    EXPECT_EQ(model.GetDesc_Backup(), c.backupDesc);
    EXPECT_EQ(model.GetKeyboardLoKey(), c.loKey);
    EXPECT_EQ(model.GetKeyboardHiKey(), c.hiKey);
    EXPECT_TRUE(model.IsSampleEditor3Supported());
    EXPECT_EQ(model.GetPartitionByName("Samp Lib")->fileSpecs.GetFileSpec(CFileType::s_kVSMP).GetVersionMax(),
              c.sampleMax);
    for (const char* name : {"Zezud (Native)", "Samp Lib (Native)", "Zezud", "Live", "Settings"})
        EXPECT_TRUE(model.IsPartitionSupported(name)) << name;

    const SPartition* program = model.GetPartitionByName("Program");
    EXPECT_EQ(program->GetBundleExt().GetString(), "vf4pb");
    EXPECT_EQ(program->GetBundleDesc(), "Program Bundle");
    EXPECT_EQ(program->GetDepInfo().count, 1u);
    EXPECT_EQ(program->GetDepInfo().entries[0].alternatives.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Fenwy4, Fenwy4ModelTest, testing::ValuesIn(kFenwy4Cases));

TEST(Fenwy4Test, FactoryRefusesUnknownSubModels) {
    for (const uint32_t model : {0u, 4u}) {
        CProduct product;
        EXPECT_EQ(product.Set(SCaps{35, 120, 300, 8, model}), kResultProductNotSupported) << model;
        EXPECT_EQ(product.GetId(), 35u);
    }
    // Building the model directly bypasses the factory and shows SetModel's own refusal: it
    // returns 5, and the low key then reads 0 instead of a sub-model's 36 or 29.
    CFenwy4 fenwy(SCaps{35, 120, 300, 8, 1});
    EXPECT_EQ(fenwy.SetModel(4), 5);
    EXPECT_EQ(fenwy.GetKeyboardLoKey(), 0u);
}

// Four programs to a bank, both numbers counted from 1 and the bank padded to two digits: entry 39
// is bank 39 / 4 + 1 = 10, program 39 % 4 + 1 = 4, hence 10:4.
TEST(Fenwy4Test, ProgramsShowBankAndProgramAndKeepTheirCategories) {
    const CPartitionProgramF4 program;
    for (const auto& [entry, text] :
         {std::pair{0u, "01:1"}, {3u, "01:4"}, {5u, "02:2"}, {39u, "10:4"}, {40u, "11:1"}})
        EXPECT_EQ(program.FormatEntry(entry), text) << entry;

    const CFenwy4 fenwy(SCaps{35, 120, 300, 8, 1});
    std::vector<uint32_t> ids;
    for (const auto& category : fenwy.GetPartitionByName("Program")->GetCategories())
        ids.push_back(category.number);
    // Sorted so that the check covers which categories exist and not the order they are listed in.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<uint32_t>{14, 17, 18, 19, 20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(fenwy.GetPartitionByName("Program")->Category_GetName(23), "EPiano1");
}

TEST(Fenwy4Test, PianoFilesInAContainerGoToTheBankOfTheirType) {
    const CFenwy4 fenwy(SCaps{35, 120, 300, 8, 1});
    struct {
        CFileType type;
        Quarn::FileStream::EStreamType stream;
        unsigned pianoType;
        int result;
        unsigned bank;
    } const cases[] = {
        {CFileType::s_kVPNO, EStreamType_TBIN, 1, 0, 0},  {CFileType::s_kVPNO, EStreamType_TBIN, 4, 0, 4},
        {CFileType::s_kVPNO, EStreamType_TVSP, 7, 0, 4},  {CFileType::s_kVPNO, EStreamType_TBIN, 8, 0, 3},
        {CFileType::s_kVPNO, EStreamType_TBIN, 0, 0, 3},  {CFileType::s_kVPNO, EStreamType_Plain, 4, 1, 99},
        {CFileType::s_kVSMP, EStreamType_TBIN, 4, 1, 99},
    };
    for (const auto& c : cases) {
        // 99 marks an output as untouched: a refused conversion returns 1 and must leave both as
        // they were, while an accepted one passes entry 6 straight through.
        unsigned bank = 99;
        unsigned entry = 99;
        EXPECT_EQ(fenwy.ConvertLocation(c.type, c.stream, 0, c.pianoType, 6, &bank, &entry), c.result);
        EXPECT_EQ(bank, c.bank) << c.pianoType;
        EXPECT_EQ(entry, c.result == 0 ? 6u : 99u);
    }
    EXPECT_EQ(fenwy.GetLocationConverter(), &fenwy);
}

// This mapping is not the reverse of the piano type one above: type 8 goes to bank 3, yet category
// 8 belongs to bank 0. Bank 5 yields the single value 0xFFFFFFFF.
TEST(Fenwy4Test, PianoBanksAppendTheirCategories) {
    const CFenwy4 fenwy(SCaps{35, 120, 300, 8, 1});
    const std::pair<uint32_t, std::vector<uint32_t>> cases[] = {
        {0, {5, 1, 16, 8, 0}}, {1, {6}}, {2, {3, 2}}, {3, {14, 15}}, {4, {4, 7}}, {5, {0xFFFFFFFF}},
    };
    for (const auto& [bank, expected] : cases) {
        // The 42 already in the vector must survive in front, which proves that results are
        // appended and the caller's list is not cleared.
        std::vector<uint32_t> categories = {42};
        EXPECT_EQ(fenwy.BankToCategories(kCategoryInstrumentOther, bank, categories), 0);
        EXPECT_EQ(categories.front(), 42u);
        EXPECT_EQ(std::vector<uint32_t>(categories.begin() + 1, categories.end()), expected) << bank;
    }
}

} // namespace
