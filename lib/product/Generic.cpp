#include "lib/product/Generic.h"

#include "lib/product/PartitionKinds.h"

namespace Quarn::Product {

const wxString s_kGeneric(kGenericName);

namespace {
constexpr int32_t kLastProgramCategory = 53;
}

CGeneric::CGeneric(const SCaps& caps) : CProductBase(s_kGeneric, caps) {
    versionMin = 0;
    versionRecommended = 0;
    versionMax = kVersionOpen;
    backupExt = FileSystem::CFileExtension("vbackup");
    backupDesc = "Vesk Generic Backup";

    auto partition = std::make_unique<SPartitionNative>(s_kGeneric);
    partition->isBackedUp = true;
    partition->isHidden = false;
    partition->hasSecondPane = true;
    for (int32_t category = 0; category <= kLastProgramCategory; ++category)
        partition->Category_Add(static_cast<uint32_t>(category), SPartition::S_Category_GetName(category));
    m_partition = partition.get();
    Add(std::move(partition));
}

} // namespace Quarn::Product
