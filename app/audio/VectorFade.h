#pragma once

#include "app/audio/VectorBase.h"

namespace VAudio {

// The last vector of a stroke rendering: the 1 ms start fade, the stroke's
// fade-in, the fade-out at the stop of a stroke without loop and the
// cross-fade at the loop's end; it resolves the stroke's points into
// rendered frames for the rendering.
class CVectorFade : public CVectorChained {
public:
    // The stroke's points resolved into rendered frames.
    struct SParam {
        int32_t m_begin = 0;
        int32_t m_startSecondary = 0;
        int32_t m_end = 0;
        int32_t m_stop = 0;
        int32_t m_loopStart = 0;
        int32_t m_loopEnd = 0;
        int32_t m_loopEndUnlimited = 0; // loop start + unlimited loop length
        int32_t m_fadeOutStart = 0;
        int32_t m_loopLength = 0;
        int32_t m_loopLengthUnlimited = 0;
        int32_t m_xfadeLength = 0;
        int32_t m_fadeInLength = 0;
        int32_t m_lengthActive = 0;
        int32_t m_msLength = 0;
        bool m_loopActive = false;
        bool m_fadeInOn = false;
        bool m_fadeOutActive = false;
        bool m_xfadePositive = false;
        bool m_silenceBefore = false;
        bool m_silenceAfter = false;
        bool m_startFadeOn = false;
    };

    CVectorFade(CVectorBase& source, const char* owner);
    CVectorFade(const CVectorFade& other, CVectorBase& source);

    int OnStateChange(const SRenderState& state) override;
    int OnSynchronize(const Project::CProject& project, const Project::CSync& sync,
                      int32_t strokeId) override;
    void Prepare(const SFrmRange& range) override;
    void Begin(const SFrmRange& range) override;
    void InvalidateKeepRange(const SFrmRange& range) override;

    const SParam& GetResolved() const { return m_resolved; }

private:
    void Resolve();
    void GranularInvalidate(const SParam& old, const SParam& now);
    SFrameValue _GetFrame(int32_t p) const;
    // The range one loop earlier that the cross-fade reads for a range.
    SFrmRange LoopEarlier(const SFrmRange& range) const;

    // Stroke parameters in media frames.
    double m_begin = 0, m_startSecondary = 0, m_end = 0, m_stop = 0, m_loopStart = 0, m_loopLength = 0;
    int32_t m_xfadeMode = 0;
    double m_xfadeLength = 0, m_fadeInLength = 0, m_fadeOutLength = 0, m_msLength = 0;
    bool m_loopEnabled = false;
    bool m_shortLoop = false;

    SParam m_resolved;
    SRenderState m_state;
};

} // namespace VAudio
