#pragma once

// What an instrument model reads of the file manager's view of a connected
// instrument: its partitions by index, each with the name the instrument reports and
// its files in address order. The file manager keeps the real cache behind these.

#include "lib/protocol/filetransfer/File.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::FileManager {

// One category a partition offers its files.
struct SCat {
    uint32_t number;
    wxString name;
};

class CPartition {
public:
    using CFile = Protocol::FileTransfer::CFile;

    CPartition() = default;
    explicit CPartition(const wxString& name) : m_name(name) {}
    CPartition(const CPartition& other) : m_name(other.m_name) {
        for (const CFile& file : other)
            AddFile(file);
    }
    CPartition& operator=(const CPartition&) = delete;

    const wxString& GetName() const { return m_name; }

    // Keeps a copy of the record; files are added in address order.
    void AddFile(const CFile& file) { m_files.push_back(std::make_unique<CFile>(file)); }
    size_t GetFileCnt() const { return m_files.size(); }

    // Iteration over the files, giving the records themselves.
    template <typename TRecord, typename TIter> class CIterator {
    public:
        explicit CIterator(TIter it) : m_it(it) {}
        TRecord& operator*() const { return **m_it; }
        TRecord* operator->() const { return m_it->get(); }
        CIterator& operator++() {
            ++m_it;
            return *this;
        }
        bool operator!=(const CIterator& other) const { return m_it != other.m_it; }

    private:
        TIter m_it;
    };
    using iterator = CIterator<CFile, std::vector<std::unique_ptr<CFile>>::iterator>;
    using const_iterator = CIterator<const CFile, std::vector<std::unique_ptr<CFile>>::const_iterator>;

    iterator begin() { return iterator(m_files.begin()); }
    iterator end() { return iterator(m_files.end()); }
    const_iterator begin() const { return const_iterator(m_files.begin()); }
    const_iterator end() const { return const_iterator(m_files.end()); }

private:
    wxString m_name;
    std::vector<std::unique_ptr<CFile>> m_files;
};

// The connection's access to its cached partitions, by partition index.
class ICommandEx {
public:
    virtual ~ICommandEx() = default;
    virtual uint32_t GetPartitionCnt() const = 0;
    virtual CPartition& GetPartition(uint32_t index) = 0;
    virtual const CPartition& GetPartitionConst(uint32_t index) const = 0;
};

} // namespace Quarn::FileManager
