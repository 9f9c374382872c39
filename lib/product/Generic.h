#pragma once

#include "lib/product/ProductBase.h"

namespace Quarn::Product {

// The generic model's name and the name of its one partition.
inline constexpr const char kGenericName[] = "Generic";
extern const wxString s_kGeneric;

// The model of no particular instrument: one partition that takes every file and
// knows every category, and no limit on OS or content versions.
class CGeneric : public CProductBase {
public:
    explicit CGeneric(const SCaps& caps);

    const SPartition* GetPartitionByName(const wxString&) const override { return m_partition; }
    const SPartition* GetPartition(uint32_t) const override { return m_partition; }
    bool ContentVersion_IsSupported(uint32_t) const override { return true; }
    void OnConnect(const FileManager::ICommandEx&) override {}

private:
    const SPartition* m_partition;
};

} // namespace Quarn::Product
