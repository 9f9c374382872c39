/*
 * Checks CGeneric, a model whose single partition answers for every name and index tried here, and
 * which accepts the content version and the archive it is given.
 */
#include "ConnectionStub.h"

#include "lib/product/Generic.h"

#include <gtest/gtest.h>

using namespace Quarn::Product;

TEST(GenericModel, OnePartitionAnswersEveryQuestion) {
    CGeneric model(SCaps{99, 100, 1, 8, 0});
    EXPECT_EQ(model.GetName(), "Generic");
    EXPECT_EQ(model.GetVersion_Min(), 0u);
    EXPECT_EQ(model.GetVersion_Recommended(), 0u);
    EXPECT_EQ(model.GetVersion_Max(), 0xEFFFFFFFu);
    EXPECT_EQ(model.GetExt_Backup().GetString(), "vbackup");
    EXPECT_EQ(model.GetDesc_Backup(), "Vesk Generic Backup");
    EXPECT_EQ(model.GetKeyboardLoKey(), 0u);
    EXPECT_EQ(model.GetKeyboardHiKey(), 0u);

    const SPartition* partition = model.GetPartitionByName("Generic");
    ASSERT_NE(partition, &g_dummyPartNonConst);
    EXPECT_EQ(partition->GetName(), s_kGeneric);
    EXPECT_EQ(partition->GetType(), kPartitionNative);
    EXPECT_TRUE(partition->acceptsAnyFile);
    EXPECT_TRUE(partition->isBackedUp);
    EXPECT_FALSE(partition->isHidden);
    EXPECT_TRUE(partition->hasSecondPane);
    // Lookup and support are separate questions: an unknown or empty name still returns the one
    // partition, while IsPartitionSupported is true for Generic and false for Samp Lib.
    EXPECT_EQ(model.GetPartitionByName("Samp Lib"), partition);
    EXPECT_EQ(model.GetPartitionByName(""), partition);
    EXPECT_EQ(model.GetPartition(7), partition);
    EXPECT_TRUE(model.IsPartitionSupported("Generic"));
    EXPECT_FALSE(model.IsPartitionSupported("Samp Lib"));

    // No table of the instrument's partitions is built.
    model.OnConnect(ProductTest::CConnection({"Samp Lib"}));
    // Connecting an instrument that lists Samp Lib leaves the lookup as it was.
    EXPECT_EQ(model.GetPartition(0), partition);
}

TEST(GenericModel, EveryCategoryAndContentVersion) {
    CGeneric model(SCaps{});
    const auto& categories = model.GetPartitionByName("Generic")->GetCategories();
    ASSERT_EQ(categories.size(), 54u);
    // Sorted by name, "None" last.
    EXPECT_EQ(categories.front().name, "Accordion/Harm");
    EXPECT_EQ(categories.back().name, "None");
    EXPECT_EQ(categories.back().number, 17u);
    const SPartition* partition = model.GetPartition(0);
    // The partition's names have to agree with the static lookup, sampled here at four numbers, 0
    // and 53 among them.
    for (uint32_t number : {0u, 47u, 52u, 53u})
        EXPECT_EQ(partition->Category_GetName(number),
                  SPartition::S_Category_GetName(static_cast<int32_t>(number)));

    EXPECT_TRUE(model.ContentVersion_IsSupported(9));
    EXPECT_EQ(model.Archive_OnPostUnZip(kArchiveBackup, Quarn::FileSystem::CFolder("/x"), 9), 0);
}
