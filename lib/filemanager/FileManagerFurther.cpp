// Operations on files already on the instrument: swap, move, copy, names and
// categories, dependency lists, erase and format, invalidation of single files, and the
// small services around folders.

#include "lib/filemanager/FileManager.h"
#include "lib/filemanager/Space.h"
#include "lib/filemanager/UploadPaths.h"
#include "lib/filemanager/base/Texts.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/SafeName.h"
#include "lib/protocol/filetransfer/FileTransferTypes.h"

namespace Quarn::FileManager {

namespace {

using Dufa::Protocol::FileTransfer::kNone;
// The instrument keeps at most this many characters of a name.
constexpr size_t kMaxFileNameChars = 16;

bool IsAddressed(const SFileSpec& spec) {
    return spec.partition != kNone && spec.bank != kNone && spec.location != kNone;
}

bool IsTransferFlagged(const CPartition& partition, const SFileSpec& spec) {
    CFile* file = nullptr;
    return partition.GetFile(spec, &file) == 0 && file->GetFlag() != CFile::kNoFlag;
}

} // namespace

CFileManager::EResult CFileManager::PairedCommand(const FileSpecs& first, const FileSpecs& second,
                                                  Queue::EType type) {
    const bool move = type == Queue::kMove;
    if (first.empty() || first.size() != second.size()) {
        SetDetailedError(
            "Internal Error: Either no files to move, or different source and destination list sizes.");
        return kArgumentError;
    }
    if (move)
        RebuildDazuzezoDummyLocationVector();
    CQueueStarter starter(*this);
    for (size_t i = 0; i < first.size() && starter.result == kSuccess; ++i) {
        if (starter.mode == kQueueAppend && first[i].partition < m_partitionCnt) {
            const CPartition& partition = *m_partitions[first[i].partition];
            const bool queued =
                IsTransferFlagged(partition, first[i]) || (!move && IsTransferFlagged(partition, second[i]));
            if (queued) {
                SetDetailedError(move ? "Queued downloads are not allowed to be moved."
                                      : "Queued downloads are not allowed to be swapped.");
                return kNotAllowed;
            }
        }
        if (move)
            starter.queue.Enqueue(std::make_unique<Queue::CMove>(first[i], second[i]));
        else
            starter.queue.Enqueue(std::make_unique<Queue::CSwap>(first[i], second[i]));
    }
    return Queue_Command(starter);
}

ICommand::EResult CFileManager::SwapAsync(const FileSpecs& first, const FileSpecs& second) {
    return PairedCommand(first, second, Queue::kSwap);
}

ICommand::EResult CFileManager::MoveAsync(const FileSpecs& from, const FileSpecs& to) {
    return PairedCommand(from, to, Queue::kMove);
}

ICommand::EResult CFileManager::CopyAsync(const FileSpecs& from, const FileSpecs& to) {
    if (from.empty() || from.size() != to.size()) {
        SetDetailedError(
            "Internal Error: Either no files to copy, or different source and destination list sizes.");
        return kArgumentError;
    }
    const uint32_t partition = from.front().partition;
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i].partition != partition || to[i].partition != partition) {
            SetDetailedError("Internal Error: Files to copy are spread over different partitions.");
            return kSeveralPartitions;
        }
    if (partition >= m_partitionCnt)
        return kArgumentError;
    RebuildDazuzezoDummyLocationVector();
    CQueueStarter starter(*this);
    if (starter.result != kSuccess)
        return starter.result;
    for (size_t i = 0; i < from.size(); ++i) {
        SFileSpec destination = to[i];
        if (destination.bank == kNone || destination.location == kNone) {
            const Space::SPlanned planned{&starter.queue, &starter.queue, DazuzezoReserved(partition)};
            if (!Space::FirstAvailableLocation(*m_partitions[partition], kFirstLocation, destination.bank,
                                               destination.location, to[i].bank, to[i].location, planned,
                                               kBankModeSameLocation)) {
                SetDetailedError("The partition file list is full.\n\nPlease delete a file and try again.");
                return kPartitionListFull;
            }
        }
        starter.queue.Enqueue(std::make_unique<Queue::CCopy>(from[i], destination));
    }
    return Queue_Command(starter);
}

ICommand::EResult CFileManager::SetFilePropsAsync(uint32_t selector, const FileSpecs& files,
                                                  const wxArrayString& names,
                                                  const std::vector<uint32_t>& categories) {
    const bool rename = selector & 1;
    const bool category = selector & 2;
    if (files.empty() || (rename && names.size() < files.size()) ||
        (category && categories.size() < files.size()))
        return kArgumentError;
    const uint32_t partition = files.front().partition;
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].partition != partition)
            return kSeveralPartitions;
        if (!IsAddressed(files[i]) || (rename && names[i].length() > kMaxFileNameChars))
            return kArgumentError;
    }
    CQueueStarter starter(*this);
    for (size_t i = 0; i < files.size(); ++i) {
        if (category)
            starter.queue.Enqueue(std::make_unique<Queue::CSetCategory>(files[i], categories[i]));
        if (rename)
            starter.queue.Enqueue(std::make_unique<Queue::CRename>(files[i], names[i]));
    }
    return Queue_Command(starter);
}

ICommand::EResult CFileManager::GetDependencyAsync(const FileSpecs& files) {
    if (files.empty() || files.front().partition >= kPartitionCnt)
        return kArgumentError;
    for (const SFileSpec& file : files)
        if (file.partition != files.front().partition)
            return kSeveralPartitions;
    CQueueStarter starter(*this);
    for (const SFileSpec& file : files)
        starter.queue.Enqueue(std::make_unique<Queue::CGetDependency>(file));
    return Queue_Command(starter);
}

ICommand::EResult CFileManager::SetDependencyAsync(const SFileSpec& file, const std::vector<SDepSpec>& deps) {
    const auto refuse = [this](const char* text) {
        SetDetailedError(text);
        return kArgumentError;
    };
    if (deps.empty())
        return refuse("Argument error (no deps)");
    if (!IsAddressed(file))
        return refuse("Argument error (spec)");
    for (const SDepSpec& dep : deps) {
        if (dep.status == 4)
            return refuse("Argument error (status)");
        if (dep.status != 0)
            continue;
        if (dep.kind == SDepSpec::kByAddress) {
            if (dep.partition == kNone)
                return refuse("Argument error (partition)");
            // The record's partition comes from outside; a partition the instrument does not
            // have has no banks.
            const CPartProps* props =
                dep.partition < m_partitionCnt ? &m_partitions[dep.partition]->GetProps() : nullptr;
            if (!props || dep.bank >= props->bankCount || dep.location >= props->banks[0].GetEntryCnt())
                return refuse("Argument error (location)");
        } else if (dep.kind == SDepSpec::kByName && dep.name[0] == '\0') {
            return refuse("Argument error (name)");
        }
    }
    CQueueStarter starter(*this);
    starter.queue.Enqueue(std::make_unique<Queue::CSetDependency>(file, deps));
    return Queue_Command(starter);
}

ICommand::EResult CFileManager::RunBlockCommand(uint32_t partition, bool format) {
    if (m_state != kOpIdle)
        return kNotReady;
    if (partition >= kPartitionCnt)
        return kArgumentError;
    const CPartInfo& info = m_partitions[partition]->GetInfo();
    m_abort = false;
    Queue_Delete();
    Queue_Create();
    m_queue->Enqueue(std::make_unique<Queue::CBegin>(partition));
    if (format)
        m_queue->Enqueue(std::make_unique<Queue::CFormat>(
            partition, info.freeBlocks + info.otherBlocks1 + info.deletedBlocks + info.otherBlocks2));
    else
        m_queue->Enqueue(std::make_unique<Queue::CErase>(partition, info.deletedBlocks));
    m_queue->Enqueue(std::make_unique<Queue::CPartState>(partition));
    m_queue->Enqueue(std::make_unique<Queue::CEnd>(partition));
    Queue_Process();
    return kSuccess;
}

ICommand::EResult CFileManager::EraseDeletedBlocksAsync(uint32_t partition) {
    return RunBlockCommand(partition, false);
}

ICommand::EResult CFileManager::FormatAsync(uint32_t partition) {
    return RunBlockCommand(partition, true);
}

ICommand::EResult CFileManager::InvalidateAsync(const FileSpecs& files) {
    if (m_state != kOpIdle)
        return kNotReady;
    if (files.empty())
        return kArgumentError;
    m_abort = false;
    Queue_Delete();
    Queue_Create();
    uint32_t run = files.front().partition;
    m_queue->Enqueue(std::make_unique<Queue::CBegin>(run));
    for (const SFileSpec& file : files) {
        if (file.partition != run) {
            m_queue->Enqueue(std::make_unique<Queue::CPartState>(run));
            m_queue->Enqueue(std::make_unique<Queue::CEnd>(run));
            run = file.partition;
            m_queue->Enqueue(std::make_unique<Queue::CBegin>(run));
        }
        m_queue->Enqueue(std::make_unique<Queue::CFileInfo>(file));
    }
    m_queue->Enqueue(std::make_unique<Queue::CPartState>(run));
    m_queue->Enqueue(std::make_unique<Queue::CEnd>(run));
    Queue_Process();
    return kSuccess;
}

ICommand::EResult CFileManager::InvalidateAsync(uint32_t partition) {
    return GetPartitionStateAndFileListAsync(partition);
}

wxString CFileManager::GetSubFolderName(EFolderMode mode, uint32_t partition, uint32_t bank) const {
    if (partition >= kPartitionCnt || bank >= m_partitions[partition]->GetProps().bankCount ||
        bank >= CPartProps::kMaxBanks)
        return "GetSubFolderNameError";
    const auto& props = m_partitions[partition]->GetProps().banks[bank];
    wxString bankName = props.GetBankName_UI();
    if (mode == kFolderBankFS)
        bankName = props.GetBankName_FS();
    else
        Protocol::FileTransfer::CBankProps::S_MakeNameFS(bankName);
    return Util::MakeSubFolderName(m_partitions[partition]->GetName(), bankName);
}

wxString CFileManager::GetSubFolderName(uint32_t partition) const {
    return partition < kPartitionCnt ? FileSystem::MakeSafeName(m_partitions[partition]->GetName())
                                     : wxString("GetSubFolderNameError");
}

ICommand::EResult CFileManager::DownloadAsyncEx(const SDownloadSpec&, const CLocalFileCollection&, EReplace) {
    return kDoneAtOnce;
}

} // namespace Quarn::FileManager
