#pragma once

// A connection that reports a fixed list of partition names, as the file manager would
// after reading the instrument's partition list.

#include "lib/product/filemanager/Partition.h"

#include <deque>
#include <vector>

namespace ProductTest {

class CConnection : public Quarn::FileManager::ICommandEx {
public:
    explicit CConnection(const std::vector<wxString>& names) {
        for (const wxString& name : names)
            m_partitions.emplace_back(name);
    }

    uint32_t GetPartitionCnt() const override { return static_cast<uint32_t>(m_partitions.size()); }
    Quarn::FileManager::CPartition& GetPartition(uint32_t index) override { return m_partitions.at(index); }
    const Quarn::FileManager::CPartition& GetPartitionConst(uint32_t index) const override {
        return m_partitions.at(index);
    }

private:
    std::deque<Quarn::FileManager::CPartition> m_partitions;
};

} // namespace ProductTest
