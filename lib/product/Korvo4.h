#pragma once

#include "lib/product/DedicatedBanks.h"

namespace Quarn::Product {

// The Vesk Korvo 4: programs of two piano and three synth layers numbered in pages of
// eight, synth, organ and piano presets, and a sample library with a bank per category.
class CKorvo4 : public CDedicatedBankModel {
public:
    explicit CKorvo4(const SCaps& caps);

    int SetModel(uint16_t model) override;
    const SSetListInfo& GetSetListInfo() const override;

    static const uint32_t* SampleBankCategories() { return s_kSampleBankCategories.data(); }
    static bool S_IsModelSupported(uint16_t model) { return model <= 2; }
};

} // namespace Quarn::Product
