#pragma once

#include "lib/product/DedicatedBanks.h"

namespace Quarn::Product {

// Programs shown as page and program, five programs to a page.
class SPartitionProgramVF7 : public SPartitionProgram {
public:
    using SPartitionProgram::SPartitionProgram;
    wxString FormatEntry(uint32_t entry) const override;
};

// The Vesk Fenwy 7: programs on pianos and samples in two slots, songs on five programs,
// synth presets outside the backup, and a sample library with a bank per category.
class CFenwy7 : public CDedicatedBankModel {
public:
    explicit CFenwy7(const SCaps& caps);

    int SetModel(uint16_t model) override;
    // Set lists name their dependencies by location only before content version 4.
    const SSetListInfo& GetSetListInfo() const override;

protected:
    // Every archive is accepted, whatever its content version.
    int OnArchivePostUnZip(EArchive, const FileSystem::CFolder&, uint32_t) override { return 0; }
};

} // namespace Quarn::Product
