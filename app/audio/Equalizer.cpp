/*
 * Runs an ordered chain of filter elements in place over cached frames. The Add methods append to
 * the chain, so the order of calls is the order of filtering, and the 24 variants are two 12
 * elements in series. Begin clears the elements' state where a rendering starts; FilterBuffer then
 * processes the range and leaves in them the state the following range continues from.
 */
#include "app/audio/Equalizer.h"

#include "app/audio/FrameCache.h"

namespace VAudio {

namespace {
constexpr double kTrackingQ[] = {2, 4, 6, 8, 14, 20, 20, 20, 20, 20, 20, 20};
}

CEqualizer::CEqualizer(double rate, const wxString&) : m_rate(rate) {}

CEqualizer::CEqualizer(const CEqualizer& other) : m_rate(other.m_rate), m_position(other.m_position) {
    for (const auto& element : other.m_elements)
        m_elements.push_back(element->Clone());
}

void CEqualizer::AddBand(double frequency, double gain, double q) {
    m_elements.push_back(std::make_unique<CBand>(m_rate, frequency, gain, q));
}

void CEqualizer::AddBandWithTimeVaryingGain(double frequency, double gain, double q, double attack,
                                            double decay) {
    // Times become frame positions, the decay counted from the end of the attack: 0.5 and 0.25 at
    // a rate of 48,000 give 24,000 and 36,000.
    const auto attackEnd = static_cast<int>(attack * m_rate);
    const int decayEnd = static_cast<int>(decay * m_rate) + attackEnd;
    m_elements.push_back(
        std::make_unique<CBandTimeVaryingGain>(m_rate, frequency, gain, q, attackEnd, decayEnd));
}

void CEqualizer::AddLowCut12(double frequency) {
    m_elements.push_back(std::make_unique<CLowCut>(m_rate, frequency));
}

void CEqualizer::AddLowCut24(double frequency) {
    AddLowCut12(frequency);
    AddLowCut12(frequency);
}

void CEqualizer::AddLowPass12(double frequency) {
    m_elements.push_back(std::make_unique<CLowpass>(m_rate, frequency));
}

void CEqualizer::AddLowPass24(double frequency) {
    AddLowPass12(frequency);
    AddLowPass12(frequency);
}

void CEqualizer::AddStereoImaging(double l2l, double r2l, double l2r, double r2r) {
    m_elements.push_back(std::make_unique<CStereoImaging>(l2l, r2l, l2r, r2r));
}

void CEqualizer::AddStartDCRemover() {
    m_elements.push_back(std::make_unique<CStartDCRemover>());
}

void CEqualizer::AddDynamicLowCut(double glide, double endFrequency) {
    m_elements.push_back(std::make_unique<CDynamicLowCut>(m_rate, glide, endFrequency));
}

void CEqualizer::AddTrackingBand(double fundamental, int harmonic, double multiplier, double gain) {
    const double frequency = harmonic * fundamental * multiplier;
    // Drops a band at or above half the sample rate: 22,050 at a rate of 44,100 gives exactly 1.
    if (m_rate / (2.0 * frequency) <= 1.0)
        return;
    const double q = harmonic >= 1 && harmonic <= 12 ? kTrackingQ[harmonic - 1] : 20.0;
    AddBand(frequency, gain, q);
}

void CEqualizer::AddTrackingEQ(double fundamental, double multiplier, const std::array<double, 8>& gains) {
    const double f = fundamental * multiplier;
    // The same limit per harmonic: at a rate of 44,100 with f = 5,000 the ratio is 4.41, so bands
    // 1 to 4 are added.
    for (int k = 1; k <= 8; ++k)
        if (m_rate / (2.0 * f) > k)
            AddBand(k * f, gains[k - 1], kTrackingQ[k - 1]);
}

void CEqualizer::Begin(const SFrmRange& range) {
    // The range may begin before frame 0: -100 to 50 resets, -100 to 0 does not.
    if (range.m_first <= 0 && range.m_end > 0)
        ResetState(range.m_first);
}

void CEqualizer::FilterBuffer(const SFrmRange& range, CFrameCache& cache) {
    // The cache must already hold the range, since At does no bounds check.
    for (const auto& element : m_elements)
        for (int32_t p = range.m_first; p < range.m_end; ++p)
            element->GetNextFrame(p, cache.At(p));
    m_position = range.m_end;
}

void CEqualizer::ResetState(int position) {
    for (const auto& element : m_elements)
        element->ResetState();
    m_position = position;
}

} // namespace VAudio
