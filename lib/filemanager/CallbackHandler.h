#pragma once

// Holds the file manager's single listener and passes every event on to it; without a
// listener events go nowhere.

#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/base/Partition.h"

namespace Quarn::FileManager {

class CCallbackHandler {
public:
    // Refuses a listener other than the one already registered (and a null one).
    ICommand::EResult Register(CPartition& partition, ICallback* listener);

    // A state for every listener.
    void NotifyState(ICallback::EState state, const wxString& text);
    void NotifyState(uint32_t partition, ICallback::EState state, ICallback::EState otherState,
                     const wxString& text);
    void NotifyStarted(uint32_t partition, ICallback::ECommand command, const wxString& text);
    // True when the listener asks to cancel.
    bool NotifyProgress(uint32_t partition, ICallback::ECommand command, const ICallback::SInfo& info);
    // About the whole partition.
    void NotifyCompleted(uint32_t partition, ICallback::ECommand command, ICallback::EResult result,
                         const wxString& message, const wxString& info);
    void NotifyCompleted(uint32_t partition, ICallback::ECommand command, ICallback::EResult result,
                         const SFileSpec& spec, const wxString& message, const wxString& info);
    void NotifyPartitionInfoCompleted(uint32_t partition, ICallback::EResult result,
                                      const CFilePtrList& files, const CPartInfo& info, const wxString& text,
                                      bool localUpdate);
    void NotifyFileState(uint32_t partition, const CFile& file);

private:
    ICallback* m_listener = nullptr;
};

} // namespace Quarn::FileManager
