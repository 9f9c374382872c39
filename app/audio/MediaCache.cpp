/*
 * Shares loaded audio between callers that ask for the same file, using counted references, one of
 * which belongs to the list itself. Create finds or makes a buffer and Dispose takes the caller's
 * reference back; once just the list's reference is left, the buffer is unlisted and freed.
 * m_total has to follow every change to the list and to the size of a listed buffer.
 */
#include "app/audio/MediaCache.h"

#include "app/audiofile/AudioFile.h"
#include "lib/foundation/Hash.h"
#include "lib/foundation/filesystem/PathCompare.h"

#include <algorithm>

namespace VAudio {

CCache& CCache::S_Get() {
    static CCache cache;
    return cache;
}

void CCache::Drop(CMediaBuffer* buffer) {
    if (buffer->Release() == 1)
        delete buffer;
}

CMediaBuffer* CCache::Create(const wxString& fileName, const SFrmRange& range) {
    const std::string path = Quarn::FileSystem::ToStdPath(fileName).string();
    const uint32_t key = Dufa::Hash::Get(path.c_str());
    for (auto it = m_buffers.rbegin(); it != m_buffers.rend(); ++it) {
        CMediaBuffer* buffer = *it;
        if (buffer->GetMediaKey() != key || buffer->GetPathKey() != path)
            continue;
        const SFrmRange& loaded = buffer->GetLoadedRange();
        // With [0, 1000) loaded and [500, 1500) asked for, 1500 > 1000 leads to a read. The old
        // size leaves the total first, because reading can allocate pages.
        if (range.m_first < loaded.m_first || range.m_end > loaded.m_end) {
            m_total -= buffer->GetBytes();
            buffer->ReadMedia(range);
            m_total += buffer->GetBytes();
        }
        buffer->Retain();
        return buffer;
    }
    CMediaBuffer* buffer = Factory::Create(fileName, range);
    m_total += buffer->GetBytes();
    // The new buffer is not listed yet, so this loop cannot evict it, even if it alone exceeds the
    // budget. An evicted buffer still in use lives on until its users dispose of it.
    while (m_total > kBudget && !m_buffers.empty()) {
        CMediaBuffer* oldest = m_buffers.front();
        m_buffers.pop_front();
        m_total -= oldest->GetBytes();
        Drop(oldest);
    }
    m_buffers.push_back(buffer);
    buffer->Retain();
    return buffer;
}

void CCache::Dispose(CMediaBuffer* buffer) {
    if (!buffer)
        return;
    const uint32_t before = buffer->Release();
    // A count of 2 before the release leaves the list's reference alone. An evicted buffer has no
    // such reference and is freed at 1.
    if (before == 2 && IsInVector(buffer))
        Destroy(buffer);
    else if (before == 1)
        delete buffer;
}

void CCache::Destroy(CMediaBuffer* buffer) {
    const auto it = std::find(m_buffers.begin(), m_buffers.end(), buffer);
    if (it != m_buffers.end()) {
        m_buffers.erase(it);
        m_total -= buffer->GetBytes();
    }
    Drop(buffer);
}

void CCache::Clear() {
    for (CMediaBuffer* buffer : m_buffers)
        Drop(buffer);
    m_buffers.clear();
    m_total = 0;
}

bool CCache::IsInVector(const CMediaBuffer* buffer) const {
    return std::find(m_buffers.begin(), m_buffers.end(), buffer) != m_buffers.end();
}

CMediaBuffer* Media_Create(const wxString& fileName, const SFrmRange& range) {
    return CCache::S_Get().Create(fileName, range);
}

void Media_Dispose(CMediaBuffer* buffer) {
    CCache::S_Get().Dispose(buffer);
}

SFrmRange Media_GetFullRange(const wxString& fileName) {
    CAudioFile file(fileName);
    return file.IsOk() ? SFrmRange{0, file.GetFrameCnt()} : SFrmRange{};
}

void Media_ClearCache() {
    CCache::S_Get().Clear();
}

} // namespace VAudio
