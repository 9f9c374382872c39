/*
 * Reads a media file as frames from a shared media buffer, with silence outside the file. Each
 * object has its own hold on the buffer, and a deferred object loads the audio at the first read
 * that needs it. Sequential reads go through m_pos, which InitBufferRead sets and each pull moves
 * on. The peak comes from the same scan as the lowest and highest values and is kept after the
 * first request.
 */
#include "app/audio/AFile.h"

#include "app/audio/MediaCache.h"
#include "app/project/MediaFile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace VAudio {

CAFile::CAFile(const Project::CMediaFile& media)
    : m_id(static_cast<uint32_t>(media.GetId())),
      m_buffer(Media_Create(media.GetFullName(), Media_GetFullRange(media.GetFullName()))) {
    m_valid = m_buffer->GetStatus() == CMediaBuffer::kOk;
    if (m_valid) {
        m_channels = static_cast<int32_t>(m_buffer->GetChannelCnt());
        m_length = m_buffer->GetLoadedRange().m_end;
    }
}

// Asks for an empty range, so the length has to come from GetFrameCnt and not from the loaded
// range; EnsureLoaded fetches the samples later.
CAFile::CAFile(const Project::CMediaFile& media, SDeferLoad)
    : m_id(static_cast<uint32_t>(media.GetId())), m_buffer(Media_Create(media.GetFullName(), {})),
      m_deferred(true) {
    m_valid = m_buffer->GetStatus() == CMediaBuffer::kOk;
    if (m_valid) {
        m_channels = static_cast<int32_t>(m_buffer->GetChannelCnt());
        m_length = m_buffer->GetFrameCnt();
    }
}

// The copy shares the buffer but has its own reading position. Retain balances the Media_Dispose
// in the destructor.
CAFile::CAFile(const CAFile& other)
    : CAData(other), m_id(other.m_id), m_buffer(other.m_buffer), m_deferred(other.m_deferred),
      m_valid(other.m_valid), m_length(other.m_length), m_channels(other.m_channels), m_pos(other.m_pos),
      m_peak(other.m_peak), m_peakKnown(other.m_peakKnown) {
    m_buffer->Retain();
}

void CAFile::EnsureLoaded() const {
    if (!m_deferred)
        return;
    // Cleared before anything can fail, so loading is tried just once.
    m_deferred = false;
    if (!m_valid)
        return;
    // The first buffer must still be held here, because its file name is the argument; its hold is
    // released after the swap.
    CMediaBuffer* buffer = Media_Create(m_buffer->GetFileName(), {0, m_length});
    // The cache may have let the first buffer go and made a new one.
    std::swap(buffer, m_buffer);
    Media_Dispose(buffer);
    if (m_buffer->GetStatus() != CMediaBuffer::kOk || m_buffer->GetLoadedRange() != SFrmRange{0, m_length})
        SetUnreadable();
}

// Const because loading happens inside const methods. With a length of 0, GetNextBuffer finds no
// audible frames and gives silence.
void CAFile::SetUnreadable() const {
    m_valid = false;
    m_length = 0;
    m_channels = 0;
}

const wxString& CAFile::GetFileName() const {
    return m_buffer->GetFileName();
}

// A deferred object has no samples yet, so the load must come before the loaded range is compared.
bool CAFile::IsAudio(const SFrmRange& range) const {
    EnsureLoaded();
    return m_buffer->GetLoadedRange().Contains(range);
}

CAFile::~CAFile() {
    Media_Dispose(m_buffer);
}

double CAFile::GetSampleRate() const {
    return m_buffer->GetSampleRate();
}

void CAFile::InitBufferRead(int32_t format, int32_t position) {
    m_pos.Seek(format, position);
}

// Moves out and the position on together, so silence and samples can follow one another in one
// buffer.
void CAFile::RenderZero(int32_t n, float*& out) {
    WriteSilence(out, n, m_pos.m_mask, m_channels);
    out += static_cast<size_t>(std::max(0, n)) * S_GetOutChCnt(m_pos.m_mask, m_channels);
    m_pos.m_position += n;
}

// The caller limits n to frames inside the file. The floats written per frame must match
// S_GetOutChCnt, which RenderZero uses for the silence around them.
void CAFile::RenderSample(int32_t n, float*& out) {
    const int32_t mask = m_pos.m_mask;
    for (int32_t f = m_pos.m_position; f < m_pos.m_position + n; ++f) {
        const SFrameValue frame = m_buffer->GetFrame(f);
        if (mask & kMaskCh0)
            *out++ = frame.m_ch[0];
        if ((mask & kMaskCh1) && m_channels >= 2)
            *out++ = frame.m_ch[1];
    }
    m_pos.m_position += n;
}

int CAFile::GetNextBuffer(int32_t count, float* out) {
    if (count <= 0)
        return kReadOk;
    EnsureLoaded();
    // A reference, so the render calls below move p as well and later lines work from the new
    // position.
    int32_t& p = m_pos.m_position;
    // Channel 1 of a mono file has no floats to deliver, so out stays untouched while the position
    // still moves.
    if (m_channels == 1 && m_pos.m_mask == kMaskCh1) {
        p += count;
        return kReadNoAudio;
    }
    if (m_buffer->GetStatus() != CMediaBuffer::kOk) {
        RenderZero(count, out);
        return kReadNoAudio;
    }
    if (p + count < 0) {
        RenderZero(count, out);
        return kReadOk;
    }
    if (p < 0) {
        // Reading 10 frames from position -3 of a 5-frame file gives 3 silent, 5 audible and 2
        // silent frames.
        const int32_t silent = -p;
        RenderZero(silent, out);
        count -= silent;
    }
    const int32_t audible = std::clamp(m_length - p, 0, count);
    RenderSample(audible, out);
    RenderZero(count - audible, out);
    return kReadOk;
}

int CAFile::GetNextMinMax(double frames, float* lowest, float* highest) {
    const int32_t first = m_pos.m_position;
    // The position moves on even when the range turns out to hold no audio, so successive calls
    // stay in step.
    const int32_t k = S_TakeFrames(m_pos, frames);
    m_pos.m_position = first + k;
    // A range not wholly inside the loaded audio gives zeros, even if part of it could be read.
    if (!IsAudio({first, first + k})) {
        std::fill_n(lowest, m_channels, 0.0f);
        std::fill_n(highest, m_channels, 0.0f);
        return kReadNoAudio;
    }
    GetMinMax_({first, first + k}, lowest, highest);
    return kReadOk;
}

int CAFile::GetMinMax_(const SFrmRange& range, float* lowest, float* highest) {
    return ReadMinMax(range, lowest, highest);
}

int CAFile::ReadMinMax(const SFrmRange& range, float* lowest, float* highest) const {
    EnsureLoaded();
    // The start values lie beyond the usual sample range of -1 to 1, so the first sample replaces
    // both.
    std::fill_n(lowest, m_channels, 2.0f);
    std::fill_n(highest, m_channels, -2.0f);
    for (int32_t f = range.m_first; f < range.m_end; ++f)
        for (int32_t ch = 0; ch < m_channels; ++ch) {
            // The index is 64-bit because frames times channels can pass int32_t: 1.5 billion
            // stereo frames reach 3 billion.
            const float v = m_buffer->GetSample(int64_t{f} * m_channels + ch);
            lowest[ch] = std::min(lowest[ch], v);
            highest[ch] = std::max(highest[ch], v);
        }
    return kReadOk;
}

float CAFile::GetMaxMagnitude_(const SFrmRange& range) {
    float lowest[2] = {2.0f, 2.0f};
    float highest[2] = {-2.0f, -2.0f};
    GetMinMax_(range, lowest, highest);
    float value = 0.0f;
    // Both extremes count by magnitude: a lowest of -0.8 and a highest of 0.5 give 0.8.
    for (int32_t ch = 0; ch < m_channels; ++ch)
        value = std::max({value, std::fabs(lowest[ch]), std::fabs(highest[ch])});
    return value;
}

float CAFile::GetMaxMagnitude() {
    if (!m_peakKnown) {
        m_peak = GetMaxMagnitude_({0, m_length});
        m_peakKnown = true;
    }
    return m_peak;
}

} // namespace VAudio
