#pragma once

#include "lib/product/BankedPrograms.h"
#include "lib/product/Fenwy6Family.h"

namespace Quarn::Product {

// Programs shown as bank and program, four programs to a bank.
class SPartitionProgramVF6 : public SPartitionProgramBanked {
public:
    explicit SPartitionProgramVF6(const CFileSpec& spec) : SPartitionProgramBanked(spec, 4) {}
};

// The Vesk Fenwy 6: refuses every content layout but the first.
class CFenwy6 : public CFenwy6Family {
public:
    static constexpr uint32_t kId = 41;

    explicit CFenwy6(const SCaps& caps);

    int SetModel(uint16_t model) override;
    bool ContentVersion_IsSupported(uint32_t contentVersion) const override { return contentVersion == 1; }
    const SSetListInfo& GetSetListInfo() const override;
};

} // namespace Quarn::Product
