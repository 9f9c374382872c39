#pragma once

#include "lib/product/PartitionKinds.h"

namespace Quarn::Product {

// An entry shown as bank and program, both counted from 1, through the format (two
// integers, bank first).
wxString S_FormatBankAndProgram(const char* format, uint32_t entry, uint32_t programsPerBank);

// Programs shown as bank and program number: "%d%d", counted from 1.
class SPartitionProgramBanked : public SPartitionProgram {
public:
    SPartitionProgramBanked(const CFileSpec& spec, uint32_t programsPerBank)
        : SPartitionProgram(spec), m_programsPerBank(programsPerBank) {}

    wxString FormatEntry(uint32_t entry) const override;

private:
    uint32_t m_programsPerBank;
};

// Six programs to a bank.
class SPartitionProgramVH2 : public SPartitionProgramBanked {
public:
    explicit SPartitionProgramVH2(const CFileSpec& spec) : SPartitionProgramBanked(spec, 6) {}
};

// Five programs to a bank.
class SPartitionProgramVL5 : public SPartitionProgramBanked {
public:
    explicit SPartitionProgramVL5(const CFileSpec& spec) : SPartitionProgramBanked(spec, 5) {}
};

// Five programs to a bank.
class SPartitionProgramHolmi : public SPartitionProgramBanked {
public:
    explicit SPartitionProgramHolmi(const CFileSpec& spec) : SPartitionProgramBanked(spec, 5) {}
};

} // namespace Quarn::Product
