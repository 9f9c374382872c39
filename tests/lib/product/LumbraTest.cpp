/*
 * Checks the two models CLumbra and CLumbra2 against tables of expected answers. The parameterized
 * test goes through CProduct::Set, so it also covers which OS version and build the factory
 * refuses. The plain tests construct the classes directly from SCaps and ask about entry names,
 * keyboard range, piano banks and bank categories. No test shares a model with another, so they
 * can run in any order.
 */
#include "lib/product/Lumbra.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Quarn::Product;
using Quarn::FileStream::EStreamType_Plain;
using Quarn::FileStream::EStreamType_TBIN;
using Quarn::FileSystem::CFileType;

namespace {

// The first three fields become the SCaps given to the factory. The fields after type are read
// only when type is set.
struct SLumbraCase {
    uint32_t id, osVersion, build;
    EResult result;
    // Null marks a row the factory must refuse. A pointer is stored because std::type_info can't
    // be copied; the object that typeid names lives until the program ends.
    const std::type_info* type;
    const char* name;
    uint32_t versionRecommended;
    const char* backupExt;
    const char* backupDesc;
    // The highest sample-file version the library takes: 199 for the first generation, 299
    // the second, 0 without a library.
    uint32_t sampleMax;
    std::vector<const char*> partitions;
};

const std::vector<const char*> kLumbraPartitions = {"Zezud (Native)", "Zezud", "Pedal (Native)",
                                                    "Program",        "Live",  "System"};
const std::vector<const char*> kLumbra2Partitions = {"Zezud (Native)",
                                                     "Zezud",
                                                     "Zezud Pedal (Native)",
                                                     "Zezud Pedal",
                                                     "Samp Lib (Native)",
                                                     "Samp Lib",
                                                     "Program",
                                                     "Live",
                                                     "Settings"};

// For id 34 the OS version counts before the build: 117 with build 222 reaches 299, while 117 with
// 221 and 116 with 500 both stay at 199. Version 1 is taken with build 1 and refused with build 2.
const SLumbraCase kLumbraCases[] = {
    {32, 0, 0, kResultOk, &typeid(CLumbra), "Vesk Lumbra", 148, "vlb", "Vesk Lumbra Backup", 0,
     kLumbraPartitions},
    {34, 117, 222, kResultOk, &typeid(CLumbra2), "Vesk Lumbra 2", 120, "vl2b", "Vesk Lumbra 2 Backup", 299,
     kLumbra2Partitions},
    {34, 117, 221, kResultOk, &typeid(CLumbra2), "Vesk Lumbra 2", 120, "vl2b", "Vesk Lumbra 2 Backup", 199,
     kLumbra2Partitions},
    {34, 116, 500, kResultOk, &typeid(CLumbra2), "Vesk Lumbra 2", 120, "vl2b", "Vesk Lumbra 2 Backup", 199,
     kLumbra2Partitions},
    {34, 1, 1, kResultOk, &typeid(CLumbra2), "Vesk Lumbra 2", 120, "vl2b", "Vesk Lumbra 2 Backup", 199,
     kLumbra2Partitions},
    {34, 1, 2, kResultOSNotSupported, nullptr, "", 0, "", "", 0, {}},
    {34, 99, 0, kResultOSNotSupported, nullptr, "", 0, "", "", 0, {}},
};

class LumbraModelTest : public testing::TestWithParam<SLumbraCase> {};

TEST_P(LumbraModelTest, FactoryMakesTheModelWithItsPartitions) {
    const SLumbraCase& c = GetParam();
    CProduct product;
    ASSERT_EQ(product.Set(SCaps{c.id, c.osVersion, c.build, 8, 0}), c.result);
    // Refused rows end here, before the product's model is dereferenced.
    if (!c.type)
        return;
    const CProductBase& model = *product.Get();
    // Applied to a reference to a polymorphic class, typeid gives the class of the object itself,
    // so a subclass of the expected one would fail too.
    EXPECT_EQ(typeid(model), *c.type);
    EXPECT_EQ(model.GetName(), c.name);
    EXPECT_EQ(model.GetVersion_Min(), 100u);
    EXPECT_EQ(model.GetVersion_Recommended(), c.versionRecommended);
    EXPECT_EQ(model.GetVersion_Max(), CProductBase::kVersionOpen);
    EXPECT_EQ(model.GetExt_Backup().GetString(), c.backupExt);
    EXPECT_EQ(model.GetDesc_Backup(), c.backupDesc);
    // The names in a row are distinct, so an equal count together with the loop below rules out an
    // extra partition. Their order isn't checked.
    EXPECT_EQ(model.GetPartitions().size(), c.partitions.size());
    for (const char* name : c.partitions)
        EXPECT_TRUE(model.IsPartitionSupported(name)) << name;
    // This lookup also runs for CLumbra, whose list has no "Samp Lib". The next line relies on
    // getting a partition without file specs for it, which then counts as 0.
    const SPartition* samples = model.GetPartitionByName("Samp Lib");
    EXPECT_EQ(samples->fileSpecs.GetCnt() ? samples->fileSpecs[0].GetVersionMax() : 0u, c.sampleMax);
    EXPECT_EQ(model.GetPartitionByName("Program")->IsBundleSupported(), c.id == 34);
}

INSTANTIATE_TEST_SUITE_P(Lumbra, LumbraModelTest, testing::ValuesIn(kLumbraCases));

TEST(LumbraTest, Lumbra2ProgramsShowFivePerBankAndBundleBothDependencies) {
    const CLumbra2 lumbra2(SCaps{34, 120, 300, 8, 0});
    const SPartition* program = lumbra2.GetPartitionByName("Program");
    // Five entries to a bank, both numbers shown from one: entry 7 is 7 / 5 = 1 and remainder 2,
    // hence "02:3". The first element spells out std::pair so that the list's element type can be
    // deduced.
    for (const auto& [entry, text] : {std::pair{0u, "01:1"}, {5u, "02:1"}, {7u, "02:3"}, {49u, "10:5"}})
        EXPECT_EQ(program->FormatEntry(entry), text) << entry;
    EXPECT_EQ(program->GetBundleExt().GetString(), "vl2pb");
    EXPECT_EQ(program->GetDepInfo().count, 2u);
    EXPECT_FALSE(program->IsSetCategorySupported());
}

TEST(LumbraTest, Lumbra2KeyboardBySubModel) {
    // The range includes both ends: 28 to 100 is 73 keys, 21 to 108 is 88. Sub-model 2 is refused
    // with 5 and has no range.
    struct {
        uint16_t model;
        int result;
        uint32_t lo, hi;
    } const cases[] = {{0, 0, 28, 100}, {1, 0, 28, 100}, {3, 0, 21, 108}, {2, 5, 0, 0}};
    for (const auto& c : cases) {
        // A new object for each row keeps the range of sub-model 3 from showing up in the refused
        // row after it.
        CLumbra2 lumbra2(SCaps{34, 120, 300, 8, 0});
        EXPECT_EQ(lumbra2.SetModel(c.model), c.result);
        EXPECT_EQ(lumbra2.GetKeyboardLoKey(), c.lo) << c.model;
        EXPECT_EQ(lumbra2.GetKeyboardHiKey(), c.hi) << c.model;
    }
}

TEST(LumbraTest, PianoFilesGoToEachModelsBank) {
    const CLumbra lumbra(SCaps{32, 120, 300, 8, 0});
    const CLumbra2 lumbra2(SCaps{34, 120, 300, 8, 0});
    // Both models are reached through their IConvert base, so one table can set them side by side:
    // type 1 goes to bank 3 in CLumbra and to bank 0 in CLumbra2.
    struct {
        const Quarn::FileStream::IConvert* model;
        unsigned pianoType;
        unsigned bank;
    } const cases[] = {{&lumbra, 1, 3}, {&lumbra2, 1, 0}, {&lumbra, 3, 2}, {&lumbra2, 3, 3},
                       {&lumbra, 7, 5}, {&lumbra2, 8, 3}, {&lumbra, 8, 3}};
    for (const auto& c : cases) {
        // No row expects 99, so a call that returns 0 without writing its outputs still fails.
        unsigned bank = 99;
        unsigned entry = 99;
        EXPECT_EQ(
            c.model->ConvertLocation(CFileType::s_kVPNO, EStreamType_TBIN, 0, c.pianoType, 2, &bank, &entry),
            0);
        EXPECT_EQ(bank, c.bank) << c.pianoType;
        EXPECT_EQ(entry, 2u);
    }
    unsigned bank = 99;
    unsigned entry = 99;
    // A piano file in a plain stream and a sample file in a TBIN stream are both turned down with
    // 1.
    EXPECT_EQ(lumbra.ConvertLocation(CFileType::s_kVPNO, EStreamType_Plain, 0, 1, 2, &bank, &entry), 1);
    EXPECT_EQ(lumbra2.ConvertLocation(CFileType::s_kVSMP, EStreamType_TBIN, 0, 1, 2, &bank, &entry), 1);
}

TEST(LumbraTest, PianoBanksAppendTheirCategories) {
    const CLumbra lumbra(SCaps{32, 120, 300, 8, 0});
    const CLumbra2 lumbra2(SCaps{34, 120, 300, 8, 0});
    // These lists are not the reverse of the piano type mapping above: CLumbra sends type 8 to
    // bank 3 but lists category 8 under bank 0. The order within a list matters, because vectors
    // compare element by element.
    struct {
        const CProductBase* model;
        uint32_t bank;
        std::vector<uint32_t> categories;
    } const cases[] = {
        {&lumbra, 0, {5, 16, 8, 0}}, {&lumbra, 2, {3, 2, 14, 15}},    {&lumbra, 3, {1}},
        {&lumbra, 5, {7}},           {&lumbra2, 0, {5, 1, 16, 8, 0}}, {&lumbra2, 2, {3, 2}},
        {&lumbra2, 3, {14, 15}},     {&lumbra2, 6, {0xFFFFFFFF}},
    };
    for (const auto& c : cases) {
        // BankToCategories appends, so a vector kept across rows would still hold the earlier
        // categories.
        std::vector<uint32_t> categories;
        EXPECT_EQ(c.model->BankToCategories(kCategoryInstrumentOther, c.bank, categories), 0);
        EXPECT_EQ(categories, c.categories) << c.model->GetName() << " " << c.bank;
    }
}

} // namespace
