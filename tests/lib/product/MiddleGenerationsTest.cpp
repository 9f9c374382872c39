// The rules the Fenwy 5 and 6 and the Lumbra 3 and 4 share or differ in, model by model.

#include "ModelTable.h"

#include <algorithm>

using namespace Quarn::Product;
using Quarn::FileStream::EStreamType_Plain;
using Quarn::FileStream::EStreamType_TBIN;
using Quarn::FileStream::EStreamType_TVSP;
using Quarn::FileSystem::CFileType;

namespace {

constexpr uint32_t kFenwy5Id = 39;
constexpr uint32_t kLumbra3Id = 40;
constexpr uint32_t kFenwy6Id = 41;
constexpr uint32_t kLumbra4Id = 42;

// Takes a build, which ProductTest::MakeModel fixes at 1. The result code of New is dropped, so a
// refusal shows only as a null pointer. The CProduct is gone after the statement, while the model
// lives on with the caller.
std::unique_ptr<CProductBase> Make(uint32_t id, uint32_t osVersion, uint32_t build = 1) {
    std::unique_ptr<CProductBase> model;
    CProduct().New(SCaps{id, osVersion, build, 9, 0}, model);
    return model;
}

// Takes the maximum over the file specs, because a piano partition can hold one spec per
// generation and their order shouldn't matter here. Without specs the answer is 0.
uint32_t NewestPianoVersion(const CProductBase& model) {
    uint32_t newest = 0;
    for (const auto& spec : model.GetPartitionByName("Zezud")->fileSpecs)
        newest = std::max(newest, spec->GetVersionMax());
    return newest;
}

// The form AddExtraCategories takes as input, with the halves the other way round from Listed:
// Packed(10, 3) is 0x000A0003, Listed(10, 3) is 0x0003000A. Both numbers must fit in 16 bits.
constexpr uint32_t Packed(uint32_t main, uint32_t sub) {
    return main << 16 | sub;
}

// A sound-library category: main in the low half, sub-category in the high half.
constexpr uint32_t Listed(uint32_t main, uint32_t sub) {
    // Listed(7, 1) gives 0x00010007, the number that the row for sample bank 12 below writes out.
    return sub << 16 | main;
}

} // namespace

// The first eight rows stand right at the limits, the last version before and the first one with
// the newer pianos: 145, 123, 121 and 103 in the order of the ids. The last two rows lie further
// out on either side.
TEST(MiddleGenerations, OsVersionPicksThePianoGeneration) {
    const struct {
        uint32_t id, osVersion, newestPiano;
    } cases[] = {
        {kFenwy5Id, 144, 599}, {kFenwy5Id, 145, 699},  {kLumbra3Id, 122, 599}, {kLumbra3Id, 123, 699},
        {kFenwy6Id, 120, 599}, {kFenwy6Id, 121, 699},  {kLumbra4Id, 102, 599}, {kLumbra4Id, 103, 699},
        {kFenwy5Id, 100, 599}, {kLumbra4Id, 250, 699},
    };
    for (const auto& c : cases) {
        const auto model = Make(c.id, c.osVersion);
        // Make can return null, and the next line dereferences the model.
        ASSERT_NE(model, nullptr) << c.id;
        EXPECT_EQ(NewestPianoVersion(*model), c.newestPiano) << c.id << " OS " << c.osVersion;
    }
    // No OS version is given here, and the models still answer with the newer piano generation.
    // The temporaries last until the end of the full expression, long enough for the query.
    for (const uint32_t id : {kFenwy5Id, kLumbra3Id, kFenwy6Id, kLumbra4Id})
        EXPECT_EQ(NewestPianoVersion(*CProduct().CreateForReadOnly(id)), 699u) << id;
}

TEST(MiddleGenerations, OnlyPianoFilesInAContainerMoveToTheBankOfTheirType) {
    const struct {
        CFileType type;
        Quarn::FileStream::EStreamType stream;
        unsigned pianoType;
        int result;
        // Two columns are enough because the models agree in pairs. Refused rows hold 99, the
        // value the outputs start with, so they check that a refusal writes nothing.
        unsigned fenwy5AndLumbra3Bank;
        unsigned fenwy6AndLumbra4Bank;
    } cases[] = {
        {CFileType::s_kVPNO, EStreamType_TVSP, 7, 0, 5, 3},
        {CFileType::s_kVPNO, EStreamType_TBIN, 1, 0, 0, 0},
        {CFileType::s_kVPNO, EStreamType_TBIN, 4, 0, 4, 3},
        {CFileType::s_kVPNO, EStreamType_TBIN, 6, 0, 1, 1},
        {CFileType::s_kVPNO, EStreamType_TBIN, 8, 0, 3, 4},
        {CFileType::s_kVPNO, EStreamType_TBIN, 14, 0, 3, 4},
        {CFileType::s_kVPNO, EStreamType_TBIN, 15, 0, 3, 5},
        {CFileType::s_kVPNO, EStreamType_TBIN, 16, 0, 3, 4},
        {CFileType::s_kVPNO, EStreamType_TBIN, 0, 0, 3, 4},
        {CFileType::s_kVPNO, EStreamType_Plain, 7, 1, 99, 99},
        {CFileType::s_kVSMP, EStreamType_TBIN, 7, 1, 99, 99},
    };
    for (const uint32_t id : {kFenwy5Id, kLumbra3Id, kFenwy6Id, kLumbra4Id}) {
        // OS version 250 lies above all four limits of the test before, so these are the models
        // with the newer pianos.
        const auto model = Make(id, 250);
        // The converter is obtained from the model, so the model is kept in a named variable that
        // outlives the inner loop.
        const Quarn::FileStream::IConvert& converter = *model->GetLocationConverter();
        for (const auto& c : cases) {
            unsigned bank = 99;
            unsigned entry = 99;
            // The third argument leaves no trace in the expected outputs: the bank follows from
            // the piano type, and the entry comes back as the 6 passed in.
            EXPECT_EQ(converter.ConvertLocation(c.type, c.stream, 0x00090002, c.pianoType, 6, &bank, &entry),
                      c.result)
                << id << " type " << c.pianoType;
            const unsigned expected =
                id == kFenwy5Id || id == kLumbra3Id ? c.fenwy5AndLumbra3Bank : c.fenwy6AndLumbra4Bank;
            EXPECT_EQ(bank, expected) << id << " type " << c.pianoType;
            EXPECT_EQ(entry, c.result == 0 ? 6u : 99u) << id << " type " << c.pianoType;
        }
    }
}

TEST(MiddleGenerations, BanksListTheirSoundLibraryCategories) {
    // The sample library answers for banks 0 to 25: bank 26 returns 1 and appends nothing. An
    // instrument type of 2 is refused in the same way, even for bank 0.
    const std::vector<ProductTest::SBankCategoriesRow> sampleRows = {
        {kCategoryInstrumentSampLib, 0, 0, {Listed(3, 0)}}, {kCategoryInstrumentSampLib, 12, 0, {0x00010007}},
        {kCategoryInstrumentSampLib, 25, 0, {0}},           {kCategoryInstrumentSampLib, 26, 1, {}},
        {static_cast<ECategoryIntrumentType>(2), 0, 1, {}},
    };
    // Bank 6 lies past the listed banks, yet the call returns 0 and appends 0xFFFFFFFF. A caller
    // can't tell from the result code alone, unlike with the sample library.
    std::vector<ProductTest::SBankCategoriesRow> sixBanks = {
        {kCategoryInstrumentOther, 0, 0, {5, 1, 16, 8, 0}},
        {kCategoryInstrumentOther, 1, 0, {6}},
        {kCategoryInstrumentOther, 2, 0, {3, 2}},
        {kCategoryInstrumentOther, 3, 0, {14, 15}},
        {kCategoryInstrumentOther, 4, 0, {4}},
        {kCategoryInstrumentOther, 5, 0, {7}},
        {kCategoryInstrumentOther, 6, 0, {0xFFFFFFFF}},
    };
    // The same twelve categories as in sixBanks, grouped differently: 4 and 7 share bank 3 here,
    // and 16, 8 and 0 move from bank 0 to join 15 in bank 5.
    std::vector<ProductTest::SBankCategoriesRow> korvo3Banks = {
        {kCategoryInstrumentOther, 0, 0, {5, 1}},       {kCategoryInstrumentOther, 1, 0, {6}},
        {kCategoryInstrumentOther, 2, 0, {3, 2}},       {kCategoryInstrumentOther, 3, 0, {4, 7}},
        {kCategoryInstrumentOther, 4, 0, {14}},         {kCategoryInstrumentOther, 5, 0, {15, 16, 8, 0}},
        {kCategoryInstrumentOther, 6, 0, {0xFFFFFFFF}},
    };
    // The sample rows go to the end of both tables, so all four models are held to the same sample
    // banks.
    sixBanks.insert(sixBanks.end(), sampleRows.begin(), sampleRows.end());
    korvo3Banks.insert(korvo3Banks.end(), sampleRows.begin(), sampleRows.end());
    for (const uint32_t id : {kFenwy5Id, kLumbra3Id})
        ProductTest::ExpectBankCategories(*Make(id, 250), sixBanks);
    for (const uint32_t id : {kFenwy6Id, kLumbra4Id})
        ProductTest::ExpectBankCategories(*Make(id, 250), korvo3Banks);
}

// A synth category brings its whole group, itself included: main 10 with sub 3 appends 1/0 and
// 10/3. Mains 12 and 18 bring only their counterpart with the same sub, so 12/1 appends 18/1
// alone, and sub 3 has none.
TEST(MiddleGenerations, RelatedSampleCategoriesAreListedTogether) {
    const std::vector<uint32_t> none;
    const std::vector<uint32_t> synthPair = {Listed(1, 0), Listed(10, 3)};
    const std::vector<uint32_t> synths = {Listed(10, 4), Listed(10, 0), Listed(10, 7)};
    // The Fenwy 5 knows the synth groups, the Fenwy 6 and Lumbra 4 the 12 and 18 pairs, and the
    // Lumbra 3 both.
    const struct {
        uint32_t category;
        std::vector<uint32_t> fenwy5;
        std::vector<uint32_t> lumbra3;
        std::vector<uint32_t> fenwy6AndLumbra4;
    } cases[] = {
        {Packed(10, 3), synthPair, synthPair, none},
        {Packed(1, 0), synthPair, synthPair, none},
        {Packed(10, 7), synths, synths, none},
        {Packed(10, 1), none, none, none},
        {Packed(12, 1), none, {Listed(18, 1)}, {Listed(18, 1)}},
        {Packed(12, 2), none, {Listed(18, 2)}, {Listed(18, 2)}},
        {Packed(18, 1), none, {Listed(12, 1)}, {Listed(12, 1)}},
        {Packed(18, 2), none, {Listed(12, 2)}, {Listed(12, 2)}},
        {Packed(12, 3), none, none, none},
        {Packed(9, 1), none, none, none},
    };
    for (const auto& c : cases) {
        for (const uint32_t id : {kFenwy5Id, kLumbra3Id, kFenwy6Id, kLumbra4Id}) {
            // The 42 already in the list must stay in front, which shows that the call appends and
            // doesn't clear.
            std::vector<uint32_t> categories = {42};
            Make(id, 250)->AddExtraCategories(c.category, categories);
            std::vector<uint32_t> expected = {42};
            const std::vector<uint32_t>& appended = id == kFenwy5Id    ? c.fenwy5
                                                    : id == kLumbra3Id ? c.lumbra3
                                                                       : c.fenwy6AndLumbra4;
            expected.insert(expected.end(), appended.begin(), appended.end());
            // The category is printed in hex so that its halves can be read: Packed(10, 3) shows
            // as a0003.
            EXPECT_EQ(categories, expected) << id << " category " << std::hex << c.category;
        }
    }
}

TEST(MiddleGenerations, ThirdGenerationSampleLibrariesTranscodeByExtension) {
    // OS version and build each have a limit of their own. The Lumbra 4 needs 215 and 283: 250
    // with build 282 fails although the OS version is later, and so does 214 with build 999.
    const struct {
        uint32_t id, osVersion, build;
        bool sampleEditor3;
    } cases[] = {
        {kFenwy6Id, 215, 606, false},  {kFenwy6Id, 215, 607, true},  {kFenwy6Id, 214, 9999, false},
        {kLumbra4Id, 250, 282, false}, {kLumbra4Id, 215, 283, true}, {kLumbra4Id, 214, 999, false},
    };
    for (const auto& c : cases) {
        const auto model = Make(c.id, c.osVersion, c.build);
        EXPECT_EQ(model->IsSampleEditor3Supported(), c.sampleEditor3)
            << c.id << " " << c.osVersion << "/" << c.build;
        EXPECT_TRUE(model->IsOrganizeUniqueNamesEnabled());
        EXPECT_TRUE(model->IsFileCacheSupported());
        // The files do not exist: the answer comes from the extension alone.
        EXPECT_TRUE(model->IsTranscode(Quarn::FileSystem::CFile("/none/old.vsmp")));
        EXPECT_FALSE(model->IsTranscode(Quarn::FileSystem::CFile("/none/new.vsmp3")));
        EXPECT_FALSE(model->IsTranscode(Quarn::FileSystem::CFile("/none/newer.vsmp4")));
        // A plain SPartitionPedal starts with kCheckFileStatus, so the check expected first here
        // is one these models put in themselves.
        EXPECT_EQ(model->GetPartitionByName("Zezud Pedal")->checks[0].GetType(), kCheckOldPedalSounds);
        EXPECT_FALSE(model->GetPartitionByName("Samp Lib")->hasDedicatedBanks);
    }
}
