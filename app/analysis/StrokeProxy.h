#pragma once

#include "app/project/EditModes.h"
#include "app/project/ParamIds.h"

#include <cstdint>
#include <memory>

namespace VAudio {
class CAStroke;
}

namespace Project {

class CProject;
class CStroke;

// Stands between an editor page and one stroke for one action: reads the
// stroke's points once in the frames of its rendering, stores edited values
// back in media frames through the project's stroke setter, and tunes the
// short loop. Cached values do not follow later changes, the proxy's own
// setters included; a caller that needs current values makes a new proxy.
class CProxy_ {
public:
    static constexpr double kInstrumentRate = 35002.0;

    CProxy_(CProject& project, const CStroke* stroke);
    CProxy_(CProject& project, std::shared_ptr<VAudio::CAStroke> rendering);

    void SynchronizeParams(const CStroke& stroke);

    int32_t GetBegin() const { return m_begin; }
    int32_t GetStart2nd() const { return m_start2nd; }
    int32_t GetStop() const { return m_stop; }
    int32_t GetEnd() const { return m_end; }
    // The loop start when the loop is enabled, otherwise the stop.
    int32_t GetLoopBegin() const { return m_loopEnabled ? m_loopStart : m_stop; }
    int32_t GetLoopLengthLong() const { return m_loopLengthLong; }
    int32_t GetLoopLengthShort() const { return m_loopLengthShort; }
    int32_t GetXFadeLengthLong() const { return m_xfadeLengthLong; }
    int32_t GetLengthFadeOut() const { return m_fadeOutLength; }
    bool IsLoopEnabled() const { return m_loopEnabled; }
    bool IsShortLoopEnabled() const;
    double GetPitchEstimate() const;
    float GetPitchEstimateQuality() const;
    double GetRootKeyFreq() const;

    void SetLoopBegin(int32_t position);
    void SetLoopLengthLong(int32_t length);
    void SetXFadeLengthLong(int32_t length);
    void SetLoopLengthShort(int32_t length);
    void SetFadeOutLength(int32_t length);
    void SetStop(int32_t position);

    double ShortLoop_GetRefFreq() const;
    // The short loop's length counted in periods of the frequency.
    double ShortLoop_GetPeriod(double frequency) const;
    double ShortLoop_GetPeriod(double frequency, double length) const;
    // The factor that makes the short loop span whole frames at the
    // instrument's rate; the rounded length goes to the out integer. 0 when
    // the loop is shorter than half a frame there (no usable factor).
    double ShortLoop_GetAdjustFactor(int* rounded = nullptr) const;
    void ShortLoop_SetLenToRoot();
    void ShortLoop_IncCent(double cents);
    void ShortLoop_IncPeriod(double frequency, int periods);
    // Tunes the short loop to whole periods found in the audio.
    void ShortLoop_Setup(bool showMessage);

private:
    double Number(EParamStroke p) const;
    double ShortLength() const { return Number(EParamStroke::m_loopLengthShort); }
    double MediaRate() const;
    void Store(EParamStroke p, double value, EStrokeSet mode);
    void StoreShortLength(double length) {
        Store(EParamStroke::m_loopLengthShort, length, EStrokeSet::kNormal);
    }

    CProject* m_project;
    std::shared_ptr<VAudio::CAStroke> m_rendering;
    const CStroke* m_stroke = nullptr;
    int32_t m_begin = 0;
    int32_t m_start2nd = 0;
    int32_t m_loopStart = 0;
    int32_t m_stop = 0;
    int32_t m_end = 0;
    bool m_loopEnabled = false;
    int32_t m_loopLengthShort = 0;
    int32_t m_loopLengthLong = 0;
    int32_t m_xfadeLengthLong = 0;
    int32_t m_fadeOutLength = 0;
};

} // namespace Project
