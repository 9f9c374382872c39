#include "lib/product/Korvo.h"

#include "lib/product/PartitionKinds.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Quarn::Product;
using Quarn::FileStream::EStreamType_Plain;
using Quarn::FileStream::EStreamType_TBIN;
using Quarn::FileStream::EStreamType_TVSP;
using Quarn::FileSystem::CFileType;

namespace {

constexpr uint32_t kNone = 0;

struct SVariantCase {
    uint32_t id;
    uint32_t osVersion;
    uint32_t build;
    EResult result;
    const std::type_info* type;
    const char* name;
    uint32_t versionMin, versionRecommended, versionMax;
    // The window of vpno piano files; kNone when the piano partition takes none.
    uint32_t pianoMin, pianoMax;
    const char* pianoLabel;
    bool clavHack;
};

const SVariantCase kVariantCases[] = {
    {3, 500, 0, kResultOk, &typeid(CKorvo), "Vesk Korvo", 500, 508, 0xEFFFFFFF, 400, 599, "4.x or 5.x",
     false},
    {3, 1, 1, kResultOk, &typeid(CKorvo), "Vesk Korvo", 500, 508, 0xEFFFFFFF, 400, 599, "4.x or 5.x", false},
    {3, 499, 0, kResultOk, &typeid(CKorvo_PreVPNOv5), "Vesk Korvo", 400, 420, 499, 400, 499, "4.x", false},
    {3, 411, 0, kResultOk, &typeid(CKorvo_PreVPNOv5), "Vesk Korvo", 400, 420, 499, 400, 499, "4.x", true},
    {3, 399, 0, kResultOk, &typeid(CKorvoPreV400), "Vesk Korvo", 312, 508, 399, kNone, kNone, "", true},
    {3, 311, 0, kResultOSNotSupported, nullptr, "", 0, 0, 0, 0, 0, "", false},
    {3, 1, 2, kResultOSNotSupported, nullptr, "", 0, 0, 0, 0, 0, "", false},
    {8, 550, 0, kResultOk, &typeid(CKorvoEX), "Vesk Korvo EX", 550, 608, 0xEFFFFFFF, 400, 599, "4.x or 5.x",
     false},
    {8, 549, 0, kResultOk, &typeid(CKorvoEX_PreVPNOv5), "Vesk Korvo EX", 400, 516, 549, 400, 499, "4.x",
     false},
    {8, 509, 0, kResultOk, &typeid(CKorvoEX_PreVPNOv5), "Vesk Korvo EX", 400, 516, 549, 400, 499, "4.x",
     true},
    {8, 399, 0, kResultOSNotSupported, nullptr, "", 0, 0, 0, 0, 0, "", false},
    {4, 500, 0, kResultProductNotSupported, nullptr, "", 0, 0, 0, 0, 0, "", false},
};

class KorvoVariantTest : public testing::TestWithParam<SVariantCase> {};

TEST_P(KorvoVariantTest, FactoryPicksTheVariantOfTheOsVersion) {
    const SVariantCase& c = GetParam();
    std::unique_ptr<CProductBase> model;
    ASSERT_EQ(CKorvoBase::New(SCaps{c.id, c.osVersion, c.build, 0, 0}, model), c.result);
    if (!c.type) {
        EXPECT_EQ(model, nullptr);
        return;
    }
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(typeid(*model), *c.type);
    EXPECT_EQ(model->GetName(), c.name);
    EXPECT_EQ(model->GetVersion_Min(), c.versionMin);
    EXPECT_EQ(model->GetVersion_Recommended(), c.versionRecommended);
    EXPECT_EQ(model->GetVersion_Max(), c.versionMax);
    EXPECT_EQ(model->GetExt_Backup().GetString(), "vkb");
    EXPECT_EQ(model->GetDesc_Backup(), "Vesk Korvo Backup");

    const SPartition* piano = model->GetPartitionByName("Zezud");
    EXPECT_EQ(piano->dazuzezoHack, c.clavHack);
    EXPECT_TRUE(piano->bankTranslation);
    EXPECT_EQ(piano->fileSpecs.GetSupported(CFileType::s_kVSP), CFileSpecList::kSupported);
    const CFileSpec& vpno = piano->fileSpecs.GetFileSpec(CFileType::s_kVPNO);
    if (c.pianoMin == kNone) {
        EXPECT_NE(vpno.GetType(), CFileType::s_kVPNO);
    } else {
        EXPECT_EQ(vpno.GetVersionMin(), c.pianoMin);
        EXPECT_EQ(vpno.GetVersionMax(), c.pianoMax);
        EXPECT_EQ(vpno.GetVersionInfo(), c.pianoLabel);
    }
    for (const char* name : {"Native (FFS)", "Program", "Synth"})
        EXPECT_TRUE(model->IsPartitionSupported(name)) << name;
    EXPECT_FALSE(model->GetPartitionByName("Program")->showColCategory);
    EXPECT_EQ(model->GetPartitionByName("Synth")->GetType(), kPartitionSynth);
}

INSTANTIATE_TEST_SUITE_P(Korvo, KorvoVariantTest, testing::ValuesIn(kVariantCases));

TEST(KorvoTest, UnknownOsVersionKeepsThePianoWorkaround) {
    EXPECT_TRUE(CKorvo_PreVPNOv5(SCaps{3, kUnknownVersion, kUnknownVersion, 0, 0})
                    .GetPartitionByName("Zezud")
                    ->dazuzezoHack);
}

TEST(KorvoTest, VersionQueryAnswersTheOldestMinimumAndTheNewestRecommendation) {
    struct {
        uint32_t id;
        bool known;
        uint32_t min, recommended;
    } const cases[] = {{3, true, 312, 508}, {8, true, 400, 608}, {4, false, 7, 7}};
    for (const auto& c : cases) {
        uint32_t min = 7;
        uint32_t recommended = 7;
        EXPECT_EQ(CKorvoBase::GetVersionMinAndRecommended(c.id, &min, &recommended), c.known) << c.id;
        EXPECT_EQ(min, c.min) << c.id;
        EXPECT_EQ(recommended, c.recommended) << c.id;
    }
}

TEST(KorvoTest, PianoFilesGoToTheBankOfTheirMainType) {
    const CKorvo korvo(SCaps{3, 500, 0, 0, 0});
    const std::pair<unsigned, unsigned> banks[] = {{0, 0}, {1, 5}, {2, 0}, {3, 1}, {4, 2},
                                                   {5, 3}, {6, 4}, {7, 2}, {8, 5}, {9, 0}};
    for (const auto& [incoming, expected] : banks) {
        unsigned bank = 99;
        unsigned entry = 99;
        EXPECT_EQ(korvo.ConvertLocation(CFileType::s_kVPNO, EStreamType_TBIN, 0, incoming, 4, &bank, &entry),
                  0);
        EXPECT_EQ(bank, expected) << incoming;
        EXPECT_EQ(entry, 4u);
    }
}

TEST(KorvoTest, ConvertsOnlyItsPianoTypesInAContainer) {
    const CKorvo korvo(SCaps{3, 500, 0, 0, 0});
    const CKorvoPreV400 oldest(SCaps{3, 312, 0, 0, 0});
    struct {
        const CKorvoBase* model;
        CFileType type;
        Quarn::FileStream::EStreamType stream;
        int result;
    } const cases[] = {
        {&korvo, CFileType::s_kVPNO, EStreamType_TVSP, 0},  {&korvo, CFileType::s_kVSP, EStreamType_TBIN, 0},
        {&korvo, CFileType::s_kVPNO, EStreamType_Plain, 1}, {&korvo, CFileType::s_kVSMP, EStreamType_TBIN, 1},
        {&oldest, CFileType::s_kVPNO, EStreamType_TBIN, 1}, {&oldest, CFileType::s_kVSP, EStreamType_TBIN, 0},
    };
    for (const auto& c : cases) {
        unsigned bank = 99;
        unsigned entry = 99;
        EXPECT_EQ(c.model->ConvertLocation(c.type, c.stream, 0, 1, 0, &bank, &entry), c.result);
    }
    EXPECT_EQ(korvo.GetLocationConverter(), &korvo);
}

TEST(KorvoTest, PianoBanksFilterByTheirCategoriesAndAppend) {
    const CKorvo korvo(SCaps{3, 500, 0, 0, 0});
    const std::pair<uint32_t, std::vector<uint32_t>> cases[] = {
        {0, {3, 2, 14, 15, 16, 8, 0}},
        {1, {3, 2, 14, 15, 16, 8, 0}},
        {2, {4, 7}},
        {3, {5}},
        {4, {6}},
        {5, {1}},
        {6, {0xFFFFFFFF}},
    };
    for (const auto& [bank, expected] : cases) {
        std::vector<uint32_t> categories = {42};
        EXPECT_EQ(korvo.BankToCategories(kCategoryInstrumentOther, bank, categories), 0);
        std::vector<uint32_t> all = {42};
        all.insert(all.end(), expected.begin(), expected.end());
        EXPECT_EQ(categories, all) << bank;
    }
}

TEST(KorvoTest, DisableClavHackClearsThePianoWorkaround) {
    CKorvoPreV400 oldest(SCaps{3, 312, 0, 0, 0});
    oldest.DisableClavHack();
    EXPECT_FALSE(oldest.GetPartitionByName("Zezud")->dazuzezoHack);
}

} // namespace
