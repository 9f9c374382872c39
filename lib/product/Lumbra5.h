#pragma once

#include "lib/product/Lumbra6Family.h"

namespace Quarn::Product {

// The Vesk Lumbra 5: the Lumbra 6 layout with five programs to a bank. Its sample library
// has a bank per category, so a backup that keeps its samples in one folder is refused.
class CLumbra5 : public CLumbra6Family {
public:
    explicit CLumbra5(const SCaps& caps);

protected:
    int OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder,
                           uint32_t contentVersion) override;
};

} // namespace Quarn::Product
