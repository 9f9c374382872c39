#include "lib/product/Product.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace Quarn::Product;

namespace {

// What the factory answers for each known id: the model made for reading only and the
// versions the about box lists.
struct SFamilyCase {
    uint32_t id;
    const char* name;
    uint32_t versionMin;
    uint32_t versionRecommended;
};

const SFamilyCase kFamilies[] = {
    {3, "Vesk Korvo", 312, 508},     {5, "Vesk Zenta", 200, 214},     {7, "Vesk Fenwy 3", 100, 314},
    {8, "Vesk Korvo EX", 400, 608},  {9, "Vesk B2", 100, 132},        {11, "Vesk Fenwy 3 HP", 100, 314},
    {12, "Vesk B2D", 100, 112},      {32, "Vesk Lumbra", 100, 148},   {34, "Vesk Lumbra 2", 100, 120},
    {35, "Vesk Fenwy 4", 100, 120},  {36, "Vesk Jastro 4", 100, 130}, {37, "Vesk Jastro A1", 100, 134},
    {33, "Vesk Korvo 2", 100, 300},  {43, "Vesk Holmi", 150, 150},    {44, "Vesk Zenta 2", 80, 100},
    {45, "Vesk Lumbra 5", 100, 100}, {46, "Vesk Korvo 4", 90, 100},   {56, "Vesk Holmi 2", 100, 100},
    {57, "Vesk Lumbra 6", 100, 100}, {58, "Vesk Qorin 3", 100, 112},  {59, "Vesk Fenwy 7", 100, 100},
    {38, "Vesk Korvo 3", 250, 254},  {39, "Vesk Fenwy 5", 100, 140},  {40, "Vesk Lumbra 3", 100, 122},
    {41, "Vesk Fenwy 6", 250, 250},  {42, "Vesk Lumbra 4", 250, 250},
};

class FamiliesTest : public testing::TestWithParam<SFamilyCase> {};

TEST_P(FamiliesTest, EveryKnownIdAnswersItsModelAndVersions) {
    const SFamilyCase& c = GetParam();
    const CProduct product;
    const std::unique_ptr<CProductBase> model = product.CreateForReadOnly(c.id);
    ASSERT_NE(model, nullptr) << c.id;
    EXPECT_EQ(model->GetName(), c.name);
    EXPECT_FALSE(model->GetPartitions().empty());
    uint32_t min = 0;
    uint32_t recommended = 0;
    ASSERT_EQ(product.GetVersionMinAndRecommended(c.id, &min, &recommended), kResultOk) << c.id;
    EXPECT_EQ(min, c.versionMin) << c.id;
    EXPECT_EQ(recommended, c.versionRecommended) << c.id;
}

INSTANTIATE_TEST_SUITE_P(Factory, FamiliesTest, testing::ValuesIn(kFamilies));

TEST(FamiliesTableTest, EveryRegisteredIdIsInTheTable) {
    for (const auto& [id, family] : KnownFamilies())
        EXPECT_TRUE(std::any_of(std::begin(kFamilies), std::end(kFamilies), [id = id](const SFamilyCase& c) {
            return c.id == id;
        })) << id;
}

} // namespace
