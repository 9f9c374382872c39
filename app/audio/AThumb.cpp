#include "app/audio/AThumb.h"

#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/audiofile/AudioFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace VAudio {

namespace {

constexpr double kOffsetLead = 8192.0;    // frames read before a stroke thumbnail's offset
constexpr double kWideRequest = 0.75;     // entries a request must cover to use the table
constexpr int32_t kBlockFrames = 1 << 16; // frames a file thumbnail reads at once
constexpr int32_t kPartFrames = 1 << 22;  // frames that make a stretch of their own worth a thread
constexpr int32_t kMaxParts = 4;
constexpr int32_t kTurnFrames = 1 << 17; // frames one reader reads between two turns: a few ms

// The frames of a file read once from front to back, held from the first frame
// still asked for.
class CFrameWindow {
public:
    CFrameWindow(CAudioFile& file, int32_t channels) : m_file(file), m_channels(channels) {}

    bool Start(int32_t frame) {
        m_first = frame;
        m_held = 0;
        return m_file.SeekFrame(frame);
    }

    // The interleaved frames [first, end), first never before the last call's;
    // null when the file ends before end.
    const float* Get(int32_t first, int32_t end) {
        if (end > m_first + m_held) {
            const int32_t drop = std::clamp(first - m_first, 0, m_held);
            std::copy(At(drop), At(m_held), m_frames.data());
            m_first += drop;
            m_held -= drop;
            const int32_t wanted = std::max(kBlockFrames, end - m_first - m_held);
            m_frames.resize(std::max(m_frames.size(), Samples(m_held + wanted)));
            for (int32_t left = wanted; m_first + m_held < end;) {
                const int got = m_file.ReadSamples(At(m_held), left);
                if (got <= 0)
                    return nullptr;
                m_held += got;
                left -= got;
            }
        }
        return At(first - m_first);
    }

private:
    size_t Samples(int32_t frames) const {
        return static_cast<size_t>(frames) * static_cast<size_t>(m_channels);
    }
    float* At(int32_t frame) { return m_frames.data() + Samples(frame); }

    CAudioFile& m_file;
    int32_t m_channels;
    int32_t m_first = 0;
    int32_t m_held = 0;
    std::vector<float> m_frames;
};

// The first value of channel ch that is zero, of either sign.
float FirstZero(const float* frames, size_t samples, int32_t channels, int32_t ch) {
    for (size_t i = static_cast<size_t>(ch); i < samples; i += static_cast<size_t>(channels))
        if (frames[i] == 0.0f)
            return frames[i];
    return 0.0f;
}

// Four values side by side (the width every x86-64 processor has); the compiler
// turns a comparison and a choice per lane into single instructions.
using FloatLanes = float __attribute__((vector_size(16)));
constexpr size_t kLanes = sizeof(FloatLanes) / sizeof(float); // a multiple of both channel counts

// The lowest and highest values of each channel of count interleaved frames, into
// values that hold nothing yet; exactly what folding the frames one after the
// other with std::min and std::max gives. Lane k folds channel k % channels with
// the same choice std::min and std::max make (a NaN never replaces a value).
// Folded in order, the first of several zeros stays, so a zero result takes the
// sign of the first zero.
void FoldFrames(const float* frames, int32_t count, int32_t channels, SThumbMinMax& values) {
    const size_t samples = static_cast<size_t>(count) * static_cast<size_t>(channels);
    FloatLanes lowest = {2.0f, 2.0f, 2.0f, 2.0f};
    FloatLanes highest = -lowest;
    size_t i = 0;
    for (; i + kLanes <= samples; i += kLanes) {
        FloatLanes v;
        std::memcpy(&v, frames + i, sizeof v);
        lowest = v < lowest ? v : lowest;
        highest = highest < v ? v : highest;
    }
    for (; i < samples; ++i) {
        lowest[i % kLanes] = std::min(lowest[i % kLanes], frames[i]);
        highest[i % kLanes] = std::max(highest[i % kLanes], frames[i]);
    }
    for (int32_t ch = 0; ch < channels; ++ch) {
        for (size_t k = static_cast<size_t>(ch); k < kLanes; k += static_cast<size_t>(channels)) {
            values.lowest[ch] = std::min(values.lowest[ch], lowest[k]);
            values.highest[ch] = std::max(values.highest[ch], highest[k]);
        }
        if (values.lowest[ch] == 0.0f)
            values.lowest[ch] = FirstZero(frames, samples, channels, ch);
        if (values.highest[ch] == 0.0f)
            values.highest[ch] = FirstZero(frames, samples, channels, ch);
    }
}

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
    if (!ReadEntries(first)) {
        m_entries.clear();
        m_framesPerEntry = 0.0f;
        return;
    }
    for (int32_t i = first; i < count; ++i)
        m_entries[static_cast<size_t>(i)].filled = true;
}

SFrmRange CAThumbBase::GetEntryRange(int32_t i) const {
    const double from = std::trunc(static_cast<double>(i) * m_framesPerEntry);
    return {static_cast<int32_t>(from), static_cast<int32_t>(from + m_framesPerEntry)};
}

SThumbMinMax& CAThumbBase::EntryValues(int32_t i) {
    return m_entries[static_cast<size_t>(i)].values;
}

bool CAThumbBase::ReadEntries(int32_t first) {
    for (int32_t i = first; i < static_cast<int32_t>(m_entries.size()); ++i) {
        SThumbMinMax& values = EntryValues(i);
        ReadMinMax(GetEntryRange(i), values.lowest, values.highest);
    }
    return true;
}

bool CAThumbBase::IsAnsweredByTable(const SFrmRange& range) const {
    return m_framesPerEntry > 0.0f && (m_forced || GetResolution(range) > kWideRequest);
}

void CAThumbBase::GetMinMax(const SFrmRange& range, float* lowest, float* highest) const {
    if (!IsAnsweredByTable(range)) {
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

// Entry i covers [trunc(i x f), trunc((i + 1) x f)) with f a float: i x f is exact in a
// double, so consecutive entries meet without a gap and the covered frames are one stretch.
SFrmRange CAThumbBase::WidenByEntriesWithin(const SFrmRange& range, float& lowest, float& highest) const {
    const auto count = static_cast<int32_t>(m_entries.size());
    if (count == 0 || range.IsEmpty())
        return {};
    const auto estimate = [&](int32_t frame) {
        return std::clamp(static_cast<int32_t>(frame / m_framesPerEntry), int32_t{0}, count);
    };
    int32_t first = estimate(range.m_first);
    while (first > 0 && GetEntryRange(first - 1).m_first >= range.m_first)
        --first;
    while (first < count && GetEntryRange(first).m_first < range.m_first)
        ++first;
    int32_t end = estimate(range.m_end);
    while (end > first && GetEntryRange(end - 1).m_end > range.m_end)
        --end;
    while (end < count && GetEntryRange(end).m_end <= range.m_end)
        ++end;
    if (first >= end || !m_entries[static_cast<size_t>(first)].filled ||
        !m_entries[static_cast<size_t>(end - 1)].filled)
        return {};
    const int32_t channels = std::clamp(GetChannelCount(), int32_t{0}, int32_t{2});
    for (int32_t i = first; i < end; ++i) {
        const SThumbMinMax& e = m_entries[static_cast<size_t>(i)].values;
        for (int32_t ch = 0; ch < channels; ++ch) {
            lowest = std::min(lowest, e.lowest[ch]);
            highest = std::max(highest, e.highest[ch]);
        }
    }
    return {GetEntryRange(first).m_first, GetEntryRange(end - 1).m_end};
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
    : CAFile(media, SDeferLoad{}), CAThumbBase(kReqSize, "CAThumbFile") {}

bool CAThumbFile::IsAudio(const SFrmRange& range) const {
    if (IsAnsweredByTable(range))
        return SFrmRange{0, GetLength()}.Contains(range);
    return CAFile::IsAudio(range);
}

bool CAThumbFile::CreateInTurns(std::function<bool()> turn) {
    m_turn = std::move(turn);
    m_stopped = false;
    Create();
    m_turn = nullptr;
    return !m_stopped;
}

// Long files are read in a few stretches side by side, each through its own
// reader; each fills only its own entries. Read in turns, each round gives every
// reader a turn's frames.
bool CAThumbFile::ReadEntries(int32_t first) {
    const auto count = static_cast<int32_t>(GetEntryCount());
    const int32_t frames = GetLength() - GetEntryRange(first).m_first;
    const auto cores = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    const int32_t parts = std::clamp(frames / kPartFrames, int32_t{1}, std::min(cores, kMaxParts));
    if (!m_turn)
        return ReadSideBySide(first, count, parts);
    const auto round = static_cast<int32_t>(
        std::max<int64_t>(1, int64_t{count - first} * parts * kTurnFrames / std::max(frames, int32_t{1})));
    for (int32_t from = first; from < count; from += round) {
        if (!ReadSideBySide(from, std::min(count, from + round), parts))
            return false;
        if (from + round < count && !m_turn()) {
            m_stopped = true;
            return false;
        }
    }
    return true;
}

bool CAThumbFile::ReadSideBySide(int32_t first, int32_t end, int32_t parts) {
    const auto bound = [&](int32_t part) {
        return first + static_cast<int32_t>(int64_t{end - first} * part / parts);
    };
    std::vector<char> read(static_cast<size_t>(parts), 0);
    std::vector<std::thread> readers;
    for (int32_t part = 1; part < parts; ++part)
        readers.emplace_back(
            [&, part] { read[static_cast<size_t>(part)] = ReadPart(bound(part), bound(part + 1)); });
    read[0] = ReadPart(bound(0), bound(1));
    for (std::thread& reader : readers)
        reader.join();
    if (std::find(read.begin(), read.end(), 0) != read.end()) {
        SetUnreadable();
        return false;
    }
    return true;
}

bool CAThumbFile::ReadPart(int32_t first, int32_t end) {
    const int32_t length = GetLength();
    const int32_t channels = GetChannelCount();
    // A copy of its own: opening converts the name into a buffer that the string keeps, and the
    // readers of the other stretches open the same file at the same time.
    const wxString name(GetFileName());
    CAudioFile file(name);
    CFrameWindow window(file, channels);
    if (!file.IsOk() || file.GetFrameCnt() != length || file.GetChannelCnt() != channels ||
        !window.Start(GetEntryRange(first).m_first))
        return false;
    for (int32_t i = first; i < end; ++i) {
        const SFrmRange range = GetEntryRange(i);
        const int32_t audible = std::min(range.m_end, length);
        const float* frames = window.Get(range.m_first, audible);
        if (!frames)
            return false;
        SThumbMinMax& values = EntryValues(i);
        FoldFrames(frames, std::max(0, audible - range.m_first), channels, values);
        // Frames past the end read as silence.
        if (range.m_end > length && range.m_end > range.m_first)
            for (int32_t ch = 0; ch < channels; ++ch) {
                values.lowest[ch] = std::min(values.lowest[ch], 0.0f);
                values.highest[ch] = std::max(values.highest[ch], 0.0f);
            }
    }
    return true;
}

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
