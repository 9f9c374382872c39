#pragma once

// What the file manager asks of the local file cache (the cache itself lives above the
// file manager, since it works on the file manager's local files): whether it holds a file
// of a name and checksum, the copy of such a file out to a target on a worker thread, the
// addition of a file, and its location and sizes.

#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/base/Callback.h"
#include "lib/foundation/filesystem/Folder.h"

#include <wx/string.h>

#include <cstdint>

namespace Quarn::FileManager {

class IFileCache {
public:
    // A cached file: its name with extension, without folder, and its metadata checksum.
    struct SFileRef {
        wxString name;
        uint32_t crc = 0xFFFFFFFF;
    };

    virtual ~IFileCache() = default;
    // 0 with the answer, or 5 when the cache's folder is gone and cannot be made again. A
    // cached file of that name that fails its checksum is dropped.
    virtual int DoesExist(const SFileRef& ref, bool& exists) = 0;
    virtual int Add(CLocalFilePtr file) = 0;
    // 0 when the copy started; the client then hears of its end exactly once, on the main
    // thread. Any other result: nothing follows.
    virtual int CopyAsync(const SFileRef& ref, CLocalFilePtr target, ICacheCopy& client) = 0;
    virtual FileSystem::CFolder GetLocation() const = 0;
    virtual uint32_t GetCurrentSize() const = 0;
    virtual uint32_t GetMaxSize() const = 0;
};

} // namespace Quarn::FileManager
