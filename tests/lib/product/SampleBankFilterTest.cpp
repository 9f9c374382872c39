#include "ModelTable.h"

#include <gtest/gtest.h>

using namespace Quarn::Product;

namespace {

// The models that filter the sound library by piano bank list a sample-library bank under
// the category its bank is reserved for, like the models with reserved banks.
TEST(SampleBankFilter, OlderModelsListSampleBanksByTheirReservedCategory) {
    // Korvo, Fenwy 3, Korvo EX, Fenwy 3 HP, Lumbra, Korvo 2, Lumbra 2, Fenwy 4.
    for (const uint32_t id : {3u, 7u, 8u, 11u, 32u, 33u, 34u, 35u}) {
        // OS version 1 with build 1 makes the newest variant; sub-model 1 exists everywhere.
        const auto model = ProductTest::MakeModel(id, 1, 1);
        ASSERT_NE(model, nullptr) << id;
        ProductTest::ExpectBankCategories(*model, {
                                                      {kCategoryInstrumentSampLib, 0, 0, {0x00000003}},
                                                      {kCategoryInstrumentSampLib, 12, 0, {0x00010007}},
                                                      {kCategoryInstrumentSampLib, 22, 0, {0x00020012}},
                                                      {kCategoryInstrumentSampLib, 25, 0, {0}},
                                                      {kCategoryInstrumentSampLib, 26, 1, {}},
                                                  });
    }
}

} // namespace
