#include "lib/protocol/filetransfer/FilePtrList.h"

namespace Quarn::Protocol::FileTransfer {

void CFilePtrList::Add(CFile* file) {
    m_files.emplace(file->GetSpec(), file);
}

CFile* CFilePtrList::Find(const SFileSpec& spec) const {
    const auto found = m_files.find(spec);
    return found == m_files.end() ? nullptr : found->second;
}

void CFilePtrList::Copy(const CFilePtrList& other) {
    for (const auto& [spec, file] : other.m_files)
        if (!m_files.contains(spec))
            m_files.emplace(spec, new CFile(*file));
}

void CFilePtrList::Free() {
    for (const auto& entry : m_files)
        delete entry.second;
    m_files.clear();
}

} // namespace Quarn::Protocol::FileTransfer
