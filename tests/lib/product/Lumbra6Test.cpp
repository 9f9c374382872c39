#include "Lumbra6FamilyTable.h"
#include "SampleFiles.h"

#include "lib/product/Lumbra6.h"
#include "tests/support/ScratchDir.h"

using namespace Quarn::Product;

TEST(Lumbra6Model, AnswersItsTable) {
    ProductTest::ExpectModel(ProductTest::Lumbra6FamilyTable(57, "Vesk Lumbra 6", "vl6", "vl6b",
                                                             {{"Program", 0, "11"},
                                                              {"Program", 5, "16"},
                                                              {"Program", 6, "21"},
                                                              {"Program", 35, "66"},
                                                              {"Program", 36, "71"}}));
}

TEST(Lumbra6Model, MadeForEveryOsVersion) {
    EXPECT_NE(ProductTest::MakeModel(57, 1), nullptr);
}

TEST(Lumbra6Model, SamplesFindTheirBankWhateverTheirSubCategory) {
    CLumbra6 model(SCaps{57});
    const Quarn::FileStream::IConvert& converter = *model.GetLocationConverter();
    const struct {
        uint32_t category;
        uint32_t bank;
        uint32_t newBank;
        uint32_t newEntry;
    } cases[] = {
        {0x00090002, 16, 16, 4}, {0x00090002, 3, 16, 0xFFFFFFFF},  {0x000A0002, 25, 25, 4},
        {0x00070005, 12, 12, 4}, {0x00120000, 22, 25, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        unsigned int bank = 0;
        unsigned int entry = 0;
        EXPECT_EQ(converter.ConvertLocation(Quarn::FileSystem::CFileType::s_kVSMP,
                                            Quarn::FileStream::EStreamType_TBIN, c.category, c.bank, 4, &bank,
                                            &entry),
                  0);
        EXPECT_EQ(bank, c.newBank) << std::hex << c.category;
        EXPECT_EQ(entry, c.newEntry) << std::hex << c.category;
    }
}

TEST(Lumbra6Model, CapabilitiesArchivesAndTranscoding) {
    CLumbra6 model(SCaps{57});
    EXPECT_TRUE(model.IsOrganizeUniqueNamesEnabled());
    EXPECT_TRUE(model.IsFileCacheSupported());
    EXPECT_TRUE(model.IsSampleEditor3Supported());
    EXPECT_TRUE(model.GetPartitionByName("Samp Lib")->hasDedicatedBanks);
    EXPECT_FALSE(model.GetPartitionByName("Samp Lib")->IsSetCategorySupported());
    EXPECT_EQ(model.GetPartitionByName("Zezud Pedal")->checks[0].GetType(), kCheckOldPedalSounds);
    EXPECT_FALSE(model.GetSetListInfo().isSupported);
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, Quarn::FileSystem::CFolder("/x"), 7), 0);
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBundle, Quarn::FileSystem::CFolder("/x"), 7), 0);
    std::vector<uint32_t> categories;
    EXPECT_EQ(model.BankToCategories(kCategoryInstrumentSampLib, 26, categories), 1);
    EXPECT_TRUE(categories.empty());

    TestSupport::CScratchDir dir;
    const wxString older = dir / "older.vsmp";
    const wxString newest = dir / "newest.vsmp4";
    ProductTest::WriteSampleFile(older, Dufa::VeskSmp::kFormat1);
    ProductTest::WriteSampleFile(newest, Dufa::VeskSmp::kFormat3);
    EXPECT_TRUE(model.IsTranscode(Quarn::FileSystem::CFile(older)));
    EXPECT_FALSE(model.IsTranscode(Quarn::FileSystem::CFile(newest)));
}
