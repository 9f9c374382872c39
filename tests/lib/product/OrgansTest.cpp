/*
 * Checks the three organ models through the factory with one table row per model, then looks
 * closer at the program partition of a directly built CQorin3. The rows cover what sets the organs
 * apart, and the expectations without a row field are those all three share.
 */
#include "lib/product/Organs.h"

#include "lib/product/Product.h"

#include <gtest/gtest.h>

using namespace Quarn::Product;

namespace {

struct SOrganCase {
    uint32_t id;
    const char* name;
    uint32_t versionRecommended;
    const char* backupExt;
    const char* backupDesc;
    bool nativeAcceptsAnyFile;
    bool pipeBackedUp;
    const char* settingsName;
    size_t partitionCnt;
    size_t categoryCnt;
    bool programBundle;
};

// Id 9 alone has a native partition that takes any file and a pipe partition that is backed up.
const SOrganCase kOrganCases[] = {
    {9, "Vesk B2", 132, "vbb", "Vesk B2 Backup", true, true, "System", 5, 5, false},
    {12, "Vesk B2D", 112, "vb2b", "Vesk B2D Backup", false, false, "System", 5, 5, false},
    {58, "Vesk Qorin 3", 112, "vq3b", "Vesk Qorin 3 Backup", false, false, "Settings", 6, 6, true},
};

class OrganModelTest : public testing::TestWithParam<SOrganCase> {};

TEST_P(OrganModelTest, FactoryMakesTheOrganWithItsPartitions) {
    const SOrganCase& c = GetParam();
    CProduct product;
    // OS version 0 and build 0 are enough for these ids. The assertion guards the dereference that
    // follows.
    ASSERT_EQ(product.Set(SCaps{c.id, 0, 0, 8, 0}), kResultOk);
    const CProductBase& organ = *product.Get();
    EXPECT_EQ(organ.GetName(), c.name);
    EXPECT_EQ(organ.GetVersion_Min(), 100u);
    EXPECT_EQ(organ.GetVersion_Recommended(), c.versionRecommended);
    EXPECT_EQ(organ.GetVersion_Max(), CProductBase::kVersionOpen);
    EXPECT_EQ(organ.GetExt_Backup().GetString(), c.backupExt);
    EXPECT_EQ(organ.GetDesc_Backup(), c.backupDesc);
    // Both keys are 0 although the model was accepted, so 0 to 0 has to be read as no range given.
    EXPECT_EQ(organ.GetKeyboardLoKey(), 0u);
    EXPECT_EQ(organ.GetKeyboardHiKey(), 0u);
    EXPECT_EQ(organ.GetPartitions().size(), c.partitionCnt);
    EXPECT_EQ(organ.GetPartitionByName("Pipe (Native)")->acceptsAnyFile, c.nativeAcceptsAnyFile);
    EXPECT_FALSE(organ.GetPartitionByName("Pipe (Native)")->isBackedUp);
    EXPECT_EQ(organ.GetPartitionByName("Pipe")->isBackedUp, c.pipeBackedUp);
    EXPECT_EQ(organ.GetPartitionByName("Pipe")->GetType(), kPartitionPipe);
    EXPECT_FALSE(organ.GetPartitionByName("Live")->isBackedUp);
    EXPECT_TRUE(organ.IsPartitionSupported(c.settingsName));
    // This partition accounts for the count of 6 against 5: the other five names checked in this
    // test exist in all three organs, apart from the settings name.
    EXPECT_EQ(organ.IsPartitionSupported("E2P FFS"), c.id == CQorin3::kId);

    const SPartition* program = organ.GetPartitionByName("Program");
    EXPECT_FALSE(program->IsSetCategorySupported());
    EXPECT_EQ(program->GetCategories().size(), c.categoryCnt);
    EXPECT_EQ(program->IsBundleSupported(), c.programBundle);
}

INSTANTIATE_TEST_SUITE_P(Organs, OrganModelTest, testing::ValuesIn(kOrganCases));

TEST(OrgansTest, QorinBundleAndSoftB3Category) {
    const CQorin3 qorin(SCaps{58, 100, 0, 8, 0});
    const SPartition* program = qorin.GetPartitionByName("Program");
    EXPECT_EQ(program->GetBundleExt().GetString(), "vq3pbundle");
    EXPECT_EQ(program->GetBundleDesc(), "Program Bundle");
    // Bundles don't require dependencies: this program partition supports them with a count of 0,
    // where the one of CLumbra2 has 2.
    EXPECT_EQ(program->GetDepInfo().count, 0u);
    // Compares with the static lookup and not with a fixed text, so it holds that the organ
    // doesn't rename category 53, whatever its name is.
    EXPECT_EQ(program->Category_GetName(53), SPartition::S_Category_GetName(53));
}

} // namespace
