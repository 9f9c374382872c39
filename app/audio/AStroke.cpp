/*
 * Renders a project stroke into interleaved floats by pulling frames through four linked vectors:
 * media, resampling, equaliser and fade. OnSynchronize and SetRenderState hand changes to the fade
 * vector, and Resolve then copies its resolved positions into the fields that reads rely on. A
 * read starts with InitBufferRead or InitBufferReadRealtime; GetNextBuffer cuts the request into
 * chunks, and _GetNextBuffer divides each chunk into silence, straight audio and looped audio.
 * Min/max and peak queries take the same path and share its read position, m_pos, so they disturb
 * a read that is under way.
 */
#include "app/audio/AStroke.h"

#include "app/audio/VectorEqualizer.h"
#include "app/audio/VectorFade.h"
#include "app/audio/VectorMedia.h"
#include "app/audio/VectorResample.h"
#include "app/project/Project.h"

#include <algorithm>
#include <cmath>

namespace VAudio {

using Project::EParamStroke;

namespace {

// Yields an empty name when there is no stroke or the project has no media for its file ID, so the
// constructor can build the chain in either case.
wxString MediaFileName(const Project::CProject& project, const Project::CStroke* stroke) {
    if (!stroke)
        return wxString();
    const Project::CMediaFile* media = project.Media_Get(stroke->Get(EParamStroke::m_fileID).ToInt());
    return media ? media->GetFullName() : wxString();
}

// Widens lowest and highest per channel by the samples of n frames of c floats.
void Widen(const float* samples, int32_t n, int32_t c, float* lowest, float* highest) {
    for (int32_t f = 0; f < n; ++f)
        for (int32_t ch = 0; ch < c; ++ch) {
            const float v = samples[f * c + ch];
            // With the running value as first argument, a NaN sample compares false and leaves the
            // bound as it was.
            lowest[ch] = std::min(lowest[ch], v);
            highest[ch] = std::max(highest[ch], v);
        }
}

} // namespace

// Each vector is built on the one before it, so the initialisers depend on the members being
// declared in the order media, resample, equaliser, fade. A null stroke gives ID 0.
CAStroke::CAStroke(const Project::CProject& project, const Project::CStroke* stroke, const char* owner)
    : m_id(stroke ? static_cast<uint32_t>(stroke->GetId()) : 0u),
      m_media(std::make_unique<CVectorMedia>(MediaFileName(project, stroke), owner)),
      m_resample(std::make_unique<CVectorResample>(*m_media, owner)),
      m_equalizer(std::make_unique<CVectorEqualizer>(*m_resample, owner, "CEqualizerVector")),
      m_fade(std::make_unique<CVectorFade>(*m_equalizer, owner)) {
    // Has to wait until all four vectors exist, since it queries m_fade. If the project finds no
    // stroke under m_id, it returns at once and the positions keep their defaults.
    OnSynchronize(project, Project::CSync(Project::ESync::kAll));
    m_channels = m_media->GetChannelCnt();
}

// Gives the copy a chain of its own: each copied vector is tied to the copy's preceding vector,
// not to the one in other. Read position, render state and cached peaks carry over.
CAStroke::CAStroke(const CAStroke& other)
    : CAData(other), m_id(other.m_id), m_channels(other.m_channels),
      m_media(std::make_unique<CVectorMedia>(*other.m_media)),
      m_resample(std::make_unique<CVectorResample>(*other.m_resample, *m_media)),
      m_equalizer(std::make_unique<CVectorEqualizer>(*other.m_equalizer, *m_resample)),
      m_fade(std::make_unique<CVectorFade>(*other.m_fade, *m_equalizer)), m_state(other.m_state),
      m_player(other.m_player), m_pos(other.m_pos), m_magnitudeAll(other.m_magnitudeAll),
      m_magnitudeRange(other.m_magnitudeRange), m_begin(other.m_begin), m_stop(other.m_stop),
      m_end(other.m_end), m_loopBegin(other.m_loopBegin), m_loopLength(other.m_loopLength),
      m_rootKeyFreq(other.m_rootKeyFreq), m_fadeOutActive(other.m_fadeOutActive),
      m_loopActive(other.m_loopActive), m_decayActive(other.m_decayActive),
      m_decayEnabled(other.m_decayEnabled), m_decayFactor(other.m_decayFactor), m_noGrow(other.m_noGrow),
      m_changed(other.m_changed) {}

CAStroke::~CAStroke() {
    // Released from the end of the chain backwards, so no vector outlives the one it was built on.
    m_fade.reset();
    m_equalizer.reset();
    m_resample.reset();
    m_media.reset();
}

std::shared_ptr<CAStroke> CAStroke::Clone(const char*) const {
    return std::make_shared<CAStroke>(*this);
}

bool CAStroke::IsSync(const Project::CSync& sync) const {
    return sync[EParamStroke::m_loopDecay] || sync[Project::EParamGlobal::m_loopDecayEnabled];
}

void CAStroke::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    const auto id = static_cast<int32_t>(m_id);
    const Project::CStroke* stroke = project.Stroke_Get(id);
    if (!stroke)
        return;
    const Project::CZone* zone = project.Zone_GetFromStroke(id);
    const int32_t rootKey = zone ? zone->Get(Project::EParamZone::m_rootKey).ToInt() : 69;
    // Equal temperament around key 69 at 440 Hz: key 57 gives 440 * 2^(-12/12) = 220. It is set
    // before the early return below, so a new root key counts even when nothing else changed.
    m_rootKeyFreq = 440.0 * std::pow(2.0, (rootKey - 69) / 12.0);

    // The questions below are about this stroke and its zone.
    Project::CSync mine(sync);
    mine.Flt_Focus(Project::EClass::kStroke, id);
    mine.Flt_Focus(Project::EClass::kZone, zone ? zone->GetId() : Project::kIdIgnore);
    // The fade vector is asked first, so it sees each sync for an existing stroke; IsSync only
    // adds the decay parameters, which are evaluated here and not in the chain.
    if (m_fade->OnSynchronize(project, mine, id) == 0 && !IsSync(mine))
        return;
    m_changed = true;
    m_decayEnabled = stroke->Get(EParamStroke::m_loopDecayEnabled).GetNumber() != 0.0 &&
                     project.Inst_Get().Get(Project::EParamGlobal::m_loopDecayEnabled).GetNumber() != 0.0;
    const double decay = stroke->Get(EParamStroke::m_loopDecay).GetNumber();
    // The gain per frame that reaches 1% after the decay time: at 48000 Hz and a decay of 2, 96000
    // frames multiply up to 0.01.
    m_decayFactor = std::pow(0.01, 1.0 / (m_fade->GetSampleRate() * decay));
    // Peaks measured before this change describe the old rendering and must be measured again.
    m_magnitudeAll.Invalidate();
    m_magnitudeRange.Invalidate();
    Resolve();
}

// Clears m_changed first because OnSynchronize only ever sets it; the result therefore speaks for
// this one call.
bool CAStroke::OnSynchronizeEx(const Project::CProject& project, const Project::CSync& sync) {
    m_changed = false;
    OnSynchronize(project, sync);
    return m_changed;
}

// Must run after each change to the fade's parameters, the decay switch or the decay mode, or
// reads go on with old positions. Decay needs all three: enabled in both stroke and project, decay
// mode 1, and an active loop.
void CAStroke::Resolve() {
    const CVectorFade::SParam& r = m_fade->GetResolved();
    m_loopActive = r.m_loopActive;
    m_fadeOutActive = r.m_fadeOutActive;
    m_decayActive = m_decayEnabled && m_state.m_decayMode == 1 && r.m_loopActive;
    m_begin = r.m_begin;
    m_stop = r.m_stop;
    m_end = r.m_end;
    m_loopBegin = r.m_loopStart;
    m_loopLength = r.m_loopLength;
}

void CAStroke::SetRenderState(const SRenderState& state) {
    if (state == m_state)
        return;
    const bool decayModeChanged = state.m_decayMode != m_state.m_decayMode;
    const int changed = m_fade->OnStateChange(state);
    // Stored before Resolve, which reads the decay mode from m_state. That mode is compared
    // separately above because it affects m_decayActive even when the fade vector reports no
    // change.
    m_state = state;
    if (changed != 0 || decayModeChanged)
        Resolve();
}

// Besides fixing the caches, this lowers GetMaxBufferSize to kChunkNoGrow, so later reads ask the
// chain for smaller ranges.
void CAStroke::DisableCacheGrow() {
    m_noGrow = true;
    m_media->SetCacheGrowMode(CFrameCache::kFixed);
    m_resample->SetCacheGrowMode(CFrameCache::kFixed);
    m_equalizer->SetCacheGrowMode(CFrameCache::kFixed);
    m_fade->SetCacheGrowMode(CFrameCache::kFixed);
}

// Drops the frames derived from the media but leaves the media vector's own alone. The cached
// peaks stay as well.
void CAStroke::Invalidate() {
    m_resample->InvalidateFrmCache();
    m_equalizer->InvalidateFrmCache();
    m_fade->InvalidateFrmCache();
}

void CAStroke::InitBufferRead(int32_t format, int32_t position) {
    m_pos.Seek(format, position);
    // A plain read must not move the play position left over from an earlier realtime read.
    m_player.Disable();
}

void CAStroke::InitBufferReadRealtime(int32_t format, int32_t position, IRealTimeNotify* notifier,
                                      int32_t length) {
    // Comes first because it disables the player, which is then enabled again for this read.
    // Without a notifier the read stays a plain one.
    InitBufferRead(format, position);
    if (notifier)
        m_player.Enable(notifier, m_fade->GetSampleRate(), position, length);
}

// Splits long requests: 20000 frames with a chunk of 8192 become 8192, 8192 and 3616. A result
// other than kReadOk ends the loop, and the part of out behind that chunk is not written.
int CAStroke::GetNextBuffer(int32_t count, float* out) {
    if (count <= 0)
        return kReadOk;
    const int32_t chunk = GetMaxBufferSize();
    if (count <= chunk)
        return _GetNextBuffer(m_pos, count, out, m_player);
    // A mono rendering packs one float per frame, so the step follows what is written.
    const int32_t stride = S_GetOutChCnt(m_pos.m_mask, m_channels);
    int result = kReadOk;
    for (int32_t done = 0; done < count; done += chunk) {
        const int32_t n = std::min(chunk, count - done);
        result = _GetNextBuffer(m_pos, n, out, m_player);
        // _GetNextBuffer advances the position through its reference but only its own copy of out,
        // so the pointer is moved on here.
        out += static_cast<size_t>(n) * stride;
        if (result != kReadOk)
            break;
    }
    return result;
}

// Advances the position by n on each path, also where it returns something other than kReadOk, so
// that consecutive calls stay aligned in time.
int CAStroke::_GetNextBuffer(CReadPos& pos, int32_t n, float* out, const CRealTimePlayer& player) {
    int32_t& p = pos.m_position;
    const int32_t mask = pos.m_mask;
    if (player.IsEnabled()) {
        // Checked only at the start of a chunk: one that begins at or before the limit is rendered
        // in full. An active loop ignores m_stop and ends only at the player's own end, if it has
        // one.
        const bool pastEnd = player.HasEnd() && p > player.GetEndPos();
        const bool ends = m_loopActive ? pastEnd : (p > m_stop || pastEnd);
        if (ends) {
            player.EnablePlayPosition(false);
            RenderZero(mask, n, p, out);
            return kReadPastEnd;
        }
        player.DrawPlayPosition(static_cast<int32_t>(Virtual2MediaPos(m_loopActive ? GetModuloPos(p) : p)));
    }
    // The second channel of a mono stroke does not exist: time passes, but nothing is written to
    // out.
    if (m_channels == 1 && mask == kMaskCh1) {
        p += n;
        return kReadNoAudio;
    }
    if (!m_media->IsValid()) {
        RenderZero(mask, n, p, out);
        return kReadNoAudio;
    }
    if (p + n <= m_begin) {
        RenderZero(mask, n, p, out);
        return kReadOk;
    }
    // With p = 100, n = 50 and m_begin = 120, 20 silent frames are written, p becomes 120 and 30
    // frames remain.
    if (p < m_begin) {
        const int32_t silent = m_begin - p;
        RenderZero(mask, silent, p, out);
        n -= silent;
    }
    // Frames ahead of the loop are rendered straight and the rest from the loop, with no regard to
    // m_end: a looped stroke goes on for as long as it is read.
    if (m_loopActive) {
        const int32_t before = std::clamp(m_loopBegin - p, 0, n);
        if (before > 0)
            RenderSample(mask, before, p, out);
        if (n - before > 0)
            RenderLoop(mask, n - before, p, out);
        return kReadOk;
    }
    const int32_t audible = std::clamp(m_end - p, 0, n);
    if (audible > 0)
        RenderSample(mask, audible, p, out);
    RenderZero(mask, n - audible, p, out);
    return kReadOk;
}

void CAStroke::RenderZero(int32_t mask, int32_t n, int32_t& position, float*& out) const {
    WriteSilence(out, n, mask, m_channels);
    out += static_cast<size_t>(std::max(0, n)) * S_GetOutChCnt(mask, m_channels);
    position += n;
}

// Must write as many floats per frame as S_GetOutChCnt reports, because callers step through out
// by that count.
void CAStroke::CopyFrame(int32_t mask, const SFrameValue& frame, float*& out) const {
    if (mask & kMaskCh0)
        *out++ = frame.m_ch[0];
    if ((mask & kMaskCh1) && m_channels >= 2)
        *out++ = frame.m_ch[1];
}

void CAStroke::RenderSample(int32_t mask, int32_t n, int32_t& position, float*& out) {
    const SFrmRange range{position, position + n};
    // The cache is read only between Begin and End, and only within the range given to Begin.
    m_fade->Begin(range);
    const CFrameCache& frames = m_fade->GetPrimary();
    for (int32_t f = range.m_first; f < range.m_end; ++f)
        CopyFrame(mask, frames.At(f), out);
    m_fade->End();
    position += n;
}

// Works through at most one loop length at a time, so each piece crosses the loop end once at
// most. Needs m_loopLength above zero, as left shrinks by no more than that per pass.
void CAStroke::RenderLoop(int32_t mask, int32_t n, int32_t& position, float*& out) {
    const int32_t start = position;
    float* const first = out;
    for (int32_t left = n; left > 0;) {
        const int32_t k = std::min(left, m_loopLength);
        RenderLoopOne(mask, k, position, out);
        left -= k;
    }
    if (!m_decayActive)
        return;
    const int32_t stride = S_GetOutChCnt(mask, m_channels);
    // Uses the unfolded position, so the gain keeps falling from one repeat to the next instead of
    // starting afresh with each.
    for (int32_t i = start; i < start + n; ++i) {
        const double gain = GetLoopDecay(i);
        float* frame = first + static_cast<size_t>(i - start) * stride;
        for (int32_t c = 0; c < stride; ++c)
            frame[c] = static_cast<float>(frame[c] * gain);
    }
}

// Takes k of at most one loop length; a and b together then hold exactly k frames, and position
// advances by k.
void CAStroke::RenderLoopOne(int32_t mask, int32_t k, int32_t& position, float*& out) {
    SFrmRange a;
    SFrmRange b;
    GetSplitRange({position, position + k}, a, b);
    RenderLoopRange(mask, a, out);
    position += a.Length();
    if (!b.IsEmpty()) {
        RenderLoopRange(mask, b, out);
        position += b.Length();
    }
}

void CAStroke::RenderLoopRange(int32_t mask, const SFrmRange& range, float*& out) {
    m_fade->Begin(range);
    const CFrameCache& frames = m_fade->GetPrimary();
    for (int32_t i = range.m_first; i < range.m_end; ++i)
        CopyFrame(mask, frames.At(GetModuloPos(i)), out);
    m_fade->End();
}

// Maps a range no longer than the loop onto the loop's own frames, in playing order. With a loop
// from 100 to 150, {140, 170} gives a = {140, 150} and b = {100, 120}; {260, 290} gives a = {110,
// 140} and an empty b.
void CAStroke::GetSplitRange(SFrmRange range, SFrmRange& a, SFrmRange& b) const {
    const int32_t loopEnd = m_loopBegin + m_loopLength;
    int32_t& s = range.m_first;
    int32_t& t = range.m_end;
    if (s >= loopEnd) {
        s = GetModuloPos(s);
        t = GetModuloPos(t);
        // The end folded to or before the start, so it belongs one repeat later. For {150, 200}
        // both fold to 100, and t becomes 150: the whole loop.
        if (t <= s)
            t += m_loopLength;
    }
    b = {};
    if (s >= m_loopBegin && t > loopEnd) {
        a = {GetModuloPos(s), loopEnd};
        b = {m_loopBegin, t - m_loopLength};
    } else {
        a = {s <= loopEnd ? s : m_loopBegin, std::min(t, loopEnd)};
    }
}

// One range that covers the folded frames, where GetSplitRange gives two. Once the range runs over
// the loop end, that is the whole loop: {140, 170} gives {100, 150} for a loop from 100 to 150.
SFrmRange CAStroke::GetModuloRange(const SFrmRange& range) const {
    const int32_t loopEnd = m_loopBegin + m_loopLength;
    if (range.m_first >= m_loopBegin && range.m_end > loopEnd)
        return {m_loopBegin, loopEnd};
    return {range.m_first <= loopEnd ? range.m_first : m_loopBegin, std::min(range.m_end, loopEnd)};
}

// Folds a position into the loop: with begin 100 and length 50, 150 becomes 100 and 260 becomes
// 110. The length check also keeps the modulo from dividing by zero.
int32_t CAStroke::GetModuloPos(int32_t position) const {
    if (position <= m_loopBegin || m_loopLength <= 0)
        return position;
    return m_loopBegin + (position - m_loopBegin) % m_loopLength;
}

// Expects the position before folding. With a factor of 0.5, the third frame after the loop begin
// gets 0.125.
double CAStroke::GetLoopDecay(int32_t position) const {
    return position > m_loopBegin ? std::pow(m_decayFactor, position - m_loopBegin) : 1.0;
}

int CAStroke::GetNextMinMax(double frames, float* lowest, float* highest) {
    // Read before S_TakeFrames is handed m_pos; if the position differs afterwards, ReadMinMax
    // seeks back to this frame.
    const int32_t first = m_pos.m_position;
    const int32_t k = S_TakeFrames(m_pos, frames);
    return GetMinMax_({first, first + k}, lowest, highest);
}

// Reads the range through GetNextBuffer in blocks and so leaves m_pos behind the last one. Returns
// the result of the last block.
int CAStroke::ReadMinMax(const SFrmRange& range, float* lowest, float* highest) {
    // One buffer for every rendering: min/max reads run on the main thread only.
    static float s_buffer[2 * kMinMaxFrames];
    if (range.m_first != m_pos.m_position)
        m_pos.Seek(range.m_first);
    const int32_t c = m_pos.m_mask == kMaskAll ? m_channels : 1;
    // Start values outside the nominal range of -1 to 1, so the first sample replaces them. With
    // an empty range they stay, lowest above highest.
    std::fill_n(lowest, c, 2.0f);
    std::fill_n(highest, c, -2.0f);
    int result = kReadOk;
    for (int32_t done = 0; done < range.Length(); done += kMinMaxFrames) {
        const int32_t n = std::min(kMinMaxFrames, range.Length() - done);
        result = GetNextBuffer(n, s_buffer);
        if (result == kReadOk)
            Widen(s_buffer, n, c, lowest, highest);
    }
    return result;
}

// Starts a read of its own: it changes the format and position in m_pos and disables the player,
// so a caller in the middle of a read has to start again.
float CAStroke::_GetMaxMagnitudeInRange(const SFrmRange& range, CMagnitudeCache& cache) {
    InitBufferRead(m_channels == 1 ? kReadCh0 : kReadAll, range.m_first);
    float lowest[2];
    float highest[2];
    GetMinMax_(range, lowest, highest);
    EndBufferRead();
    float value = 0.0f;
    for (int32_t ch = 0; ch < std::min(m_channels, 2); ++ch)
        value = std::max({value, std::fabs(lowest[ch]), std::fabs(highest[ch])});
    cache.Set(range, value);
    return value;
}

// The whole length has its own cache, so queries for single ranges do not displace its value.
float CAStroke::GetMaxMagnitude() {
    const SFrmRange range{0, GetLengthActive()};
    return m_magnitudeAll.IsValid(range) ? m_magnitudeAll.GetValue()
                                         : _GetMaxMagnitudeInRange(range, m_magnitudeAll);
}

float CAStroke::GetMaxMagnitudeInRange(const SFrmRange& range) {
    return m_magnitudeRange.IsValid(range) ? m_magnitudeRange.GetValue()
                                           : _GetMaxMagnitudeInRange(range, m_magnitudeRange);
}

float CAStroke::Media_GetMaxMagnitude() const {
    return m_media->GetMaxMagnitude();
}

// Measures the media itself, before resampling, equaliser and fade, hence the bounds converted to
// media frames.
float CAStroke::Media_GetMaxMagnitudeInRange(const SFrmRange& range) const {
    return m_media->GetMaxMagnitudeInRange(Virtual2MediaPos(range.m_first), Virtual2MediaPos(range.m_end));
}

int32_t CAStroke::GetStart2nd() const {
    return m_fade->GetResolved().m_startSecondary;
}

int32_t CAStroke::GetXFadeLength() const {
    return m_fade->GetResolved().m_xfadeLength;
}

int32_t CAStroke::GetLengthActive() const {
    return m_fade->GetResolved().m_lengthActive;
}

double CAStroke::GetSampleRate() const {
    return m_resample->GetSampleRate();
}

int32_t CAStroke::Media_GetSampleRate() const {
    return static_cast<int32_t>(m_media->GetSampleRate());
}

unsigned CAStroke::Media_GetBitDepth() const {
    return m_media->GetBitDepth();
}

bool CAStroke::IsMediaValid() const {
    return m_media->IsValid();
}

double CAStroke::Virtual2MediaPos(int32_t frame) const {
    return m_resample->Virtual2MediaPos(frame);
}

int32_t CAStroke::Media2VirtualPos(double position) const {
    return m_resample->Media2VirtualPos(position);
}

double CAStroke::Virtual2MediaLength(int32_t length) const {
    return m_resample->Virtual2MediaLength(length);
}

int32_t CAStroke::Media2VirtualLength(double length) const {
    return m_resample->Media2VirtualLength(length);
}

// Frames in one cycle of the root key, rounded to the nearest: 48000 / 440 = 109.09 gives 109.
int32_t CAStroke::GetRootKeyCycle() const {
    return static_cast<int32_t>(GetSampleRate() / m_rootKeyFreq + 0.5);
}

unsigned CAStroke::GetMemSize() const {
    return m_media->GetMemSize() + m_resample->GetMemSize() + m_equalizer->GetMemSize() +
           m_fade->GetMemSize();
}

} // namespace VAudio
