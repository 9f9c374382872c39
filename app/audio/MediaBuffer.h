#pragma once

#include "app/audio/Types.h"

#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace VAudio {

// An in-memory copy of a region of one audio file, in pages of 32,768 frames
// that are allocated only when filled; every other slot holds one shared page
// of zeros. The page table is sized once, from the file's length, and never
// reallocates: a clone of a rendering may read pages on the audio thread
// while the main thread extends the loaded region. Pages are freed only with
// the buffer, which lives until its last reference (an atomic count) goes.
class CMediaBuffer {
public:
    static constexpr int32_t kPageLength = 32768;
    // Slots before page 0 and after the last page that read as silence.
    static constexpr int32_t kGuardSlots = 4;

    enum EStatus : uint32_t {
        kOk = 0,
        kBadName = 1,
        kMissing = 2,
        kUnsupported = 3,
        kUnreadable = 4,
        kNoMemory = 6,
    };

    // Holder of the page of zeros shared by every buffer, created at program start.
    class CZeroPage {
    public:
        CZeroPage();
        ~CZeroPage();
    };
    static const float* s_kZeroPage;

    explicit CMediaBuffer(const wxString& fileName);
    CMediaBuffer(const CMediaBuffer&) = delete;
    CMediaBuffer& operator=(const CMediaBuffer&) = delete;
    virtual ~CMediaBuffer();

    // Reads the file frames [first, end) into pages; a status.
    virtual uint32_t AppendMedia(int32_t first, int32_t end) = 0;

    // Extends the loaded region to cover the range (within the file); the status.
    uint32_t ReadMedia(const SFrmRange& range);
    // The table slot of the frame's page, or -1 when it lies outside the table.
    int32_t ReservePage(int32_t frame) const;
    // The address of the frame's first sample in its page, allocating the page;
    // n is the frames that fit from there. Null when the page cannot be had.
    float* AllocatePage(int32_t frame, unsigned count, unsigned& n);
    void SetChannelCnt(unsigned channels);

    uint32_t GetMediaKey() const { return m_key; }
    // The full, lexically normalised path the buffer was made for.
    const std::string& GetPathKey() const { return m_pathKey; }
    const wxString& GetFileName() const { return m_fileName; }
    uint32_t GetStatus() const { return m_status.load(std::memory_order_acquire); }
    unsigned GetChannelCnt() const { return m_channels; }
    unsigned GetSampleRate() const { return m_rate; }
    unsigned GetBitDepth() const { return m_bits; }
    // The file's frame count, as its header gives it.
    int32_t GetFrameCnt() const { return m_frameCnt; }
    const SFrmRange& GetLoadedRange() const { return m_loaded; }
    // Bytes counted against the media cache's budget.
    uint64_t GetBytes() const;

    void Retain() const { m_refs.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; the count before.
    uint32_t Release() const { return m_refs.fetch_sub(1, std::memory_order_acq_rel); }
    bool IsUnique() const { return m_refs.load(std::memory_order_acquire) == 1; }

    // Sample i (frame x channels + channel); silence outside the table.
    float GetSample(int64_t i) const {
        const int64_t slot = (i >> m_shift) + 1;
        if (slot < 0 || slot >= m_slotCnt)
            return 0.0f;
        return m_pages[slot].load(std::memory_order_acquire)[i & m_mask];
    }
    // Frame f with channel 1 at 0 for mono.
    SFrameValue GetFrame(int32_t f) const;
    // Widens [lowest, highest] to the samples [first, end), read page by page.
    void WidenSampleRange(int64_t first, int64_t end, float& lowest, float& highest) const;

protected:
    // Sizes the page table for the file's frame count.
    void SetFrameCnt(int32_t frames);

    wxString m_fileName;
    // Written by the thread that reads the file while renderings on other threads read it.
    std::atomic<uint32_t> m_status{kOk};
    unsigned m_channels = 0;
    unsigned m_rate = 0;
    unsigned m_bits = 0;
    int32_t m_frameCnt = 0;

private:
    std::unique_ptr<std::atomic<float*>[]> m_pages;
    int64_t m_slotCnt = 0;
    SFrmRange m_loaded;
    uint32_t m_mask = 0;
    uint32_t m_shift = 0;
    std::string m_pathKey;
    uint32_t m_key = 0;
    mutable std::atomic<uint32_t> m_refs{1};
};

// Reads through the audio file reader.
class CWavFileBuffer : public CMediaBuffer {
public:
    explicit CWavFileBuffer(const wxString& fileName);
    uint32_t AppendMedia(int32_t first, int32_t end) override;
};

// Stands for a file of an unsupported type: never reads.
class CSilentBuffer : public CMediaBuffer {
public:
    explicit CSilentBuffer(const wxString& fileName);
    uint32_t AppendMedia(int32_t first, int32_t end) override;
};

namespace Factory {
// A new buffer for the file, with the range read when the file is usable.
CMediaBuffer* Create(const wxString& fileName, const SFrmRange& range);
} // namespace Factory

} // namespace VAudio
