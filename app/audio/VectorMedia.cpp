/*
 * Loads a stroke's part of a media file once and serves it as frames, with silence outside the
 * loaded region. The first OnSynchronize that finds the stroke creates the buffer and sets the
 * region, the channel count and the peak; Begin then copies frames from the buffer into the
 * primary cache. Copies share the buffer by reference count. The peak comes from the file's
 * thumbnail when one matches, and otherwise from the samples when it is first asked for.
 */
#include "app/audio/VectorMedia.h"

#include "app/audio/AThumb.h"
#include "app/audio/MediaCache.h"
#include "app/audio/ThumbCache.h"
#include "app/project/Project.h"

#include <wx/thread.h>

#include <algorithm>
#include <cmath>

namespace VAudio {

namespace {

// The built thumbnail of the stroke's media file when it holds the same audio as the
// buffer. The thumbnail cache belongs to the main thread.
std::shared_ptr<const CAThumbFile> FindThumbnail(const Project::CProject& project,
                                                 const Project::CStroke& stroke, const CMediaBuffer& buffer) {
    const CThumbCache* cache = CThumbCache::S_Get();
    // Off the main thread the result is empty, and the peak is read from the samples later
    // instead.
    if (!cache || !wxThread::IsMain())
        return nullptr;
    const Project::CMediaFile* media = project.Media_Get(stroke.Get(Project::EParamStroke::m_fileID).ToInt());
    std::shared_ptr<const CAThumbFile> thumb = media ? cache->Find(*media) : nullptr;
    // Name, length and channel count must all agree with the loaded buffer, or the thumbnail's
    // peaks could describe other audio.
    if (!thumb || !thumb->IsReadable() || thumb->GetFileName() != buffer.GetFileName() ||
        thumb->GetLength() != buffer.GetFrameCnt() ||
        thumb->GetChannelCount() != static_cast<int32_t>(buffer.GetChannelCnt()))
        return nullptr;
    return thumb;
}

} // namespace

CVectorMedia::CVectorMedia(const wxString& fileName, const char* owner)
    : CVectorBase(CFrameCache::kGrowAlt, owner, "CMediaVector"), m_fileName(fileName) {}

CVectorMedia::CVectorMedia(const CVectorMedia& other)
    : CVectorBase(other), m_fileName(other.m_fileName), m_buffer(other.m_buffer), m_region(other.m_region),
      m_channels(other.m_channels), m_peakRange(other.m_peakRange), m_peak(other.m_peak) {
    // Each copy holds its own reference, which its destructor gives back. A copy made before the
    // first synchronize has no buffer to retain.
    if (m_buffer)
        m_buffer->Retain();
}

CVectorMedia::~CVectorMedia() {
    Media_Dispose(m_buffer);
}

bool CVectorMedia::IsValid() const {
    return m_buffer && m_buffer->GetStatus() == CMediaBuffer::kOk;
}

double CVectorMedia::GetSampleRate() const {
    return m_buffer ? m_buffer->GetSampleRate() : 0.0;
}

unsigned CVectorMedia::GetBitDepth() const {
    return m_buffer ? m_buffer->GetBitDepth() : 0;
}

int CVectorMedia::OnSynchronize(const Project::CProject& project, const Project::CSync&, int32_t strokeId) {
    // The buffer is created once. Later calls report no change and leave region and peak alone,
    // and a failed load is kept too rather than tried again.
    if (m_buffer)
        return 0;
    const Project::CStroke* stroke = project.Stroke_Get(strokeId);
    if (!stroke)
        return 0;
    const auto begin = static_cast<int32_t>(stroke->Get(Project::EParamStroke::m_begin).GetNumber());
    const auto end = static_cast<int32_t>(stroke->Get(Project::EParamStroke::m_end).GetNumber());
    m_buffer = Media_Create(m_fileName, {begin, end});
    if (m_buffer->GetStatus() == CMediaBuffer::kOk) {
        const SFrmRange& loaded = m_buffer->GetLoadedRange();
        // The region is cut to what was loaded, while m_peakRange keeps the stroke's own points.
        // It must be set before PeakFromThumbnail, which reads it.
        m_region = {std::max(begin, loaded.m_first), std::min(end, loaded.m_end)};
        m_channels = static_cast<int32_t>(m_buffer->GetChannelCnt());
        m_peakRange = {begin, end};
        m_peak = PeakFromThumbnail(FindThumbnail(project, *stroke, *m_buffer));
        m_primary->SetAnchour(begin);
    }
    // A failed load also counts as a change. The region is then never set, and m_peak keeps its
    // initial 1.
    return 1;
}

void CVectorMedia::Prepare(const SFrmRange& range) {
    m_primary->IncreaseCapacity({range.m_first, range.m_end + 128});
}

void CVectorMedia::Begin(const SFrmRange& range) {
    if (m_primary->Holds(range))
        return;
    SFrmRange populate;
    m_primary->GetPopulateRange(m_mode, range, populate);
    // The test against the region comes before GetFrame, so the buffer is asked only for frames
    // loaded for this stroke.
    for (int32_t f = populate.m_first; f < populate.m_end; ++f)
        m_primary->At(f) =
            f >= m_region.m_first && f < m_region.m_end ? m_buffer->GetFrame(f) : SFrameValue{};
}

float CVectorMedia::GetMaxMagnitudeInRange(double first, double end) const {
    // The limits start crossed, so that the first sample can replace both.
    float lowest = 2.0f;
    float highest = -2.0f;
    if (m_buffer) {
        const double channels = m_buffer->GetChannelCnt();
        // Positions are rounded to the nearest interleaved sample, not to a whole frame: 10.3 in
        // stereo gives 20.6 and so sample 21, the second channel of frame 10.
        const auto i0 = static_cast<int64_t>(std::floor(first * channels + 0.5));
        const auto i1 = static_cast<int64_t>(std::floor(end * channels + 0.5));
        m_buffer->WidenSampleRange(i0, i1, lowest, highest);
    }
    return std::max(std::fabs(lowest), std::fabs(highest));
}

float CVectorMedia::GetMaxMagnitude() const {
    // The first call may read the whole range; the result is then kept for later calls.
    if (!m_peak)
        m_peak = GetMaxMagnitudeInRange(m_peakRange.m_first, m_peakRange.m_end);
    return *m_peak;
}

std::optional<float> CVectorMedia::PeakFromThumbnail(const std::shared_ptr<const CAThumbFile>& thumb) const {
    const auto [first, end] = m_peakRange;
    const int32_t frames = m_buffer->GetFrameCnt();
    const SFrmRange inFile{std::clamp(first, 0, frames), std::clamp(end, 0, frames)};
    float lowest = 2.0f;
    float highest = -2.0f;
    const SFrmRange covered =
        thumb && first < end ? thumb->WidenByEntriesWithin(inFile, lowest, highest) : SFrmRange{};
    // Empty covers a missing thumbnail, a reversed range and a stroke too short to contain a whole
    // entry. GetMaxMagnitude then reads the samples.
    if (covered.IsEmpty())
        return std::nullopt;
    // The frames at either side that no whole entry covers are read; frames outside the
    // file read as silence.
    const int64_t channels = m_buffer->GetChannelCnt();
    // If the stroke spans 100 to 900 and whole entries cover 256 to 768, only 100 to 256 and 768
    // to 900 are read here. The 64-bit channel count keeps the products from overflowing: frame
    // 1,200,000,000 in stereo is sample 2,400,000,000.
    m_buffer->WidenSampleRange(inFile.m_first * channels, covered.m_first * channels, lowest, highest);
    m_buffer->WidenSampleRange(covered.m_end * channels, inFile.m_end * channels, lowest, highest);
    if (first < 0 || end > frames) {
        lowest = std::min(lowest, 0.0f);
        highest = std::max(highest, 0.0f);
    }
    return std::max(std::fabs(lowest), std::fabs(highest));
}

} // namespace VAudio
