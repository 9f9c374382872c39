#pragma once

#include "app/audio/VectorBase.h"

#include <wx/string.h>

#include <memory>
#include <optional>

namespace VAudio {

class CAThumbFile;
class CMediaBuffer;

// The bottom of a stroke rendering's chain: the stroke's region of its media
// file, read once through the media cache, as stereo frames.
class CVectorMedia : public CVectorBase {
public:
    CVectorMedia(const wxString& fileName, const char* owner);
    // Shares the media buffer, taking a reference.
    CVectorMedia(const CVectorMedia& other);
    ~CVectorMedia() override;

    bool IsValid() const override;
    double GetSampleRate() const override;
    int GetChannelCnt() const override { return m_channels; }
    unsigned GetBitDepth() const;
    int OnStateChange(const SRenderState&) override { return 0; }
    int OnSynchronize(const Project::CProject& project, const Project::CSync& sync,
                      int32_t strokeId) override;
    void Prepare(const SFrmRange& range) override;
    void Begin(const SFrmRange& range) override;
    void End() override {}
    // Media frames are never discarded.
    void InvalidateFrmCache() override {}
    double Virtual2MediaPos(int32_t) const override { return 0.0; }
    int32_t Media2VirtualPos(double) const override { return 0; }
    double Virtual2MediaLength(int32_t) const override { return 0.0; }
    int32_t Media2VirtualLength(double) const override { return 0; }

    // The region's peak. Without a thumbnail of the file it is read at the first call, so a
    // rendering that never shows it (one made for the encode) never reads its frames.
    float GetMaxMagnitude() const;
    float GetMaxMagnitudeInRange(double first, double end) const;
    const CMediaBuffer* GetBuffer() const { return m_buffer; }

private:
    // The peak of the stroke's frames from the file's thumbnail, which holds it once per
    // stretch of the file; the same value GetMaxMagnitudeInRange gives. None without one.
    std::optional<float> PeakFromThumbnail(const std::shared_ptr<const CAThumbFile>& thumb) const;

    wxString m_fileName;
    CMediaBuffer* m_buffer = nullptr;
    // The frames loaded for this stroke; others read as silence, so a
    // rendering never depends on what other strokes loaded, and a clone on
    // the audio thread never reads frames the main thread may still write.
    SFrmRange m_region;
    int32_t m_channels = 0;
    // The stroke's frames [first, end) whose peak GetMaxMagnitude gives; none known yet
    // only once the media was read and the file had no thumbnail.
    SFrmRange m_peakRange;
    mutable std::optional<float> m_peak = 1.0f;
};

} // namespace VAudio
