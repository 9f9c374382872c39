// Uploads from the instrument: into temporary containers in a local folder, which take
// their final names only when complete, or into a stream the caller owns.

#include "lib/filemanager/FileManager.h"
#include "lib/filemanager/UploadPaths.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/Folder.h"
#include "lib/product/Product.h"

#include <wx/filefn.h>

#include <ctime>

namespace Quarn::FileManager {

namespace FT = Protocol::FileTransfer;

namespace {

// The entry as an upload whose record has been made at dispatch, else null.
Queue::CUploadBase* AsUpload(Queue::CEntry* entry) {
    if (!entry || (entry->GetType() != Queue::kUploadTempFile && entry->GetType() != Queue::kUploadStream))
        return nullptr;
    auto* upload = static_cast<Queue::CUploadBase*>(entry);
    return upload->GetMeta() ? upload : nullptr;
}

// The instrument reports dates it does not know as 0; such a file is dated now.
void EnsureDate(FileStream::CMetaData& meta) {
    const wxDateTime& date = meta.GetDate();
    const long long seconds = date.IsValid() ? date.GetValue().GetValue() / 1000 : 0;
    if (seconds < 1 || seconds > 2147483646)
        meta.SetDate(wxDateTime(static_cast<time_t>(std::time(nullptr))));
}

// The extension the instrument model gives a file of this kind on the computer.
wxString CreateExtension(uint32_t partition, const FileStream::CMetaData& meta) {
    const Product::CProductBase* product = Product::Get();
    const Product::SPartition* description = product ? product->GetPartition(partition) : nullptr;
    return description ? description->GetCreateFileExtension(meta).GetString() : wxString();
}

} // namespace

ICommand::EResult CFileManager::UploadAsync(const FileSpecs& files, EFolderMode mode,
                                            const FileSystem::CFolder& target) {
    const wxString base = target.GetFullPath().empty() ? m_workingDir : target.GetFullPath();
    if (!FileSystem::Fix_DoesDirExist(base))
        return kLocalFolderError;
    for (const SFileSpec& spec : files)
        if (spec.partition >= kPartitionCnt)
            return kArgumentError;
    CQueueStarter starter(*this);
    for (size_t i = 0; i < files.size() && starter.result == kSuccess; ++i) {
        const SFileSpec& spec = files[i];
        wxString folder = base;
        if ((mode == kFolderBankFS || mode == kFolderBankUI) &&
            !Util::CreateSubFolder(base, GetSubFolderName(mode, spec.partition, spec.bank), folder))
            return kLocalFileError;
        // The program's own hidden name: it needs no sanitising, which would unhide it.
        const wxString temp = folder + wxString(FileSystem::GetPathSeparator()) +
                              wxString::Format(".entry_%d.temp", static_cast<int>(spec.location));
        starter.queue.Enqueue(std::make_unique<Queue::CUploadTempFile>(spec, GetFileBlockCnt(spec), nullptr,
                                                                       CLocalFile::S_GetPtr(temp)));
    }
    return Queue_Command(starter);
}

ICommand::EResult CFileManager::UploadStreamAsync(const SFileSpec& file, Stream::IOutput* stream) {
    if (m_state != kOpIdle)
        return kNotReady;
    if (!stream || file.partition >= kPartitionCnt)
        return kArgumentError;
    return RunBracketed(std::make_unique<Queue::CUploadStream>(file, GetFileBlockCnt(file),
                                                               std::make_unique<CFile>(), stream));
}

void CFileManager::OnUploadStarted() {
    if (const Queue::CUploadBase* upload = AsUpload(m_current.get()))
        m_callbacks->NotifyStarted(upload->GetLocation().partition, ICallback::kCmdUpload,
                                   "Uploading " + upload->GetMeta()->GetMetaData().GetName() + "...");
}

int CFileManager::OnUploadProgress(double percent, double rate) {
    return ReportTransferProgress(ICallback::kCmdUpload, percent, rate);
}

int CFileManager::ReportTransferProgress(ICallback::ECommand command, double percent, double rate) {
    if (!m_current)
        return 0;
    ICallback::SInfo info;
    m_progress->Get(*m_current, percent, rate, info);
    return m_callbacks->NotifyProgress(m_current->GetLocation().partition, command, info) ? 1 : 0;
}

void CFileManager::OnUploadCompleted(FTResult result, const SFileSpec& spec, double, const wxString& text) {
    Queue::CUploadBase* upload = AsUpload(m_current.get());
    if ((!IsState(kOpUpload) && !IsState(kOpCacheCopy)) || !upload)
        return;
    const wxString localFileError = GetCommandErrorString(kLocalFileError);
    wxString detail = text;
    // A container that could not be completed is never given a final name.
    if (IsState(kOpUpload) && upload->GetStream()) {
        EnsureDate(upload->GetMeta()->GetMetaData());
        if (!upload->GetStream()->Close() && result == FT::kSuccess) {
            result = FT::kError;
            detail = localFileError;
        }
    }
    wxString info;
    if (result == FT::kSuccess && upload->GetType() == Queue::kUploadTempFile &&
        !MoveToFinalName(static_cast<const Queue::CUploadTempFile&>(*upload), info)) {
        result = FT::kError;
        detail = localFileError;
    }
    if (!info.empty())
        CacheAdd(upload->GetLocation().partition, info);
    HandleOnCompleted(result, ICallback::kCmdUpload, spec, detail, info);
}

bool CFileManager::MoveToFinalName(const Queue::CUploadTempFile& upload, wxString& target) const {
    const FileStream::CMetaData& meta = upload.GetMeta()->GetMetaData();
    const uint32_t partition = upload.GetLocation().partition;
    wxString folder;
    FileSystem::CFile::SplitPath(upload.GetTempFile()->GetFullPath(), &folder, nullptr, nullptr);
    if (!Util::GetUploadTarget(folder, meta.GetName(), CreateExtension(partition, meta),
                               m_partitions[partition]->IsNamesUnique(), target))
        return false;
    // A plain rename: the final name holds either the whole file or what it held before.
    return wxRename(upload.GetTempFile()->GetFullPath(), target) == 0;
}

int CFileManager::CacheUpload(Queue::CUploadTempFile& entry) {
    const SFileSpec& spec = entry.GetLocation();
    const CPartition& partition = *m_partitions[spec.partition];
    const CFile* record = GetFile(spec);
    if (!m_cacheEnabled || !m_cache || !partition.IsNamesUnique() || !partition.GetProps().crcValid ||
        !record)
        return 0;
    const FileStream::CMetaData& meta = record->GetMetaData();
    IFileCache::SFileRef ref;
    ref.name = meta.GetName() + "." + CreateExtension(spec.partition, meta);
    ref.crc = meta.GetCRC();
    bool cached = false;
    if (m_cache->DoesExist(ref, cached) != 0 || !cached)
        return 0;
    m_callbacks->NotifyStarted(spec.partition, ICallback::kCmdUploadCached,
                               "Found " + meta.GetName() + " in cache...");
    OnUploadProgress(0, Queue::CProgress::kUnknownRate);
    m_cacheCopy = {entry.GetTempFile(), spec, &entry, *record};
    // The entry holds the record from the start, so that a failed copy completes like any
    // other upload.
    entry.SetMeta(std::make_unique<CFile>(*record));
    m_state = kOpCacheCopy;
    if (m_cache->CopyAsync(ref, entry.GetTempFile(), *this) == 0)
        return 1;
    m_cacheCopy = SCacheCopy();
    entry.SetMeta(nullptr);
    m_state = kOpUpload;
    return 0;
}

} // namespace Quarn::FileManager
