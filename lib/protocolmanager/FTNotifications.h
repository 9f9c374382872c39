/*
 * Carries file-manager events through the entry queue, so that a listener hears of them in their
 * place among the queued requests. An entry is filled when the event arises and keeps its own copy
 * of the event's data until Execute runs. The partition and the listener are handed up the
 * constructor chain to the two base classes, while the concrete entries add the arguments of one
 * kind of event.
 */
#pragma once

#include "lib/filemanager/base/Command.h"
#include "lib/protocolmanager/QueueEntry.h"

namespace Quarn::ProtocolManager {

// An entry that concerns the file manager: the result of its last Execute and the
// partition it is about.
class CFTBaseQueueEntry : public CQueueEntry {
public:
    // The partition of an entry that concerns no single partition.
    static constexpr uint32_t kNoPartition = 0xFFFFFFFF;

    explicit CFTBaseQueueEntry(uint32_t partition) : m_partition(partition) {}
    // Whether the entry downloads files into its partition.
    virtual bool IsDownload() const { return false; }

    uint32_t GetPartition() const { return m_partition; }
    FileManager::ICommand::EResult GetResult() const { return m_result; }

protected:
    // Starts as an error, so that an entry that has not run yet does not read as a success through
    // GetResult.
    FileManager::ICommand::EResult m_result = FileManager::ICommand::kGenericError;
    uint32_t m_partition;
};

// A file-manager event handed to one listener in queue order; never fails.
class CFTNotifyBase : public CFTBaseQueueEntry {
public:
    CFTNotifyBase(FileManager::ICallback* listener, uint32_t partition)
        : CFTBaseQueueEntry(partition), m_listener(listener) {}
    // The delivery is over when Execute returns; nothing is left running that the queue would have
    // to wait for.
    bool WasSynchronous() const override { return true; }

protected:
    // A raw pointer that is not owned, so the listener has to stay alive until the queued entry
    // has run.
    FileManager::ICallback* m_listener;
};

class CFTNotifyState : public CFTNotifyBase {
public:
    CFTNotifyState(FileManager::ICallback* listener, uint32_t partition, FileManager::ICallback::EState state,
                   FileManager::ICallback::EState otherState, const wxString& text)
        : CFTNotifyBase(listener, partition), m_state(state), m_otherState(otherState), m_text(text) {}
    int32_t Execute() override;

private:
    FileManager::ICallback::EState m_state;
    FileManager::ICallback::EState m_otherState;
    wxString m_text;
};

class CFTNotifyPartitionState : public CFTNotifyBase {
public:
    CFTNotifyPartitionState(FileManager::ICallback* listener, uint32_t partition,
                            FileManager::ICallback::EResult result,
                            const Protocol::FileTransfer::CFilePtrList& files,
                            const Protocol::FileTransfer::CPartInfo& info, const wxString& text);
    ~CFTNotifyPartitionState() override;
    int32_t Execute() override;

private:
    // Hides the member of the same name in CFTBaseQueueEntry, which has a different type;
    // GetResult still reads the base one.
    FileManager::ICallback::EResult m_result;
    Protocol::FileTransfer::CFilePtrList m_files; // owns its copies
    Protocol::FileTransfer::CPartInfo m_info;
    wxString m_text;
};

class CFTNotifyCommandBase : public CFTNotifyBase {
public:
    CFTNotifyCommandBase(FileManager::ICallback* listener, uint32_t partition,
                         FileManager::ICallback::ECommand command)
        : CFTNotifyBase(listener, partition), m_command(command) {}

protected:
    FileManager::ICallback::ECommand m_command;
};

class CFTNotifyStarted : public CFTNotifyCommandBase {
public:
    CFTNotifyStarted(FileManager::ICallback* listener, uint32_t partition,
                     FileManager::ICallback::ECommand command, const wxString& text)
        : CFTNotifyCommandBase(listener, partition, command), m_text(text) {}
    int32_t Execute() override;

private:
    wxString m_text;
};

class CFTNotifyProgress : public CFTNotifyCommandBase {
public:
    // The record is stored by value, so later changes to the caller's copy do not reach a report
    // that is already queued.
    CFTNotifyProgress(FileManager::ICallback* listener, uint32_t partition,
                      FileManager::ICallback::ECommand command, const FileManager::ICallback::SInfo& info)
        : CFTNotifyCommandBase(listener, partition, command), m_info(info) {}
    int32_t Execute() override;

private:
    FileManager::ICallback::SInfo m_info;
};

class CFTNotifyCompleted : public CFTNotifyCommandBase {
public:
    // Partition and command come from the record itself, so the base fields cannot disagree with
    // m_info: a spec for partition 2 makes GetPartition answer 2.
    CFTNotifyCompleted(FileManager::ICallback* listener, const FileManager::ICallback::SCmdInfo& info)
        : CFTNotifyCommandBase(listener, info.spec.partition, info.command), m_info(info) {}
    int32_t Execute() override;

private:
    FileManager::ICallback::SCmdInfo m_info;
};

} // namespace Quarn::ProtocolManager
