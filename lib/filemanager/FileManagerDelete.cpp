// Deleting and converting files on the instrument, and selecting a file there or asking
// which one is selected.

#include "lib/filemanager/FileManager.h"

#include <algorithm>

namespace Quarn::FileManager {

namespace {

// Addresses must name one of the 32 cached partitions before any of them is looked up.
bool AreInPartitionRange(const ICommand::FileSpecs& files) {
    return std::all_of(files.begin(), files.end(),
                       [](const SFileSpec& spec) { return spec.partition < kPartitionCnt; });
}

} // namespace

ICommand::EResult CFileManager::DeleteAsync(const FileSpecs& files) {
    if (!AreInPartitionRange(files))
        return kArgumentError;
    CQueueStarter starter(*this);
    for (const SFileSpec& spec : files) {
        // A file only queued for download: its download is dropped and nothing is deleted.
        if (starter.mode == kQueueAppend) {
            CFile* placeholder = nullptr;
            Queue::CEntry* queued = m_queue->Find(spec);
            if (queued && queued->GetType() == Queue::kDownload &&
                m_partitions[spec.partition]->GetFile(spec, &placeholder) == 0 &&
                placeholder->GetFlag() == CFile::kQueued &&
                m_partitions[spec.partition]->PreExec_DeleteQueued(
                    spec, static_cast<const Queue::CDownload&>(*queued).GetBlockCnt()) == 0 &&
                m_queue->Remove(queued))
                continue;
        }
        starter.queue.Enqueue(std::make_unique<Queue::CDelete>(spec, GetFileBlockCnt(spec)));
    }
    return Queue_Command(starter);
}

ICommand::EResult CFileManager::ConvertAsync(const FileSpecs& files) {
    if (!AreInPartitionRange(files))
        return kArgumentError;
    CQueueStarter starter(*this);
    for (const SFileSpec& spec : files)
        starter.queue.Enqueue(std::make_unique<Queue::CConvert>(spec));
    return Queue_Command(starter);
}

ICommand::EResult CFileManager::SetFocusAsync(const SFileSpec& file) {
    if (m_state != kOpIdle)
        return kNotReady;
    if (file.partition >= kPartitionCnt)
        return kArgumentError;
    return RunBracketed(std::make_unique<Queue::CSetFocus>(file));
}

ICommand::EResult CFileManager::GetFocusAsync(uint32_t partition) {
    if (m_state != kOpIdle)
        return kNotReady;
    if (partition >= kPartitionCnt)
        return kArgumentError;
    return RunBracketed(std::make_unique<Queue::CGetFocus>(partition));
}

ICommand::EResult CFileManager::RunBracketed(std::unique_ptr<Queue::CEntry> entry) {
    const uint32_t partition = entry->GetLocation().partition;
    Queue_Delete();
    Queue_Create();
    m_queue->Enqueue(std::make_unique<Queue::CBegin>(partition));
    m_queue->Enqueue(std::move(entry));
    m_queue->Enqueue(std::make_unique<Queue::CEnd>(partition));
    Queue_Process();
    return kSuccess;
}

} // namespace Quarn::FileManager
