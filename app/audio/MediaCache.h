#pragma once

#include "app/audio/MediaBuffer.h"
#include "app/audio/Types.h"

#include <wx/string.h>

#include <cstdint>
#include <list>

namespace VAudio {

// The process-wide media cache: media buffers by file, oldest first, within a
// budget of 2 GiB. Buffers are found by their full normalised path, so two
// files of the same name in different folders never share audio. Main thread
// only.
class CCache {
public:
    static constexpr uint64_t kBudget = 2147483648ull;

    static CCache& S_Get();

    CCache() = default;
    CCache(const CCache&) = delete;
    CCache& operator=(const CCache&) = delete;
    ~CCache() { Clear(); }

    // A buffer holding at least the range, with one reference for the caller.
    CMediaBuffer* Create(const wxString& fileName, const SFrmRange& range);
    // Gives a reference back; null does nothing.
    void Dispose(CMediaBuffer* buffer);
    // Removes the buffer from the list (when listed) and drops one reference.
    void Destroy(CMediaBuffer* buffer);
    void Clear();
    bool IsInVector(const CMediaBuffer* buffer) const;

    uint64_t GetTotalBytes() const { return m_total; }
    size_t GetCount() const { return m_buffers.size(); }

private:
    static void Drop(CMediaBuffer* buffer);

    uint64_t m_total = 0;
    std::list<CMediaBuffer*> m_buffers;
};

CMediaBuffer* Media_Create(const wxString& fileName, const SFrmRange& range);
void Media_Dispose(CMediaBuffer* buffer);
// [0, frame count of the file), or [0, 0) when the file cannot be opened.
SFrmRange Media_GetFullRange(const wxString& fileName);
void Media_ClearCache();

} // namespace VAudio
