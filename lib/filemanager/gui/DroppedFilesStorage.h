#pragma once

// The files of the last desktop drop, kept for the whole run so that the first full refresh
// of a pane that lists them can ask, once, to restore the sounds they are missing. A drop
// fills it, each refresh takes out the dropped files that need nothing more, and the repair
// of the dropped files empties it. Main thread only.

#include "lib/filemanager/LocalFileCollection.h"

#include <vector>

namespace Quarn::FileManager::View {

class CDroppedFilesStorage {
public:
    static CDroppedFilesStorage& S_Get();

    // Empties the store and clears both flags, then takes the files.
    void Set(const CLocalFileCollection& files);
    void Reset();
    void Add(const wxString& path) { m_collection.Add(path); }
    // Takes out the first file of exactly that metadata name, if any.
    void Remove(const wxString& name);
    uint32_t GetCnt() const { return m_collection.GetCnt(); }

    // Whether the repair request for the stored files has been sent; set until the first drop,
    // so that nothing is asked before it.
    bool GetEventSent() const { return m_eventSent; }
    void SetEventSent(bool sent) { m_eventSent = sent; }
    // Whether the dropped files' missing sounds are restored without a question.
    bool GetSilentRepair() const { return m_silentRepair; }
    void RequestSilentRepair() { m_silentRepair = true; }
    void ClearSilentRepair() { m_silentRepair = false; }

    CLocalFileCollection::CIterator Begin() { return m_collection.Begin(); }
    CLocalFileCollection::CIterator End() { return m_collection.End(); }

private:
    bool m_eventSent = true;
    bool m_silentRepair = false;
    CLocalFileCollection m_collection;
};

// The metadata names of the stored files, in store order.
std::vector<wxString> getDroppedFileNames();

} // namespace Quarn::FileManager::View
