/*
 * Checks the models behind ids 36 and 37, where the protocol version decides which class the
 * factory creates. The parameterized test goes through CProduct and compares the created object
 * with a row of constants. The remaining tests construct the classes directly and cover what
 * separates the two variants of id 36: how performances are numbered over one or two banks, and
 * which unpacked archives are accepted. Backups are imitated by folders in a scratch directory.
 */
#include "lib/product/Jastro.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>

using namespace Quarn::Product;
using Quarn::FileStream::EStreamType_TBIN;
using Quarn::FileSystem::CFileType;
using TestSupport::CScratchDir;

namespace {

// The type is kept as a pointer because std::type_info cannot be copied. What typeid refers to
// lives until the program ends, so the pointers stay valid.
struct SJastroCase {
    uint32_t id, protocolVersion;
    const std::type_info* type;
    const char* name;
    uint32_t versionMin, versionRecommended, versionMax;
    const char* backupExt;
    bool contentVersion1;
};

// The two rows of id 36 split the OS versions without a gap: protocol 7 ends at 112 and protocol 8
// starts at 113.
const SJastroCase kJastroCases[] = {
    {36, 7, &typeid(CJastro4_FTv7), "Vesk Jastro 4", 100, 112, 112, "vj4b", false},
    {36, 8, &typeid(CJastro4_FTv8), "Vesk Jastro 4", 113, 130, 0xEFFFFFFF, "vj4b", true},
    {37, 7, &typeid(CPelmo), "Vesk Jastro A1", 100, 134, 0xEFFFFFFF, "vjab", true},
};

class JastroModelTest : public testing::TestWithParam<SJastroCase> {};

TEST_P(JastroModelTest, FactoryPicksTheVariantOfTheProtocolVersion) {
    const SJastroCase& c = GetParam();
    CProduct product;
    // The model is dereferenced next, so a failed Set has to end the test here.
    ASSERT_EQ(product.Set(SCaps{c.id, 0, 0, c.protocolVersion, 0}), kResultOk);
    const CProductBase& model = *product.Get();
    // The operand is a reference to the base class, so typeid looks up the type of the object
    // itself at run time.
    EXPECT_EQ(typeid(model), *c.type);
    EXPECT_EQ(model.GetName(), c.name);
    EXPECT_EQ(model.GetVersion_Min(), c.versionMin);
    EXPECT_EQ(model.GetVersion_Recommended(), c.versionRecommended);
    EXPECT_EQ(model.GetVersion_Max(), c.versionMax);
    EXPECT_EQ(model.GetExt_Backup().GetString(), c.backupExt);
    EXPECT_EQ(model.GetKeyboardLoKey(), 36u);
    EXPECT_EQ(model.GetKeyboardHiKey(), 84u);
    EXPECT_TRUE(model.ContentVersion_IsSupported(0));
    EXPECT_EQ(model.ContentVersion_IsSupported(1), c.contentVersion1);
    EXPECT_FALSE(model.ContentVersion_IsSupported(2));
    EXPECT_EQ(model.GetPartitions().size(), 3u);
    for (const char* name : {"Performance", "Program"}) {
        const SPartition* partition = model.GetPartitionByName(name);
        EXPECT_TRUE(partition->IsBundleSupported()) << name;
        EXPECT_EQ(partition->GetCategories().size(), c.id == 36 ? 17u : 16u) << name;
    }
    EXPECT_TRUE(model.IsPartitionSupported("Settings"));
}

INSTANTIATE_TEST_SUITE_P(Jastro, JastroModelTest, testing::ValuesIn(kJastroCases));

TEST(JastroTest, PerformancesMoveBetweenTheNumberingsOfTheOsGenerations) {
    const CJastro4_FTv7 oneBank(SCaps{36, 112, 0, 7, 0});
    const CJastro4_FTv8 twoBanks(SCaps{36, 130, 0, 8, 0});
    // The two numberings meet at 50 performances a bank. With one bank, 1:3 becomes 1 * 50 + 3 =
    // 0:53; with two, 0:60 becomes 1:10. An entry of 60 already in the second bank stays as it is.
    struct {
        const CJastro4Base* model;
        unsigned bank, entry, newBank, newEntry;
    } const cases[] = {
        {&oneBank, 1, 3, 0, 53},   {&oneBank, 0, 60, 0, 60},  {&twoBanks, 0, 60, 1, 10},
        {&twoBanks, 1, 49, 1, 49}, {&twoBanks, 1, 60, 1, 60}, {&twoBanks, 0, 49, 0, 49},
    };
    for (const auto& c : cases) {
        unsigned bank = 99;
        unsigned entry = 99;
        EXPECT_EQ(
            c.model->ConvertLocation(CFileType("vj4p"), EStreamType_TBIN, 0, c.bank, c.entry, &bank, &entry),
            0);
        EXPECT_EQ(bank, c.newBank) << c.bank << " " << c.entry;
        EXPECT_EQ(entry, c.newEntry) << c.bank << " " << c.entry;
    }
    unsigned bank = 99;
    unsigned entry = 99;
    // Another file type is refused with 1, and the marker 99 shows that the output was not
    // written.
    EXPECT_EQ(twoBanks.ConvertLocation(CFileType("vj4s"), EStreamType_TBIN, 0, 0, 60, &bank, &entry), 1);
    EXPECT_EQ(bank, 99u);
}

TEST(JastroTest, BackupWithASecondPerformanceBankNeedsTheNewerOs) {
    CScratchDir dir;
    // The empty folder is enough to make the one-bank model refuse the backup; no performance file
    // is needed.
    std::filesystem::create_directories(dir.Path() / "Performance" / "Bank B");
    const Quarn::FileSystem::CFolder folder(wxString::FromUTF8(dir.Path().string()));
    CJastro4_FTv7 oneBank(SCaps{36, 112, 0, 7, 0});
    CJastro4_FTv8 twoBanks(SCaps{36, 130, 0, 8, 0});
    EXPECT_EQ(oneBank.Archive_OnPostUnZip(kArchiveBackup, folder, 0), 1);
    EXPECT_TRUE(oneBank.Archive_GetResultString().StartsWith(
        "The backup archive you have selected was created with a more recent Vesk Jastro 4 OS version"));
    // The same folder passes as a bundle, so the second bank counts against backups only.
    EXPECT_EQ(oneBank.Archive_OnPostUnZip(kArchiveBundle, folder, 5), 0);
    EXPECT_EQ(twoBanks.Archive_OnPostUnZip(kArchiveBackup, folder, 5), 0);
}

TEST(JastroTest, VersionQueryAnswersOnlyJastro4) {
    uint32_t min = 7;
    uint32_t recommended = 7;
    EXPECT_FALSE(CJastro4Base::GetVersionMinAndRecommended(37, &min, &recommended));
    EXPECT_EQ(min, 7u);
    // The answer spans both variants: the minimum is that of protocol 7, the recommended version
    // that of protocol 8.
    ASSERT_TRUE(CJastro4Base::GetVersionMinAndRecommended(36, &min, &recommended));
    EXPECT_EQ(min, 100u);
    EXPECT_EQ(recommended, 130u);
}

TEST(JastroTest, JastroA1ChecksTheContentVersionOfBackups) {
    CScratchDir dir;
    const Quarn::FileSystem::CFolder folder(wxString::FromUTF8(dir.Path().string()));
    CPelmo pelmo(SCaps{37, 134, 0, 8, 0});
    EXPECT_EQ(pelmo.Archive_OnPostUnZip(kArchiveBackup, folder, 1), 0);
    EXPECT_EQ(pelmo.Archive_OnPostUnZip(kArchiveBackup, folder, 2), 1);
}

} // namespace
