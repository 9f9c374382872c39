// Where a sound is (queued, downloading, cached, on the instrument) and the two steps that
// bring it to the instrument: the download into the file cache and the transfer.
#include "lib/filemanager/FileNameParts.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/protocolmanager/Manager.h"
#include "lib/soundlibrary/FileNameFromUrl.h"
#include "lib/soundlibrary/SoundLibrary.h"

namespace Quarn::SoundLibrary {

// With a null manager the method ends after storing it, so the cache location set earlier stays in
// use.
void CSoundLibrary::SetProtocolManager(ProtocolManager::CManager* manager) {
    m_protocolManager = manager;
    if (!manager)
        return;
    FileManager::CFileManager::SCacheInfo info;
    manager->GetCacheInfo(&info);
    SetCacheLocation(FileSystem::CFolder(info.location));
}

// Only the running job is compared, not the waiting ones. The byte count is written only when the
// result is true, and a null pointer skips it.
bool CSoundLibrary::FileIsDownloading(const wxString& url, int32_t* bytes) const {
    std::lock_guard lock(m_mutex);
    if (m_currentJob.url != url)
        return false;
    // The low 32 bits are kept: 3,000,000,000 bytes arrive as -1,294,967,296, and a cast back to
    // uint32_t restores the count.
    if (bytes)
        *bytes = static_cast<int32_t>(static_cast<uint32_t>(m_currentBytes.load()));
    return true;
}

bool CSoundLibrary::FileIsInDownloadQueue(const wxString& url) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_queue.begin(), m_queue.end(),
                       [&](const SoundLibraryJob& job) { return job.url == url; });
}

bool CSoundLibrary::FileExistsInCache(const wxString& url) const {
    const wxString folder = GetCacheDir();
    wxString path;
    // The order matters: without a cache folder no path is built, and LocalPathFromUrl must have
    // filled the path before the disk is asked.
    return !folder.empty() && LocalPathFromUrl(folder, url, path) && FileSystem::Fix_DoesFileExist(path);
}

// Null covers several cases alike: no connected manager, no partition for the file name, or no
// such file in that partition. GetDownloadLog relies on this and turns null into a transfer error.
const Protocol::FileTransfer::CFile* CSoundLibrary::GetFileOnKeyboard(const wxString& url) const {
    ProtocolManager::CManager* manager = Manager();
    if (!manager || !manager->IsConnected())
        return nullptr;
    const wxString name = fileNameFromUrl(url);
    const uint32_t partition = GetPartitionFromFileName(manager, name);
    if (partition == kNoPartition)
        return nullptr;
    FileManager::CFile* file = nullptr;
    const FileManager::CPartition* cached = manager->GetPartitionConst(partition);
    // The lookup uses the name without its last extension, so "Grand.v2.abc" is sought as
    // "Grand.v2", with upper and lower case told apart.
    if (!cached || cached->GetFile(name.BeforeLast('.'), &file, FileManager::CPartition::kCaseExact) != 0)
        return nullptr;
    return file;
}

bool CSoundLibrary::FileExistsOnKeyboard(const wxString& url) const {
    return GetFileOnKeyboard(url) != nullptr;
}

// True when the partition holds a file of the same base name with a lower format version; an equal
// or newer one does not count.
bool CSoundLibrary::FileOlderVersionExistsOnKeyboard(const wxString& url) const {
    ProtocolManager::CManager* manager = Manager();
    if (!manager || !manager->IsConnected())
        return false;
    const wxString name = fileNameFromUrl(url);
    const uint32_t partition = GetPartitionFromFileName(manager, name);
    const FileManager::CPartition* cached =
        partition == kNoPartition ? nullptr : manager->GetPartitionConst(partition);
    // The empty name must be ruled out here, because the loop reads its first character.
    if (!cached || name.empty())
        return false;
    const FileParts wanted = splitFileName(name, true);
    const int32_t wantedVersion = FormatVersion(wanted);
    for (const FileManager::CFile& file : *cached) {
        const wxString held = file.GetMetaData().GetName();
        // Comparing the first character is a cheap filter that spares most files of a partition
        // the split below.
        if (held.empty() || held[0] != name[0])
            continue;
        // The held name comes without an extension, so the file type is appended to let both names
        // be split in the same way.
        const FileParts parts =
            splitFileName(held + "." + file.GetMetaData().GetFileType().GetString(), true);
        if (parts.name == wanted.name && FormatVersion(parts) < wantedVersion)
            return true;
    }
    return false;
}

wxString CSoundLibrary::GetCacheDir() const {
    std::lock_guard lock(m_mutex);
    return m_cacheFolder;
}

void CSoundLibrary::RequestDownload(const wxString& url, ISoundLibraryListener* listener,
                                    PostDownloadHint hint) {
    // The file lands in the temporary folder first; RunDownloadJob then adds it to the cache and
    // deletes the temporary one.
    EnqueueDownloadJob(m_tempFolder + fileNameFromUrl(url), url, listener, kPostDownloadActionAddToCache,
                       hint);
}

void CSoundLibrary::RequestDownloadToDestination(const wxString& destination, const wxString& url,
                                                 ISoundLibraryListener* listener) {
    // Without a cache action the file stays at the given destination, and the listener's final
    // result depends on the download alone.
    EnqueueDownloadJob(destination, url, listener, kPostDownloadActionNone, kPostDownloadHintNone);
}

bool CSoundLibrary::RequestTransferToKeyboard(const wxString& url,
                                              const Dufa::Protocol::FileTransfer::SFileSpec& spec) {
    ProtocolManager::CManager* manager = Manager();
    if (!manager || !manager->IsConnected() || !FileExistsInCache(url))
        return false;
    wxString path;
    // The result needs no test, since FileExistsInCache has just resolved the same URL.
    LocalPathFromUrl(GetCacheDir(), url, path);
    FileManager::ICommand::SDownloadSpec target{spec, 0};
    // A caller that leaves the partition open gets the one that fits the file name; otherwise its
    // spec is used unchanged.
    if (spec.partition == kNoPartition)
        target.spec =
            Dufa::Protocol::FileTransfer::SFileSpec(GetPartitionFromFileName(manager, fileNameFromUrl(url)));
    FileManager::CLocalFileCollection files;
    files.Add(path);
    // The queued status makes GetDownloadLog follow this file on the instrument from now on. The
    // -1 leaves the amount done in an existing record untouched.
    UpdateDownloadLog(url, kSoundTaskQueued, -1);
    const FileManager::ICommand::EResult result =
        manager->DownloadAsyncEx(target, files, FileManager::ICommand::kReplaceAsk);
    // A file the instrument already has in this state counts as success, too.
    return result == FileManager::ICommand::kSuccess || result == FileManager::ICommand::kUpToDate;
}

// 0 means the file was added. A missing manager gives 1, which RunDownloadJob reports as a failure
// to add to the cache.
int CSoundLibrary::AddFileToFileCache(const wxString& path) {
    ProtocolManager::CManager* manager = Manager();
    if (!manager)
        return 1;
    return manager->GetFileCache().Add(FileManager::CLocalFile::S_GetPtr(path));
}

} // namespace Quarn::SoundLibrary
