/*
 * Keeps one collection and two flags behind a single object made at first use. Set goes through
 * Reset, so a new drop replaces the old files and makes the repair request possible again.
 */
#include "lib/filemanager/gui/DroppedFilesStorage.h"

#include "lib/filemanager/LocalFile.h"

#include <memory>

namespace Quarn::FileManager::View {

namespace {
std::unique_ptr<CDroppedFilesStorage> s_droppedFileStorage;
} // namespace

CDroppedFilesStorage& CDroppedFilesStorage::S_Get() {
    if (!s_droppedFileStorage)
        s_droppedFileStorage = std::make_unique<CDroppedFilesStorage>();
    return *s_droppedFileStorage;
}

void CDroppedFilesStorage::Set(const CLocalFileCollection& files) {
    Reset();
    m_collection = files;
}

void CDroppedFilesStorage::Reset() {
    m_collection.Clear();
    m_eventSent = false;
    m_silentRepair = false;
}

std::vector<wxString> getDroppedFileNames() {
    std::vector<wxString> names;
    CDroppedFilesStorage& store = CDroppedFilesStorage::S_Get();
    for (auto it = store.Begin(); it != store.End(); ++it)
        names.push_back((*it)->GetMetaData().GetName());
    return names;
}

void CDroppedFilesStorage::Remove(const wxString& name) {
    for (auto it = m_collection.Begin(); it != m_collection.End(); ++it)
        if ((*it)->GetMetaData().GetName() == name) {
            // The loop ends with the removal, so the iterator is not used after its element is
            // gone; of two files with the same name the second stays.
            m_collection.Remove(it);
            return;
        }
}

} // namespace Quarn::FileManager::View
