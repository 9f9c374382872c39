#include "lib/soundlibrary/filecache/FileCache.h"

#include "lib/foundation/filesystem/FileCollection.h"
#include "lib/foundation/filesystem/FileCopy.h"
#include "lib/foundation/filesystem/FileExtension.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/SafeName.h"
#include "lib/foundation/filesystem/StdPaths.h"
#include "lib/soundlibrary/filecache/FileCacheCopy.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <utility>

namespace Quarn::FileManager {

namespace {

const wxString s_kNameDb = "cache_db.xml";
const wxString s_kPathSep = wxString(FileSystem::GetPathSeparator());
const wxString s_kDataFolder = "Data";

using FileSystem::CFolder;

CFolder SubFolder(const CFolder& folder, const wxString& name) {
    return CFolder(folder.GetFullPath() + s_kPathSep + name);
}

// The files directly inside a folder: no sub-folders, no hidden files.
FileSystem::CFileCollection FlatListing(const CFolder& folder) {
    FileSystem::CFileCollection files;
    files.AddFolder(folder, FileSystem::CFileCollection::ESubFolderSearch_None);
    return files;
}

bool ExistsOrCreated(const CFolder& folder) {
    return folder.DoesExist() || folder.Create();
}

// 0 when the file passes the full check of an instrument file, 4 for a wrong checksum,
// else 3.
int CheckFile(CLocalFilePtr file) {
    FileStream::EResult result = FileStream::EResult_Error;
    file->Open(&result, FileStream::EVerify_Open);
    file->Close();
    if (result == FileStream::EResult_Success)
        return 0;
    return result == FileStream::EResult_Checksum ? 4 : 3;
}

} // namespace

CFolder CFileCache::S_GetDefaultCacheBaseFolder() {
    return SubFolder(FileSystem::CStdPaths::S_Get().GetFolder_UserLocalData(), "Cache");
}

bool CFileCache::S_IsCachedKind(const wxString& extension) {
    const FileSystem::CFileExtension kind(extension);
    return kind == FileSystem::FileExtension_kVPNO || kind == FileSystem::FileExtension_kVSMP ||
           kind == FileSystem::FileExtension_kVSMP3 || kind == FileSystem::FileExtension_kVSMP4;
}

bool CFileCache::S_GetRef(CLocalFilePtr file, SFileRef& ref) {
    if (!S_IsCachedKind(file->GetExtension().GetString()) || !file->DoesExist())
        return false;
    ref.name = file->GetFullName();
    uint32_t crc = 0;
    if (S_GetFileCRC(file, crc) != 0)
        return false;
    ref.crc = crc;
    return true;
}

int CFileCache::S_GetFileCRC(CLocalFilePtr file, uint32_t& crc) {
    FileStream::EResult result = FileStream::EResult_Error;
    const FileStream::CMetaData& meta = file->GetMetaData(&result);
    if (result != FileStream::EResult_Success) {
        crc = 0xFFFFFFFF;
        return 3;
    }
    crc = meta.GetCRC();
    return 0;
}

CFileCache::CFileCache(const CFolder& baseFolder, uint32_t maxSize)
    : wxTimer(this), m_maxSize(std::clamp(maxSize, kMinSize, kMaxSize)) {
    ProposeBaseFolder(baseFolder, m_baseFolder);
    m_dataFolder = SubFolder(m_baseFolder, s_kDataFolder);
    ExistsOrCreated(m_dataFolder);
    CreateDB();
}

CFileCache::~CFileCache() {
    Stop();
    std::lock_guard lock(m_mutex);
    if (m_db)
        m_db->WriteIfChanged();
}

bool CFileCache::ProposeBaseFolder(const CFolder& wanted, CFolder& reached) const {
    // A folder that cannot be made is answered, not logged.
    wxLogNull quiet;
    CFolder folder = wanted.GetFullPath().empty() ? S_GetDefaultCacheBaseFolder() : wanted;
    bool ok = ExistsOrCreated(folder);
    if (!ok) {
        const CFolder fallback = S_GetDefaultCacheBaseFolder();
        if (folder.GetFullPath() != fallback.GetFullPath()) {
            folder = fallback;
            ok = ExistsOrCreated(folder);
        }
    }
    reached = folder;
    return ok;
}

void CFileCache::CreateDB() {
    std::lock_guard lock(m_mutex);
    m_db = std::make_unique<CCacheDatabase>(m_baseFolder.GetFullPath() + s_kPathSep + s_kNameDb);
    m_db->Read();
    RemoveLeftovers();
    for (const FileSystem::CFile& file : FlatListing(m_dataFolder))
        if (S_IsCachedKind(file.GetExtension().GetString()) && !m_db->DoesExist(file.GetFullName()))
            m_db->Touch(file.GetFullName());
}

void CFileCache::RemoveLeftovers() const {
    wxArrayString hidden;
    wxDir::GetAllFiles(m_dataFolder.GetFullPath(), &hidden, ".*.tmp-*", wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& path : hidden)
        FileSystem::Fix_RemoveFile(path);
}

bool CFileCache::DataPath(const wxString& name, wxString& path) const {
    if (!IsCacheEntryName(name) || FileSystem::MakeSafeName(name) != name)
        return false;
    path = m_dataFolder.GetFullPath() + s_kPathSep + name;
    return true;
}

bool CFileCache::IsInDataFolder(const FileSystem::CFile& file) const {
    wxString path;
    return DataPath(file.GetFullName(), path) && wxFileName(file.GetFullPath()).SameAs(wxFileName(path));
}

CCopyThread* CFileCache::NewCopyThread(const wxString& source, const wxString& destination) const {
    return new CCopyThread(source, destination);
}

CLocalFilePtr CFileCache::GetFilePtr(const SFileRef& ref) const {
    std::lock_guard lock(m_mutex);
    if (m_lastFile->GetFullName() != ref.name || ref.name.empty())
        m_lastFile = CLocalFile::S_GetPtr(m_dataFolder.GetFullPath() + s_kPathSep + ref.name);
    return m_lastFile;
}

void CFileCache::ResetFilePtr() {
    std::lock_guard lock(m_mutex);
    m_lastFile = CLocalFile::S_GetPtr(wxString());
}

int CFileCache::DoesExist(const SFileRef& ref, bool& exists) {
    std::lock_guard lock(m_mutex);
    exists = false;
    if (!ExistsOrCreated(m_dataFolder))
        return 5;
    wxString path;
    if (!DataPath(ref.name, path))
        return 0;
    CLocalFilePtr file = GetFilePtr(ref);
    uint32_t crc = 0;
    if (!file->DoesExist() || S_GetFileCRC(file, crc) != 0)
        return 0;
    exists = crc == ref.crc;
    // A file of that name whose content no longer fits its checksum can never be served.
    if (!exists && CheckFile(file) == 4) {
        Remove(file);
        ResetFilePtr();
    }
    return 0;
}

int CFileCache::IsFileVerifiedOk(CLocalFilePtr file) const {
    return CheckFile(file);
}

int CFileCache::Add(CLocalFilePtr file) {
    std::lock_guard lock(m_mutex);
    SFileRef ref;
    if (!S_GetRef(file, ref))
        return 1;
    bool cached = false;
    if (const int result = DoesExist(ref, cached); result != 0)
        return result;
    if (cached) {
        m_db->Touch(ref.name);
        ResetFilePtr();
        return 0;
    }
    if (const int check = CheckFile(file); check != 0)
        return check;
    // Room is made before the file enters, so the cache never holds more than its maximum,
    // whenever the process may end.
    Trim(static_cast<float>(static_cast<uint32_t>(file->GetSizeBytes())) / (1 << 20));
    wxString target;
    if (!DataPath(ref.name, target) || !FileSystem::CopyFileSafely(file->GetFullPath(), target, true))
        return 6;
    m_db->Touch(ref.name);
    Trim();
    ResetFilePtr();
    return 0;
}

int CFileCache::Remove(CLocalFilePtr file) {
    std::lock_guard lock(m_mutex);
    const wxString name = file->GetFullName();
    m_db->Remove(name);
    if (!S_IsCachedKind(file->GetExtension().GetString()))
        return 2;
    // Only a file directly inside the data folder is ever deleted.
    if (!IsInDataFolder(*file) || !file->DoesExist())
        return 1;
    return file->Remove() ? 0 : 7;
}

void CFileCache::Trim(float incoming) {
    std::lock_guard lock(m_mutex);
    if (!m_trimEnabled)
        return;
    const float current = static_cast<float>(GetCurrentSize()) + incoming;
    if (current < static_cast<float>(m_maxSize))
        return;
    float excess = current - static_cast<float>(m_maxSize);
    wxString previous;
    while (excess > 0) {
        wxString name;
        if (!m_db->GetOldestEntry(name) || name == previous)
            break;
        previous = name;
        wxString path;
        if (DataPath(name, path) && FileSystem::Fix_DoesFileExist(path)) {
            const auto bytes = static_cast<uint32_t>(FileSystem::CFile(path).GetSizeBytes());
            if (Remove(CLocalFile::S_GetPtr(path)) == 0)
                excess -= static_cast<float>(bytes) / (1 << 20);
        } else {
            m_db->Remove(name);
        }
    }
}

int CFileCache::Clear() {
    std::lock_guard lock(m_mutex);
    const uint32_t max = m_maxSize;
    m_maxSize = 0;
    Trim();
    m_maxSize = max;
    return 0;
}

int CFileCache::ReScanCacheDirectory() {
    std::lock_guard lock(m_mutex);
    m_db->RemoveAll();
    for (const FileSystem::CFile& file : FlatListing(m_dataFolder))
        m_db->Touch(file.GetFullName());
    Trim();
    m_db->Write();
    return 0;
}

uint32_t CFileCache::GetMaxSize() const {
    std::lock_guard lock(m_mutex);
    return m_maxSize;
}

int CFileCache::SetMaxSize(uint32_t size) {
    std::lock_guard lock(m_mutex);
    if (size < kMinSize || size > kMaxSize)
        return 2;
    m_maxSize = size;
    Trim();
    return 0;
}

void CFileCache::SetTrimEnabled(bool enabled) {
    std::lock_guard lock(m_mutex);
    m_trimEnabled = enabled;
    Trim();
}

uint32_t CFileCache::GetCurrentSize() const {
    std::lock_guard lock(m_mutex);
    uint64_t bytes = 0;
    for (const FileSystem::CFile& file : FlatListing(m_dataFolder))
        bytes += static_cast<uint32_t>(file.GetSizeBytes());
    return static_cast<uint32_t>(bytes >> 20);
}

CFolder CFileCache::GetLocation() const {
    std::lock_guard lock(m_mutex);
    return m_baseFolder;
}

CFolder CFileCache::GetDataFolder() const {
    std::lock_guard lock(m_mutex);
    return m_dataFolder;
}

int CFileCache::Copy(const SFileRef& ref, CLocalFilePtr target) {
    return Copy_(ref, target, kModeSync);
}

int CFileCache::CopyAsync(const SFileRef& ref, CLocalFilePtr target, ICacheCopy& client) {
    std::lock_guard lock(m_mutex);
    m_copyClient = &client;
    const int result = Copy_(ref, target, kModeAsync);
    if (result != 0) {
        m_copyClient = nullptr;
        m_copyJob.reset();
    }
    return result;
}

int CFileCache::Copy_(const SFileRef& ref, CLocalFilePtr target, EMode mode) {
    std::lock_guard lock(m_mutex);
    wxString path;
    CLocalFilePtr cached = GetFilePtr(ref);
    uint32_t crc = 0;
    if (!DataPath(ref.name, path) || !cached->DoesExist() || S_GetFileCRC(cached, crc) != 0 || crc != ref.crc)
        return 1;
    if (const int check = CheckFile(cached); check != 0) {
        Remove(cached);
        ResetFilePtr();
        return check;
    }
    if (mode == kModeSync) {
        if (!FileSystem::CopyFileSafely(path, target->GetFullPath(), true))
            return 6;
        m_db->Touch(ref.name);
        return 0;
    }
    m_pendingCopyName = ref.name;
    m_copyJob = std::make_unique<CCopyAsync>(*this);
    // A worker that cannot start is a failed copy: the client must not wait for it.
    return m_copyJob->Start(NewCopyThread(path, target->GetFullPath())) ? 0 : 6;
}

void CFileCache::CopyAsync_OnDone() {
    std::lock_guard lock(m_mutex);
    if (m_copyJob && m_copyJob->IsSuccess())
        m_db->Touch(m_pendingCopyName);
    StartOnce(1);
}

void CFileCache::Notify() {
    ICacheCopy* client = nullptr;
    bool success = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_copyJob)
            return;
        success = m_copyJob->IsSuccess();
        m_copyJob.reset();
        client = std::exchange(m_copyClient, nullptr);
    }
    if (client)
        client->CacheCopy_OnCompleted(success);
}

} // namespace Quarn::FileManager
