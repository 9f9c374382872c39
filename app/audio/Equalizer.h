#pragma once

#include "app/audio/EqElements.h"
#include "app/audio/Types.h"

#include <wx/string.h>

#include <array>
#include <memory>
#include <vector>

namespace VAudio {

class CFrameCache;

// An ordered list of filter elements run over the frames of a rendering one
// element after the other. Filter state carries over from one range to the
// next; a range that covers frame 0 starts everything afresh.
class CEqualizer {
public:
    CEqualizer(double rate, const wxString& name);
    CEqualizer(const CEqualizer& other);
    CEqualizer& operator=(const CEqualizer&) = delete;

    void AddBand(double frequency, double gain, double q);
    void AddBandWithTimeVaryingGain(double frequency, double gain, double q, double attack, double decay);
    void AddLowCut12(double frequency);
    void AddLowCut24(double frequency);
    void AddLowPass12(double frequency);
    void AddLowPass24(double frequency);
    void AddStereoImaging(double l2l, double r2l, double l2r, double r2r);
    void AddStartDCRemover();
    void AddDynamicLowCut(double glide, double endFrequency);
    void AddTrackingBand(double fundamental, int harmonic, double multiplier, double gain);
    void AddTrackingEQ(double fundamental, double multiplier, const std::array<double, 8>& gains);

    void Begin(const SFrmRange& range);
    // Runs every element over the range of the cache, in ascending position.
    void FilterBuffer(const SFrmRange& range, CFrameCache& cache);
    void End() {}
    void ResetState(int position);

    size_t GetCount() const { return m_elements.size(); }
    const CElement& GetElement(size_t i) const { return *m_elements[i]; }
    double GetSampleRate() const { return m_rate; }

private:
    std::vector<std::unique_ptr<CElement>> m_elements;
    double m_rate;
    int m_position = 0;
};

} // namespace VAudio
