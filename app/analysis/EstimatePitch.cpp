/*
 * Finds a fundamental in two stages: the peaks of a Hann-windowed spectrum vote on a coarse
 * frequency, then autocorrelation over the lags around it yields the period and how strongly the
 * block repeats. PitchEstimate runs both on one block and clears m_pitch and m_quality first, so a
 * rejected block reads as no pitch. The static helpers choose the block's length and place for
 * callers.
 */
#include "app/analysis/EstimatePitch.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <vector>

namespace Algorithm {

namespace {

constexpr double kLowestHz = 20.0;
constexpr double kPeakTopHz = 5000.0;
constexpr double kWindowTopHz = 8600.0;
constexpr float kStrongPeak = 0.12589254f; // -18 dB
constexpr double kQuarterToneDown = 0.9715319411536059;
constexpr double kQuarterToneUp = 1.029302236643492;
constexpr double kTenthSemitoneDown = 0.9942404238175473;
constexpr double kTenthSemitoneUp = 1.0057929410678534;
constexpr int kMaxStrongPeaks = 51;
constexpr int kMaxDivisor = 24;

struct FftwFree {
    void operator()(void* p) const { fftw_free(p); }
};

// The magnitudes of the real transform of the Hann-windowed block, bins 0..n/2.
std::vector<double> WindowedSpectrum(const float* block, int32_t n) {
    const int32_t h = n / 2;
    std::unique_ptr<double, FftwFree> in(static_cast<double*>(fftw_malloc(sizeof(double) * n)));
    std::unique_ptr<fftw_complex, FftwFree> out(
        static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (h + 1))));
    // Planned before the input is filled, because FFTW's planners other than FFTW_ESTIMATE
    // overwrite the arrays.
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in.get(), out.get(), FFTW_ESTIMATE);
    const double denominator = n > 1 ? n - 1 : 1;
    for (int32_t i = 0; i < n; ++i)
        in.get()[i] = block[i] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / denominator));
    fftw_execute(plan);
    std::vector<double> magnitude(static_cast<size_t>(h + 1));
    for (int32_t k = 0; k <= h; ++k)
        magnitude[k] = std::hypot(out.get()[k][0], out.get()[k][1]);
    fftw_destroy_plan(plan);
    in.reset();
    out.reset();
    fftw_forget_wisdom();
    fftw_cleanup();
    return magnitude;
}

bool Overlaps(const SHistogramEntry& a, const SHistogramEntry& b) {
    return a.lo < b.hi && b.lo < a.hi;
}

double Centre(const SHistogramEntry& e) {
    return (static_cast<double>(e.lo) + e.hi) / 2.0;
}

} // namespace

int32_t CEstimatePitchBase::S_GetBlockLength(double rate) {
    if (!(rate > kLowestHz))
        return 0;
    // log2(2 x rate / 20) + 2 equals log2(0.4 x rate), and the cast drops the fraction: 48000
    // gives 14.23, so 2^14 = 16384 frames. Exponents above 30 do not fit int32_t.
    const int k = static_cast<int>(std::log(2.0 * rate / 20.0) / std::log(2.0) + 2.0);
    return k > 30 ? 0 : int32_t{1} << k;
}

VAudio::SFrmRange CEstimatePitchBase::S_GetEstimateRange(double rate, int32_t begin, int32_t end) {
    const int32_t n = S_GetBlockLength(rate);
    int32_t t = static_cast<int32_t>(0.25 * rate) + begin;
    // Widened to 64 bits so the sum cannot wrap. At 48000 Hz the region 0 to 20000 puts t at
    // 12000, which would end at 28384, so t moves back to 3616.
    if (static_cast<int64_t>(t) + n > end)
        t = end - n;
    t = std::max(t, 0);
    return {t, t + n};
}

void CEstimatePitchBase::PitchEstimate(double rate, const float* block, int32_t count) {
    m_pitch = 0.0;
    m_quality = 0.0f;
    if (count < 4 || !(rate > 0.0))
        return;
    double binWidth = 0.0;
    const double f0 = SpectralMap(rate, block, count, binWidth);
    ACF(rate, f0, block, count, binWidth);
}

double CEstimatePitchBase::SpectralMap(double rate, const float* block, int32_t n, double& binWidth) {
    binWidth = rate / n;
    const int32_t h = n / 2;
    const std::vector<double> spectrum = WindowedSpectrum(block, n);

    // With 16384 samples at 48000 Hz a bin is 2.93 Hz wide, lo is 7, hi is 1707 and top is 2936.
    const int32_t lo =
        static_cast<int32_t>(static_cast<float>(kLowestHz * n) / static_cast<float>(rate) + 0.5f);
    const int32_t hi = std::min(static_cast<int32_t>(kPeakTopHz * n / rate + 1.0), h);
    const int32_t top = static_cast<int32_t>(kWindowTopHz * n / rate + 1.0);

    auto m = [&](int32_t k) { return k >= lo && k <= hi ? spectrum[k] : 0.0; };
    float largest = 0.0f;
    double fMax = 0.0;
    for (int32_t k = lo; k <= hi; ++k) {
        if (static_cast<float>(spectrum[k]) > largest) {
            largest = static_cast<float>(spectrum[k]);
            fMax = k * binWidth;
        }
    }

    std::vector<SPeak> peaks;
    const int32_t scanEnd = std::min(top, h + 1);
    bool rising = false;
    double previous = 0.0;
    for (int32_t k = lo; k < scanEnd && static_cast<int>(peaks.size()) < kMaxStrongPeaks; ++k) {
        const double current = m(k);
        if (current >= previous) {
            rising = true;
        } else if (rising) {
            rising = false;
            const int32_t p = k - 1;
            const double mp = m(p);
            const int32_t a = std::max(lo, static_cast<int32_t>(p * kQuarterToneDown));
            const int32_t b = std::min({top, static_cast<int32_t>(p * kQuarterToneUp), h});
            bool isMaximum = true;
            // Compares with the raw spectrum, so a louder bin beyond hi also rules p out; an equal
            // neighbour does too.
            for (int32_t j = a; j <= b && isMaximum; ++j)
                isMaximum = j == p || spectrum[j] < mp;
            // The interval reaches half a bin either side of p and is widened by a tenth of a
            // semitone: bin 75 at 2.93 Hz covers about 217.0 to 222.5 Hz.
            if (isMaximum && mp > kStrongPeak * largest)
                peaks.push_back({static_cast<float>((p - 0.5) * binWidth * kTenthSemitoneDown),
                                 static_cast<float>((p + 0.5) * binWidth * kTenthSemitoneUp)});
        }
        previous = current;
    }

    std::vector<SHistogramEntry> histogram;
    histogram.reserve(peaks.size() * kMaxDivisor);
    // Each peak may be a harmonic, so it is divided by 1 to 24 and each quotient counts the
    // earlier ones it overlaps. Peaks at 200, 400 and 600 Hz meet at 200 as 200/1, 400/2 and
    // 600/3, and the last of these reaches a count of 3.
    for (int d = 1; d <= kMaxDivisor; ++d) {
        for (const SPeak& peak : peaks) {
            SHistogramEntry candidate{1, static_cast<float>(peak.lo / static_cast<double>(d)),
                                      static_cast<float>(peak.hi / static_cast<double>(d))};
            if (candidate.hi < kLowestHz)
                continue;
            candidate.count += static_cast<int>(
                std::count_if(histogram.begin(), histogram.end(),
                              [&](const SHistogramEntry& e) { return Overlaps(e, candidate); }));
            histogram.push_back(candidate);
        }
    }
    if (histogram.empty())
        return 0.0;

    // In that example 100 Hz also reaches 3 (200/2, 400/4, 600/6); the higher centre wins the tie,
    // so 200 is chosen.
    const SHistogramEntry* best = &histogram.front();
    for (const SHistogramEntry& e : histogram)
        if (e.count > best->count || (e.count == best->count && Centre(e) > Centre(*best)))
            best = &e;
    // A count of 1 means no two quotients agree, so the loudest bin is used. When a peak also
    // covers half the chosen frequency, the estimate drops one octave, once: 400 becomes 200.
    double f0 = best->count == 1 ? fMax : Centre(*best);
    const double half = f0 / 2.0;
    if (std::any_of(peaks.begin(), peaks.end(), [&](const SPeak& p) { return p.lo < half && half < p.hi; }))
        f0 = half;
    return f0;
}

void CEstimatePitchBase::ACF(double rate, double f0, const float* block, int32_t n, double binWidth) {
    m_pitch = 0.0;
    m_quality = 0.0f;
    // Without a spectral estimate there is no lag window to search.
    if (!(f0 > 0.0) || !std::isfinite(f0))
        return;
    // At most five periods and half the block, so block[j + lag] with lag below length stays
    // inside the n samples. For 220 Hz at 48000 Hz and 16384 samples, length is 1090 and lags 167
    // to 272 are searched.
    const int32_t length = static_cast<int32_t>(std::min(5.0 * rate / f0, static_cast<double>(n / 2)));
    const double fLow = std::min(f0 - binWidth, 0.8 * f0);
    const double fHigh = std::max(f0 + binWidth, 1.3 * f0);
    // Lag 0 is the signal's energy, never a period.
    const int32_t lagMin = std::max(static_cast<int32_t>(rate / fHigh), int32_t{1});
    const int32_t lagMax = fLow > 0.0
                               ? static_cast<int32_t>(std::min(rate / fLow, static_cast<double>(length - 1)))
                               : length - 1;

    auto correlation = [&](int32_t lag) {
        float sum = 0.0f;
        for (int32_t j = 0; j < length; ++j)
            sum += block[j] * block[j + lag];
        return sum;
    };
    const float r0 = correlation(0);
    int32_t bestLag = 0;
    float best = 0.0f;
    for (int32_t lag = lagMin; lag <= lagMax; ++lag) {
        const float r = correlation(lag);
        if (bestLag == 0 || r > best) {
            best = r;
            bestLag = lag;
        }
    }
    // Digital silence or no lag above -r(0): no pitch.
    if (bestLag == 0 || !(r0 > 0.0f) || !(best > -r0))
        return;
    m_pitch = rate / bestLag;
    m_quality = std::max(0.0f, best / r0);
    // If a bin up and a bin down truncate to the same whole lag, the lags are coarser than the
    // spectrum and f0 is kept. At 48000 Hz with 2.93 Hz bins, 1900 Hz gives 25 both ways, so the
    // pitch is 1900 instead of 48000 / 25 = 1920.
    if (f0 > binWidth &&
        static_cast<int64_t>(rate / (f0 + binWidth)) == static_cast<int64_t>(rate / (f0 - binWidth)))
        m_pitch = f0;
}

} // namespace Algorithm
