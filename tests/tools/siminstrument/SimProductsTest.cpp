// The simulated products against the program's own descriptions of them: the two are written
// apart, so a product the program describes wrongly, or a simulation that is not the product,
// shows here first.
#include "tests/support/siminstrument/SimProducts.h"

#include "lib/product/Partition.h"
#include "lib/product/Product.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TestSupport::Sim::Products;
using TestSupport::Sim::SProduct;

// The simulation keeps names as UTF-8 bytes and the program as wxString, so both are compared as
// wxString.
bool HasPartition(const SProduct& product, const wxString& name) {
    return std::any_of(product.partitions.begin(), product.partitions.end(),
                       [&](const auto& partition) { return wxString::FromUTF8(partition.first) == name; });
}

// Answers 0 both for a partition without banks and for a name the product does not have.
uint32_t BankCount(const SProduct& product, const std::string& name) {
    for (const auto& [partition, banks] : product.partitions)
        if (partition == name)
            return static_cast<uint32_t>(banks.size());
    return 0;
}

TEST(SimProductsTest, EachProductHasTheMemoryAndContentTheProgramDescribes) {
    for (const SProduct& product : Products()) {
        SCOPED_TRACE(product.productName);
        const std::unique_ptr<Quarn::Product::CProductBase> model =
            Quarn::Product::CreateForReadOnly(product.productId);
        // A fatal failure leaves the whole test, so the products after this one are not looked at
        // in that run. The EXPECT checks below let the loop go on.
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetName(), wxString::FromUTF8(product.productName));
        EXPECT_GE(product.osVersion, model->GetVersion_Min());
        model->ContentVersion_Set(product.contentVersion);
        EXPECT_TRUE(model->ContentVersion_IsSupported(product.contentVersion));
        // This checks one direction only: each partition the program describes must be simulated.
        // A simulated partition the program does not describe passes here.
        for (const auto& [name, partition] : model->GetPartitions())
            EXPECT_TRUE(HasPartition(product, name)) << name;
        const Quarn::Product::SPartition* sampLib = model->GetPartitionByName("Samp Lib");
        if (HasPartition(product, "Samp Lib")) {
            // Two truth values are compared, so the check works both ways: 26 banks require the
            // dedicated flag, and any other number, say 1, requires it to be unset.
            EXPECT_EQ(BankCount(product, "Samp Lib") == 26, sampLib->hasDedicatedBanks);
            EXPECT_EQ(product.soundMemoryMb.count("Samp Lib"), 1u) << "the sample library has its own memory";
        }
        for (const auto& [name, megabytes] : product.soundMemoryMb)
            EXPECT_TRUE(HasPartition(product, wxString::FromUTF8(name))) << name << " is a partition";
    }
}

TEST(SimProductsTest, NoProductHasAnIdNoInstrumentHas) {
    EXPECT_EQ(TestSupport::Sim::FindProduct(94), nullptr);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(TestSupport::Sim::FindProduct(46), nullptr);
    EXPECT_EQ(TestSupport::Sim::FindProduct(46)->productName, "Vesk Korvo 4");
}

} // namespace
