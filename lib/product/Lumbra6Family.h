#pragma once

#include "lib/product/BankedPrograms.h"
#include "lib/product/DedicatedBanks.h"

namespace Quarn::Product {

// The layout the Lumbra 6, Lumbra 5 and Holmi 2 share: pianos, a sample library with a
// bank per category, programs that use both in two lettered slots, live data and settings.
class CLumbra6Family : public CDedicatedBankModel {
public:
    int SetModel(uint16_t model) override;

protected:
    // The file types of programs, live data and settings are the prefix followed by "p",
    // "l" and "t"; the program bundle's extension is the prefix followed by "pbundle".
    CLumbra6Family(const wxString& name, const SCaps& caps, const wxString& prefix,
                   std::unique_ptr<SPartitionProgram> program);

    // Every archive is accepted, whatever its content version.
    int OnArchivePostUnZip(EArchive, const FileSystem::CFolder&, uint32_t) override { return 0; }
};

} // namespace Quarn::Product
