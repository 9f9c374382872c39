/*
 * Holds the samples of a media file in pages that are allocated as parts of the file are read. A
 * table of atomic pointers maps frames to pages; slots not yet filled point at one shared page of
 * zeros, so reading them gives silence without a test. ReadMedia widens the single loaded range by
 * having the derived class's AppendMedia fetch what is missing, and AppendMedia gets its memory
 * from AllocatePage. Failures are kept in the status, which stops later reads.
 */
#include "app/audio/MediaBuffer.h"

#include "app/audiofile/AudioFile.h"
#include "lib/foundation/Hash.h"
#include "lib/foundation/filesystem/PathCompare.h"

#include <wx/filename.h>

#include <algorithm>
#include <new>
#include <vector>

namespace VAudio {

const float* CMediaBuffer::s_kZeroPage = nullptr;

namespace {
constexpr size_t kZeroPageFloats = 2 * CMediaBuffer::kPageLength;
// Must exist before the first buffer is built and outlive the last one: slots copy the pointer,
// and the destructor compares against it to tell which pages it owns.
const CMediaBuffer::CZeroPage s_zeroPageHolder;
} // namespace

CMediaBuffer::CZeroPage::CZeroPage() {
    s_kZeroPage = new float[kZeroPageFloats]();
}

CMediaBuffer::CZeroPage::~CZeroPage() {
    delete[] s_kZeroPage;
    s_kZeroPage = nullptr;
}

CMediaBuffer::CMediaBuffer(const wxString& fileName)
    : m_fileName(fileName), m_pathKey(Quarn::FileSystem::ToStdPath(fileName).string()) {
    const wxFileName name(fileName);
    if (fileName.empty() || !name.IsOk())
        m_status = kBadName;
    else if (!name.FileExists())
        m_status = kMissing;
    else if (!name.IsFileReadable())
        m_status = kUnreadable;
    m_key = Dufa::Hash::Get(m_pathKey.c_str());
    // Even a buffer without frames gets its guard slots, so its table is never empty.
    SetFrameCnt(0);
}

CMediaBuffer::~CMediaBuffer() {
    for (int64_t slot = 0; slot < m_slotCnt; ++slot) {
        float* page = m_pages[slot].load(std::memory_order_relaxed);
        if (page != s_kZeroPage)
            delete[] page;
    }
}

void CMediaBuffer::SetFrameCnt(int32_t frames) {
    m_frameCnt = std::max(0, frames);
    // One guard slot before frame 0, the pages rounded up, then the guards at the end: 40,000
    // frames in pages of 32,768 need 1 + 2 + kGuardSlots. The old table is dropped without freeing
    // its pages, so the count has to be set before any page is allocated.
    m_slotCnt = 1 + (m_frameCnt + int64_t{kPageLength} - 1) / kPageLength + kGuardSlots;
    m_pages = std::make_unique<std::atomic<float*>[]>(static_cast<size_t>(m_slotCnt));
    for (int64_t slot = 0; slot < m_slotCnt; ++slot)
        m_pages[slot].store(const_cast<float*>(s_kZeroPage), std::memory_order_relaxed);
}

void CMediaBuffer::SetChannelCnt(unsigned channels) {
    m_channels = channels;
    // Shift and mask split a sample index into page and offset: sample 70,000 is page 2 in mono,
    // page 1 in stereo, at offset 4,464 in both. They have to agree with kPageLength, and the
    // channel count must be set before pages are allocated, as it fixes their size.
    m_mask = channels == 1 ? 32767u : channels == 2 ? 65535u : 0u;
    m_shift = channels == 1 ? 15u : channels == 2 ? 16u : 0u;
}

uint64_t CMediaBuffer::GetBytes() const {
    return static_cast<uint64_t>(std::max(0, m_loaded.Length())) * m_channels * sizeof(float);
}

SFrameValue CMediaBuffer::GetFrame(int32_t f) const {
    SFrameValue frame;
    const int64_t i = int64_t{f} * m_channels;
    frame.m_ch[0] = GetSample(i);
    if (m_channels == 2)
        frame.m_ch[1] = GetSample(i + 1);
    return frame;
}

namespace {

// Eight independent lanes, so that the compiler keeps them in vector registers.
void WidenRange(const float* samples, int64_t count, float& lowest, float& highest) {
    constexpr int64_t kLanes = 8;
    float low[kLanes];
    float high[kLanes];
    // The lanes start from the caller's limits, so a range of fewer than eight samples leaves them
    // neutral in the final merge.
    std::fill(low, low + kLanes, lowest);
    std::fill(high, high + kLanes, highest);
    int64_t i = 0;
    for (; i + kLanes <= count; i += kLanes)
        for (int64_t lane = 0; lane < kLanes; ++lane) {
            low[lane] = std::min(low[lane], samples[i + lane]);
            high[lane] = std::max(high[lane], samples[i + lane]);
        }
    for (; i < count; ++i) {
        lowest = std::min(lowest, samples[i]);
        highest = std::max(highest, samples[i]);
    }
    lowest = std::min(lowest, *std::min_element(low, low + kLanes));
    highest = std::max(highest, *std::max_element(high, high + kLanes));
}

} // namespace

void CMediaBuffer::WidenSampleRange(int64_t first, int64_t end, float& lowest, float& highest) const {
    // Works page by page, as pages are not adjacent in memory: in stereo, 65,000 to 70,000 is
    // split at 65,536. A negative index shifts down to page -1, which is guard slot 0.
    for (int64_t i = first; i < end;) {
        const int64_t page = i >> m_shift;
        const int64_t stop = std::min(end, (page + 1) << m_shift);
        const int64_t slot = page + 1;
        if (slot < 0 || slot >= m_slotCnt) {
            // Beyond the table there is silence, which still counts as a sample value of 0.
            lowest = std::min(lowest, 0.0f);
            highest = std::max(highest, 0.0f);
        } else {
            WidenRange(m_pages[slot].load(std::memory_order_acquire) + (i & m_mask), stop - i, lowest,
                       highest);
        }
        i = stop;
    }
}

uint32_t CMediaBuffer::ReadMedia(const SFrmRange& request) {
    if (m_status != kOk)
        return m_status;
    // Only frames the file has are read: the table was sized for them.
    const SFrmRange range{std::clamp(request.m_first, 0, m_frameCnt),
                          std::clamp(request.m_end, 0, m_frameCnt)};
    if (range.IsEmpty())
        return m_status;
    uint32_t result = kOk;
    if (m_loaded.IsEmpty()) {
        result = AppendMedia(range.m_first, range.m_end);
        if (result == kOk)
            m_loaded = range;
    } else {
        if (range.m_first < m_loaded.m_first) {
            result = AppendMedia(range.m_first, m_loaded.m_first);
            if (result == kOk)
                m_loaded.m_first = range.m_first;
        }
        // The loaded range stays contiguous: with 1,000 to 2,000 loaded, a request for 5,000 to
        // 6,000 reads 2,000 to 6,000.
        if (range.m_end > m_loaded.m_end) {
            result = AppendMedia(m_loaded.m_end, range.m_end);
            if (result == kOk)
                m_loaded.m_end = range.m_end;
        }
    }
    // Written only on a failure, and a page that could not be had leaves the buffer out of memory for good.
    if (result != kOk && m_status != kNoMemory)
        m_status = result;
    return m_status;
}

int32_t CMediaBuffer::ReservePage(int32_t frame) const {
    if (frame < 0)
        return -1;
    // Only computes the slot, nothing is set aside; the added 1 skips the leading guard.
    const int64_t slot = frame / kPageLength + 1;
    return slot < m_slotCnt ? static_cast<int32_t>(slot) : -1;
}

float* CMediaBuffer::AllocatePage(int32_t frame, unsigned count, unsigned& n) {
    const unsigned offset = static_cast<unsigned>(frame % kPageLength);
    // Set before any failure can return, because the caller needs the length to read past the
    // frames. Frame 32,000 with a count of 2,000 gives 768 in a page of 32,768.
    n = std::min(kPageLength - offset, count);
    const int32_t slot = ReservePage(frame);
    if (slot < 0 || m_channels == 0)
        return nullptr;
    float* page = m_pages[slot].load(std::memory_order_relaxed);
    if (page == s_kZeroPage) {
        page = new (std::nothrow) float[size_t{m_channels} * kPageLength]();
        if (!page) {
            m_status = kNoMemory;
            return nullptr;
        }
        // The release store pairs with the acquire load in WidenSampleRange, so a reader that sees
        // the new page also sees it zeroed.
        m_pages[slot].store(page, std::memory_order_release);
    }
    return page + size_t{offset} * m_channels;
}

CWavFileBuffer::CWavFileBuffer(const wxString& fileName) : CMediaBuffer(fileName) {
    if (m_status != kOk)
        return;
    CAudioFile file(fileName);
    if (!file.IsOk()) {
        m_status = kUnreadable;
        return;
    }
    SetChannelCnt(static_cast<unsigned>(file.GetChannelCnt()));
    m_bits = static_cast<unsigned>(file.GetBitResolution());
    m_rate = file.GetSampleRate();
    SetFrameCnt(file.GetFrameCnt());
}

uint32_t CWavFileBuffer::AppendMedia(int32_t first, int32_t end) {
    CAudioFile file(m_fileName);
    if (!file.IsOk() || !file.SeekFrame(first))
        return kUnreadable;
    std::vector<float> skipped;
    for (int32_t frame = first; frame < end;) {
        unsigned n = 0;
        float* target = AllocatePage(frame, static_cast<unsigned>(end - frame), n);
        if (!target) {
            // The frames of a page that could not be had are read past and stay silent.
            skipped.resize(size_t{n} * m_channels);
            target = skipped.data();
        }
        // A short read counts as a failure, and ReadMedia then does not extend the loaded range by
        // this part.
        if (file.ReadSamples(target, static_cast<int>(n)) != static_cast<int>(n))
            return kUnreadable;
        frame += static_cast<int32_t>(n);
    }
    return kOk;
}

CSilentBuffer::CSilentBuffer(const wxString& fileName) : CMediaBuffer(fileName) {
    // Replaces whatever status the path checks gave, so ReadMedia returns at once and the slots
    // stay on the zero page.
    m_status = kUnsupported;
}

uint32_t CSilentBuffer::AppendMedia(int32_t, int32_t) {
    return kOk;
}

namespace Factory {

CMediaBuffer* Create(const wxString& fileName, const SFrmRange& range) {
    // The extension alone decides the type. The caller owns the result and learns of a failure
    // from its status, not from a null pointer.
    if (!CAudioFile::S_IsExtSupported(Quarn::FileSystem::CFileExtension(wxFileName(fileName).GetExt())))
        return new CSilentBuffer(fileName);
    auto* buffer = new CWavFileBuffer(fileName);
    if (buffer->GetStatus() == CMediaBuffer::kOk)
        buffer->ReadMedia(range);
    return buffer;
}

} // namespace Factory

} // namespace VAudio
