#pragma once

// The local cache of instrument sound files ("vpno", "vsmp", "vsmp3", "vsmp4"): a base
// folder holding the database "cache_db.xml" and the folder "Data" with the cached files,
// flat, under their own names. A cached file is known by its name and the checksum in its
// metadata. Adding a file trims the cache, oldest first, to its maximum size (1024 to
// 102400 MiB). Files enter "Data" under a hidden temporary name that is renamed once the
// copy is whole, so a crash never leaves a half file listed, served or counted.
//
// A lock around every public operation lets the sound library add its downloads from its
// job thread while the main thread uses the cache. An asynchronous copy runs on a worker
// thread; its client is called on the main thread, from a 1 ms timer after the worker's
// completion has been handled.

#include "lib/filemanager/IFileCache.h"
#include "lib/filemanager/LocalFile.h"
#include "lib/foundation/filesystem/Folder.h"
#include "lib/soundlibrary/filecache/CacheDatabase.h"

#include <wx/timer.h>

#include <memory>
#include <mutex>

namespace Quarn::FileManager {

// Told by the copy job, on the main thread, that its worker ended.
class ICopyAsync {
public:
    virtual ~ICopyAsync() = default;
    virtual void CopyAsync_OnDone() = 0;
};

class CCopyAsync;
class CCopyThread;

class CFileCache : public ICopyAsync, public wxTimer, public IFileCache {
public:
    enum EMode { kModeSync = 0, kModeAsync = 1 };

    static constexpr uint32_t kMinSize = 1024;
    static constexpr uint32_t kMaxSize = 102400;

    static uint32_t S_GetDefaultMaxSize() { return 51200; }
    static FileSystem::CFolder S_GetDefaultCacheBaseFolder();
    static bool S_GetRef(CLocalFilePtr file, SFileRef& ref);
    static int S_GetFileCRC(CLocalFilePtr file, uint32_t& crc);
    // Whether the extension is one of the four cached kinds.
    static bool S_IsCachedKind(const wxString& extension);

    CFileCache(const FileSystem::CFolder& baseFolder, uint32_t maxSize);
    ~CFileCache() override;
    CFileCache(const CFileCache&) = delete;
    CFileCache& operator=(const CFileCache&) = delete;

    bool ProposeBaseFolder(const FileSystem::CFolder& wanted, FileSystem::CFolder& reached) const;
    void CreateDB();

    int DoesExist(const SFileRef& ref, bool& exists) override;
    int Add(CLocalFilePtr file) override;
    int Remove(CLocalFilePtr file);
    int Copy(const SFileRef& ref, CLocalFilePtr target);
    int CopyAsync(const SFileRef& ref, CLocalFilePtr target, ICacheCopy& client) override;
    int IsFileVerifiedOk(CLocalFilePtr file) const;
    CLocalFilePtr GetFilePtr(const SFileRef& ref) const;

    // Drops the oldest files until the cache, with a file of the incoming size (MiB) added,
    // fits its maximum.
    void Trim(float incoming = 0);
    int Clear();
    int ReScanCacheDirectory();
    void ResetFilePtr();

    uint32_t GetMaxSize() const override;
    int SetMaxSize(uint32_t size);
    uint32_t GetCurrentSize() const override;
    FileSystem::CFolder GetLocation() const override;
    FileSystem::CFolder GetDataFolder() const;
    int SetLocation(const FileSystem::CFolder& folder);
    int MoveCacheFolder(const FileSystem::CFolder& from, const FileSystem::CFolder& to);
    int MoveDataFolder(const FileSystem::CFolder& from, const FileSystem::CFolder& to);
    void SetTrimEnabled(bool enabled);

    void CopyAsync_OnDone() override;
    void Notify() override;

protected:
    // The worker of an asynchronous copy; tests make one that cannot start.
    virtual CCopyThread* NewCopyThread(const wxString& source, const wxString& destination) const;

private:
    int Copy_(const SFileRef& ref, CLocalFilePtr target, EMode mode);
    // The path of a name directly inside the data folder; false for a name that would
    // lead elsewhere.
    bool DataPath(const wxString& name, wxString& path) const;
    bool IsInDataFolder(const FileSystem::CFile& file) const;
    // Temporary files that an ended process left in the data folder.
    void RemoveLeftovers() const;

    mutable std::recursive_mutex m_mutex;
    FileSystem::CFolder m_baseFolder;
    FileSystem::CFolder m_dataFolder;
    uint32_t m_maxSize;
    std::unique_ptr<CCacheDatabase> m_db;
    mutable CLocalFilePtr m_lastFile;
    ICacheCopy* m_copyClient = nullptr;
    std::unique_ptr<CCopyAsync> m_copyJob;
    wxString m_pendingCopyName;
    bool m_trimEnabled = true;
};

} // namespace Quarn::FileManager
