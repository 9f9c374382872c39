#pragma once

// The data of rows dragged from one file list to a pane of the same partition view:
// the partition, then the bank and location of every row, as big-endian 32-bit words
// under the format id "public.text":
//   offset 0 partition, 4 the row count N, 8 + 8i bank of row i, 12 + 8i its location;
// 8 x (N + 1) bytes in all. The receiver gives every row the partition of offset 0.

#include "lib/protocol/filetransfer/FileSpec.h"

#include <wx/dataobj.h>

#include <vector>

namespace Quarn::FileManager::View {

using Dufa::Protocol::FileTransfer::SFileSpec;

inline constexpr const char* kListDataFormatId = "public.text";

class IDListDataObject : public wxDataObjectSimple {
public:
    // Receives: partition unset, no rows.
    IDListDataObject();
    // Sends the rows of this partition.
    explicit IDListDataObject(unsigned partition);

    void Add(unsigned bank, unsigned location);
    void ClearList() { m_specs.clear(); }

    const wxDataFormat& GetFormat() const { return m_format; }
    size_t GetDataSize() const override;
    // buf holds at least GetDataSize bytes.
    bool GetDataHere(void* buf) const override;
    // Taken only when the count agrees with the length (up to 7 further bytes are
    // ignored); the partition word is kept even when the block is refused.
    bool SetData(size_t len, const void* buf) override;
    using wxDataObjectSimple::GetDataHere;
    using wxDataObjectSimple::GetDataSize;
    using wxDataObjectSimple::SetData;

    // Whether the last block was taken; reading it clears it.
    bool IsValid();
    unsigned GetPartition() const { return m_partition; }
    const std::vector<SFileSpec>& GetSpecList() const { return m_specs; }

private:
    wxDataFormat m_format;
    unsigned m_partition;
    std::vector<SFileSpec> m_specs;
    bool m_valid = false;
};

} // namespace Quarn::FileManager::View
