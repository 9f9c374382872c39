/*
 * Turns stroke peaks into clamped gains that pull each stroke towards the average peak, plus an
 * instrument gain of globalPeak divided by that average.
 */
#include "Src/Tab/Instrument/GainNormalize.h"

std::optional<SGainNormalize> NormalizeGains(const std::vector<float>& peaks, double globalPeak,
                                             double minGain, double maxGain) {
    // Written as a negated comparison so that NaN is rejected too.
    if (peaks.empty() || !(globalPeak > 0.0))
        return std::nullopt;
    float sum = 0.0f;
    for (float peak : peaks)
        sum += peak;
    const auto average = static_cast<float>(static_cast<double>(sum) / static_cast<double>(peaks.size()));
    if (!(average > 0.0f))
        return std::nullopt;
    SGainNormalize result;
    result.strokeGains.reserve(peaks.size());
    for (float peak : peaks) {
        // A silent stroke gets an empty entry, keeping gains aligned with peaks.
        if (!(peak > 0.0f)) {
            result.strokeGains.emplace_back();
            continue;
        }
        // Peaks 0.5 and 0.25 average 0.375, giving 0.75 and 1.5 before clamping.
        double gain = average / peak; // single precision, as the peaks are
        if (gain > maxGain)
            gain = maxGain;
        else if (minGain > gain)
            gain = minGain;
        result.strokeGains.emplace_back(gain);
    }
    result.instrumentGain = 1.0 / (static_cast<double>(average) * (1.0 / globalPeak));
    return result;
}
