/*
 * Tells block steps from the rest and settles how entries replace and release the files and
 * records they hold.
 */
#include "lib/filemanager/Entry.h"

namespace Quarn::FileManager::Queue {

bool IsBlockEntry(EType type) {
    switch (type) {
    case kDownload:
    case kUploadTempFile:
    case kUploadStream:
    case kErase:
    case kFormat:
        return true;
    default:
        return false;
    }
}

CDownload::~CDownload() {
    m_file->Close();
}

void CUploadBase::SetMeta(std::unique_ptr<CFile> meta) {
    if (m_meta)
        m_replaced.push_back(std::move(m_meta));
    m_meta = std::move(meta);
}

CUploadTempFile::~CUploadTempFile() {
    // Released before the file is removed, since Windows can refuse to delete a file that is still
    // open.
    m_stream.reset();
    if (m_tempFile->DoesExist())
        m_tempFile->Remove();
}

} // namespace Quarn::FileManager::Queue
