#pragma once

#include "lib/protocol/filetransfer/File.h"

#include <map>

namespace Quarn::Protocol::FileTransfer {

// File records by address, in ascending address order. The list destroys its records
// only through Free; its destructor, Clear and Erase leave them to their owner.
class CFilePtrList {
public:
    using Map = std::map<SFileSpec, CFile*>;

    unsigned int GetCnt() const { return static_cast<unsigned int>(m_files.size()); }
    // Under the record's address; a record whose address is taken is not kept.
    void Add(CFile* file);
    void Erase(const SFileSpec& spec) { m_files.erase(spec); }
    CFile* Find(const SFileSpec& spec) const;
    // Adds a copy of every record of the other list; entries already present stay.
    void Copy(const CFilePtrList& other);

    Map::const_iterator Begin() const { return m_files.begin(); }
    Map::const_iterator End() const { return m_files.end(); }
    Map::const_reverse_iterator RBegin() const { return m_files.rbegin(); }
    Map::const_reverse_iterator REnd() const { return m_files.rend(); }

    void Clear() { m_files.clear(); }
    void Free();

private:
    Map m_files;
};

} // namespace Quarn::Protocol::FileTransfer
