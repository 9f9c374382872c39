#include "lib/product/Fenwy3.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Quarn::Product;
using Quarn::FileStream::EStreamType_TBIN;
using Quarn::FileSystem::CFileType;

namespace {

struct SFenwy3Case {
    uint32_t id, osVersion, build;
    EResult result;
    const std::type_info* type;
    const char* name;
    uint32_t versionMin, versionRecommended, versionMax;
    uint32_t pianoMin, pianoMax;
    // The highest sample-file version the library takes: 199 for the first generation, 299 the second.
    uint32_t sampleMax;
    const char* program7;
};

const SFenwy3Case kFenwy3Cases[] = {
    {7, 250, 0, kResultOk, &typeid(CFenwy3), "Vesk Fenwy 3", 250, 314, 0xEFFFFFFF, 400, 599, 199, "4B"},
    {7, 311, 364, kResultOk, &typeid(CFenwy3), "Vesk Fenwy 3", 250, 314, 0xEFFFFFFF, 400, 599, 299, "4B"},
    {7, 311, 363, kResultOk, &typeid(CFenwy3), "Vesk Fenwy 3", 250, 314, 0xEFFFFFFF, 400, 599, 199, "4B"},
    {7, 1, 1, kResultOk, &typeid(CFenwy3), "Vesk Fenwy 3", 250, 314, 0xEFFFFFFF, 400, 599, 199, "4B"},
    {7, 249, 999, kResultOk, &typeid(CFenwy3_PreVPNOv5), "Vesk Fenwy 3", 100, 206, 206, 400, 499, 199, "4B"},
    {7, 99, 0, kResultOSNotSupported, nullptr, "", 0, 0, 0, 0, 0, 0, ""},
    {11, 313, 132, kResultOk, &typeid(CFenwy3HP), "Vesk Fenwy 3 HP", 100, 314, 0xEFFFFFFF, 500, 599, 299,
     "02:4"},
    {11, 313, 131, kResultOk, &typeid(CFenwy3HP), "Vesk Fenwy 3 HP", 100, 314, 0xEFFFFFFF, 500, 599, 199,
     "02:4"},
    {11, 0, 0, kResultOk, &typeid(CFenwy3HP), "Vesk Fenwy 3 HP", 100, 314, 0xEFFFFFFF, 500, 599, 199, "02:4"},
};

class Fenwy3ModelTest : public testing::TestWithParam<SFenwy3Case> {};

TEST_P(Fenwy3ModelTest, FactoryMakesTheModelOfTheIdAndOsVersion) {
    const SFenwy3Case& c = GetParam();
    CProduct product;
    ASSERT_EQ(product.Set(SCaps{c.id, c.osVersion, c.build, 8, 0}), c.result);
    if (!c.type)
        return;
    const CProductBase& model = *product.Get();
    EXPECT_EQ(typeid(model), *c.type);
    EXPECT_EQ(model.GetName(), c.name);
    EXPECT_EQ(model.GetVersion_Min(), c.versionMin);
    EXPECT_EQ(model.GetVersion_Recommended(), c.versionRecommended);
    EXPECT_EQ(model.GetVersion_Max(), c.versionMax);
    EXPECT_EQ(model.GetExt_Backup().GetString(), "vfb");
    EXPECT_EQ(model.GetDesc_Backup(), "Vesk Fenwy 3 Backup");
    EXPECT_TRUE(model.IsSampleEditor3Supported());

    const SPartition* piano = model.GetPartitionByName("Zezud");
    EXPECT_TRUE(piano->dazuzezoHack);
    EXPECT_EQ(piano->fileSpecs.GetFileSpec(CFileType::s_kVPNO).GetVersionMin(), c.pianoMin);
    EXPECT_EQ(piano->fileSpecs.GetFileSpec(CFileType::s_kVPNO).GetVersionMax(), c.pianoMax);
    EXPECT_EQ(model.GetPartitionByName("Samp Lib")->fileSpecs.GetFileSpec(CFileType::s_kVSMP).GetVersionMax(),
              c.sampleMax);
    EXPECT_EQ(model.GetPartitionByName("Program")->FormatEntry(7), c.program7);
    EXPECT_FALSE(model.GetPartitionByName("Program")->IsBundleSupported());
    EXPECT_FALSE(model.GetPartitionByName("Live")->isBackedUp);
    EXPECT_FALSE(model.GetPartitionByName("System")->isBackedUp);
    const SPartition* organ = model.GetPartitionByName("Organ Presets");
    EXPECT_EQ(organ->GetType(), kPartitionOrganPresets);
    EXPECT_TRUE(organ->hasDedicatedBanks);
    EXPECT_FALSE(organ->hasSecondPane);
    for (const char* name : {"Native (Zezud)", "Native (Samp Lib)"})
        EXPECT_TRUE(model.IsPartitionSupported(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Fenwy3, Fenwy3ModelTest, testing::ValuesIn(kFenwy3Cases));

TEST(Fenwy3Test, SubFactoryHandlesOnlyItsIdAndAnswersTheVersionQuery) {
    std::unique_ptr<CProductBase> model;
    EXPECT_EQ(CFenwy3Base::New(SCaps{11, 300, 0, 0, 0}, model), kResultProductNotSupported);
    uint32_t min = 7;
    uint32_t recommended = 7;
    EXPECT_FALSE(CFenwy3Base::GetVersionMinAndRecommended(11, &min, &recommended));
    EXPECT_EQ(min, 7u);
    ASSERT_TRUE(CFenwy3Base::GetVersionMinAndRecommended(7, &min, &recommended));
    EXPECT_EQ(min, 100u);
    EXPECT_EQ(recommended, 314u);
}

TEST(Fenwy3Test, KeyboardRangeBySubModel) {
    struct {
        uint32_t id;
        uint16_t model;
        int result;
        uint32_t lo, hi;
    } const cases[] = {
        {7, 1, 0, 36, 96}, {7, 2, 0, 29, 101}, {7, 3, 5, 0, 0}, {11, 3, 0, 29, 101}, {11, 1, 5, 0, 0}};
    for (const auto& c : cases) {
        CProduct product;
        ASSERT_EQ(product.Set(SCaps{c.id, 300, 0, 0, 0}), kResultOk);
        EXPECT_EQ(product.Get()->SetModel(c.model), c.result);
        EXPECT_EQ(product.Get()->GetKeyboardLoKey(), c.lo) << c.id << " " << c.model;
        EXPECT_EQ(product.Get()->GetKeyboardHiKey(), c.hi) << c.id << " " << c.model;
    }
}

TEST(Fenwy3Test, ProgramsShowBankAndSide) {
    const CPartitionProgramF3 program;
    for (const auto& [entry, text] : {std::pair{0u, "1A"}, {1u, "1B"}, {2u, "2A"}, {5u, "3B"}, {19u, "10B"}})
        EXPECT_EQ(program.FormatEntry(entry), text) << entry;
}

TEST(Fenwy3Test, PianoBanksTwoAndThreeShareTheirCategoriesOnlyOnFenwy3) {
    const CFenwy3 fenwy3(SCaps{7, 300, 0, 0, 0});
    const CFenwy3HP fenwy3HP(SCaps{11, 300, 0, 0, 0});
    struct {
        const CProductBase* model;
        uint32_t bank;
        std::vector<uint32_t> categories;
    } const cases[] = {
        {&fenwy3, 2, {3, 2, 14, 15}}, {&fenwy3, 3, {3, 2, 14, 15}}, {&fenwy3, 4, {4, 7}},
        {&fenwy3HP, 2, {3, 2}},       {&fenwy3HP, 3, {14, 15}},     {&fenwy3, 9, {0xFFFFFFFF}},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> categories;
        EXPECT_EQ(c.model->BankToCategories(kCategoryInstrumentOther, c.bank, categories), 0);
        EXPECT_EQ(categories, c.categories) << c.model->GetName() << " " << c.bank;
    }
}

TEST(Fenwy3Test, PianoFilesGoToTheFenwy4Banks) {
    const CFenwy3 fenwy3(SCaps{7, 300, 0, 0, 0});
    unsigned bank = 99;
    unsigned entry = 99;
    EXPECT_EQ(fenwy3.ConvertLocation(CFileType::s_kVPNO, EStreamType_TBIN, 0, 7, 1, &bank, &entry), 0);
    EXPECT_EQ(bank, 4u);
    EXPECT_EQ(fenwy3.ConvertLocation(CFileType::s_kVPNO, EStreamType_TBIN, 0, 9, 1, &bank, &entry), 0);
    EXPECT_EQ(bank, 3u);
}

} // namespace
