#include "app/audio/AThumb.h"

#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"

#include <algorithm>
#include <cmath>

namespace VAudio {

namespace {

constexpr double kOffsetLead = 8192.0; // frames read before a stroke thumbnail's offset
constexpr double kWideRequest = 0.75;  // entries a request must cover to use the table

} // namespace

void CAThumbBase::Create() {
    const int32_t length = GetLength();
    const int32_t count = std::max(std::min(length / kMinEntryFrames, m_reqSize), int32_t{0});
    m_entries.assign(static_cast<size_t>(count), SEntry{});
    m_created = true;
    if (count == 0)
        return;
    m_framesPerEntry = static_cast<float>(length) / static_cast<float>(count);
    int32_t first = 0;
    if (GetOffset() != 0) {
        const auto lead = static_cast<int32_t>(kOffsetLead / m_framesPerEntry + 0.5);
        const int32_t offset = std::min(GetOffset(), length - 1);
        const int32_t entry = GetMinMaxIdx(offset);
        first = entry > lead ? entry - lead : 0;
    }
    for (int32_t i = first; i < count; ++i) {
        const double from = std::trunc(static_cast<double>(i) * m_framesPerEntry);
        SEntry& entry = m_entries[static_cast<size_t>(i)];
        ReadMinMax({static_cast<int32_t>(from), static_cast<int32_t>(from + m_framesPerEntry)},
                   entry.values.lowest, entry.values.highest);
        entry.filled = true;
    }
}

void CAThumbBase::GetMinMax(const SFrmRange& range, float* lowest, float* highest) const {
    const bool wide = m_framesPerEntry > 0.0f && GetResolution(range) > kWideRequest;
    if (!wide && !m_forced) {
        ReadMinMax(range, lowest, highest);
        return;
    }
    const SThumbMinMax folded = GetMinMaxThumb(range.m_first, range.Length());
    const int32_t channels = std::clamp(GetChannelCount(), int32_t{0}, int32_t{2});
    std::copy_n(folded.lowest, channels, lowest);
    std::copy_n(folded.highest, channels, highest);
}

SThumbMinMax CAThumbBase::GetMinMaxThumb(int32_t first, int32_t length) const {
    SThumbMinMax result;
    const int32_t i0 = GetMinMaxIdx(first);
    const int32_t i1 = GetMinMaxIdx(first + length);
    if (m_entries.empty() || i0 < 0 || i0 > i1 || i1 >= static_cast<int32_t>(m_entries.size()))
        return result;
    for (int32_t i = i0; i <= i1; ++i) {
        const SThumbMinMax& e = m_entries[static_cast<size_t>(i)].values;
        for (int ch = 0; ch < 2; ++ch) {
            result.lowest[ch] = std::min(result.lowest[ch], e.lowest[ch]);
            result.highest[ch] = std::max(result.highest[ch], e.highest[ch]);
        }
    }
    return result;
}

int32_t CAThumbBase::GetMinMaxIdx(int32_t frame) const {
    const int32_t length = GetLength();
    if (length <= 0 || m_entries.empty())
        return -1;
    return static_cast<int32_t>((static_cast<double>(m_entries.size()) - 1.0) * frame / length);
}

float CAThumbBase::GetResolution(const SFrmRange& range) const {
    return m_framesPerEntry > 0.0f ? static_cast<float>(range.Length()) / m_framesPerEntry : 0.0f;
}

CAThumbFile::CAThumbFile(const Project::CMediaFile& media)
    : CAFile(media), CAThumbBase(kReqSize, "CAThumbFile") {}

int CAThumbFile::GetMinMax_(const SFrmRange& range, float* lowest, float* highest) {
    GetMinMax(range, lowest, highest);
    return kReadOk;
}

CAThumbStroke::CAThumbStroke(const Project::CProject& project, const Project::CStroke& stroke,
                             const SRenderState& state, double mediaPosition)
    : CAThumbBase(kReqSize, "CAThumbStroke"), m_rendering(GetSharedStroke(project, stroke)) {
    m_offset = m_rendering->Media2VirtualPos(mediaPosition);
    m_rendering->SetRenderState(state);
    m_rendering->SeekReadPosition(m_offset);
    Create();
    SetThumbnailForced();
}

uint32_t CAThumbStroke::GetId() const {
    return m_rendering->GetId();
}
const SRenderState& CAThumbStroke::GetState() const {
    return m_rendering->GetState();
}
int32_t CAThumbStroke::GetLength() const {
    return m_rendering->GetLengthActive();
}
int32_t CAThumbStroke::GetChannelCount() const {
    return m_rendering->GetChannelCount();
}

int CAThumbStroke::ReadMinMax(const SFrmRange& range, float* lowest, float* highest) const {
    const int result = m_rendering->ReadMinMax(range, lowest, highest);
    m_readPos = m_rendering->TellReadPosition();
    return result;
}

void CAThumbStroke::InitBufferRead(int32_t format, int32_t position) {
    m_rendering->InitBufferRead(format, position);
    m_readPos = position;
    m_fraction = 0.0;
}

void CAThumbStroke::EndBufferRead() {
    m_rendering->EndBufferRead();
}
int CAThumbStroke::GetSample(int32_t format, int32_t position, float* out) {
    return m_rendering->GetSample(format, position, out);
}
int CAThumbStroke::GetNextBuffer(int32_t count, float* out) {
    return m_rendering->GetNextBuffer(count, out);
}

int CAThumbStroke::GetNextMinMax(double frames, float* lowest, float* highest) {
    const double whole = std::floor(m_fraction + frames);
    m_fraction = m_fraction + frames - whole;
    const int32_t length = GetLength();
    int32_t s = m_readPos;
    int32_t e = s + static_cast<int32_t>(whole);
    if (s >= length - 1)
        s = length - 1;
    if (e >= length)
        e = length;
    m_readPos = e;
    if (s == e || s < 0 || e > length) {
        std::fill_n(lowest, GetChannelCount(), 0.0f);
        std::fill_n(highest, GetChannelCount(), 0.0f);
        return kReadOk;
    }
    GetMinMax({s, e}, lowest, highest);
    return kReadOk;
}

int32_t CAThumbStroke::GetBegin() const {
    return m_rendering->GetBegin();
}
double CAThumbStroke::GetSampleRate() const {
    return m_rendering->GetSampleRate();
}
int32_t CAThumbStroke::GetRootKeyCycle() const {
    return m_rendering->GetRootKeyCycle();
}
float CAThumbStroke::GetMaxMagnitude() {
    return m_rendering->GetMaxMagnitude();
}
float CAThumbStroke::GetMaxMagnitudeInRange(const SFrmRange& range) {
    return m_rendering->GetMaxMagnitudeInRange(range);
}
int32_t CAThumbStroke::Media2VirtualPos(double position) const {
    return m_rendering->Media2VirtualPos(position);
}
double CAThumbStroke::Virtual2MediaPos(int32_t frame) const {
    return m_rendering->Virtual2MediaPos(frame);
}

} // namespace VAudio
