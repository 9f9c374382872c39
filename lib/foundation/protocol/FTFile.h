#pragma once

#include "lib/foundation/filestream/MetaData.h"

#include <cstdint>

namespace Quarn::Protocol::FileTransfer {

// One file on the instrument as the host knows it: its metadata and the status the
// instrument reports for it (0 sound; 2 its information could not be read; 3 and 4 not
// supported by the instrument's OS).
class CFile {
public:
    CFile() {
        m_meta.SetBank(0xFFFFFFFF);
        m_meta.SetEntry(0xFFFFFFFF);
    }
    CFile(const FileStream::CMetaData& meta, uint32_t status) : m_meta(meta), m_status(status) {}
    virtual ~CFile() = default;

    const FileStream::CMetaData& GetMetaData() const { return m_meta; }
    FileStream::CMetaData& GetMetaData() { return m_meta; }
    uint32_t GetStatus() const { return m_status; }
    void SetStatus(uint32_t status) { m_status = status; }

private:
    FileStream::CMetaData m_meta;
    uint32_t m_status = 0;
};

} // namespace Quarn::Protocol::FileTransfer
