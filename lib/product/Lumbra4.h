#pragma once

#include "lib/product/BankedPrograms.h"
#include "lib/product/Fenwy6Family.h"

namespace Quarn::Product {

// Programs shown as bank and program, five programs to a bank.
class SPartitionProgramVL4 : public SPartitionProgramBanked {
public:
    explicit SPartitionProgramVL4(const CFileSpec& spec) : SPartitionProgramBanked(spec, 5) {}
};

// The Vesk Lumbra 4: one keyboard of 88 keys.
class CLumbra4 : public CFenwy6Family {
public:
    static constexpr uint32_t kId = 42;

    explicit CLumbra4(const SCaps& caps);

    // The keyboard stays 21..108; only model 0 is known.
    int SetModel(uint16_t model) override { return model == 0 ? 0 : 5; }
};

} // namespace Quarn::Product
