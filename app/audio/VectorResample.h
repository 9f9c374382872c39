#pragma once

#include "app/audio/VectorBase.h"

namespace VAudio {

class CRebuildFIR;

// The second vector of a stroke rendering: converts the media's frames to
// the output rate (normally the instrument's 35,002 Hz) with a 30-tap
// polyphase filter, places virtual frame 0 at the stroke's start point and
// tunes a short loop to a whole number of output frames.
class CVectorResample : public CVectorBase {
public:
    static constexpr double s_kSampleRateTarget = 35002.0;

    struct SParam {
        double m_start = -1.0;
        double m_reserved = -1.0;
        double m_loopLengthShort = -1.0;
        bool m_shortLoopEnabled = false;
        bool m_loopEnabled = false;
        double m_ratio = 1.0; // media frames per output frame
    };

    CVectorResample(CVectorBase& source, const char* owner);
    CVectorResample(const CVectorResample& other, CVectorBase& source);

    bool IsValid() const override { return m_source->IsValid(); }
    int GetChannelCnt() const override { return m_source->GetChannelCnt(); }
    double GetSampleRate() const override { return m_source->GetSampleRate() / m_param.m_ratio; }
    int OnStateChange(const SRenderState& state) override;
    int OnSynchronize(const Project::CProject& project, const Project::CSync& sync,
                      int32_t strokeId) override;
    void Prepare(const SFrmRange& range) override;
    void Begin(const SFrmRange& range) override;
    void End() override { m_source->End(); }
    double Virtual2MediaPos(int32_t frame) const override;
    int32_t Media2VirtualPos(double position) const override;
    double Virtual2MediaLength(int32_t length) const override { return length * m_param.m_ratio; }
    int32_t Media2VirtualLength(double length) const override;

    bool IsSync(const Project::CSync& sync) const;
    bool IsChange(const SRenderState& state) const;
    void ResolveSampleRate();
    bool GranularInvalidate(const SParam& old, const SParam& now);
    void Convert2Media(const SFrmRange& range, SFrmRange& media) const;
    SFrameValue GetInterpolatedFrame(int32_t frame) const;
    SFrameValue GetRoughFrame(int32_t frame) const;

    const SParam& GetParam() const { return m_param; }
    const CRebuildFIR* GetPhaseTable() const { return m_fir; }

private:
    // The filter row of the frame's phase, and in, the source frame under its first tap.
    const float* Locate(int32_t frame, const SFrameValue*& in) const;
    // Fills the range with interpolated frames of that many channels.
    template <int Channels> void Interpolate(const SFrmRange& range);

    CVectorBase* m_source;
    SParam m_param;
    SRenderState m_state;
    const CRebuildFIR* m_fir;
};

} // namespace VAudio
