/*
 * Implements the filters and gain stages of an equaliser, each changing one stereo frame in place
 * per call. The biquad elements share one recursive step and differ in how they set its
 * coefficients: once at construction, or again as the position advances. Filter history carries
 * over from call to call, so frames must arrive in playing order. Positions count from the start
 * of the sound, and the time-varying elements derive their gain or cut-off from them.
 */
#include "app/audio/EqElements.h"

#include <cmath>
#include <numbers>

namespace VAudio {

namespace {

struct SAngle {
    float s;
    float c;
};

// sin and cos of 2 pi f / R, with R and the angle rounded to single precision.
SAngle Angle(double frequency, double rate) {
    const float r = static_cast<float>(rate);
    const auto w = static_cast<float>(2.0 * std::numbers::pi * frequency / r);
    return {std::sin(w), std::cos(w)};
}

} // namespace

// Clears the sample history only; the coefficients stay as last set.
void CBiquadBase::ResetState() {
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 3; ++i)
            m_x[ch][i] = m_y[ch][i] = 0.0f;
}

void CBiquadBase::SetLowPass(double frequency) {
    const auto [s, c] = Angle(frequency, m_rate);
    m_a0 = 1.0f;
    // The two poles coincide and are real, so the cut-off has no resonance. The b values add up to
    // 1 + a1 + a2, which passes a constant input at gain 1.
    m_b0 = m_b2 = (1.0f - c) / (2.0f * (1.0f + s));
    m_b1 = (1.0f - c) / (1.0f + s);
    m_a1 = -2.0f * c / (1.0f + s);
    m_a2 = (1.0f - s) / (1.0f + s);
}

void CBiquadBase::SetHighPass(double frequency) {
    const auto [s, c] = Angle(frequency, m_rate);
    m_a0 = 1.0f;
    // The b values add up to 0, so a constant input dies away.
    m_b0 = m_b2 = (1.0f + c) / (2.0f * (1.0f + s));
    m_b1 = -(1.0f + c) / (1.0f + s);
    m_a1 = -2.0f * c / (1.0f + s);
    m_a2 = (1.0f - s) / (1.0f + s);
}

void CBiquadBase::SetBand(double frequency, double gain, double q) {
    const auto [s, c] = Angle(frequency, m_rate);
    // Half the gain goes to the numerator and half to the denominator, so the centre is scaled by
    // a squared: 20 dB gives a = 3.16 and a factor of 10. At 0 dB both sides are equal and the
    // frame passes unchanged.
    const auto a = static_cast<float>(std::pow(10.0, gain / 40.0));
    const auto alpha = static_cast<float>(s / (2.0 * q));
    const float d = 1.0f + alpha / a;
    m_a0 = 1.0f;
    m_b0 = (1.0f + alpha * a) / d;
    m_b1 = -2.0f * c / d;
    m_b2 = (1.0f - alpha * a) / d;
    m_a1 = -2.0f * c / d;
    m_a2 = (1.0f - alpha / a) / d;
}

// The channels share coefficients but keep separate histories. Each history is shifted from the
// oldest value down, since the other order would overwrite values still needed.
void CBiquadBase::Step(SFrameValue& frame) {
    for (int ch = 0; ch < 2; ++ch) {
        float* x = m_x[ch];
        float* y = m_y[ch];
        x[2] = x[1];
        x[1] = x[0];
        x[0] = frame.m_ch[ch];
        y[2] = y[1];
        y[1] = y[0];
        y[0] = m_b0 * x[0] + m_b1 * x[1] + m_b2 * x[2] - m_a1 * y[1] - m_a2 * y[2];
        frame.m_ch[ch] = y[0];
    }
}

CLowpass::CLowpass(double rate, double cutoff) : TplBiquad(rate) {
    SetLowPass(cutoff);
}

void CLowpass::GetNextFrame(int position, SFrameValue& frame) {
    if (position >= 0)
        Step(frame);
}

CLowCut::CLowCut(double rate, double cutoff) : TplBiquad(rate) {
    SetHighPass(cutoff);
}

void CLowCut::GetNextFrame(int position, SFrameValue& frame) {
    if (position >= 0)
        Step(frame);
}

CBand::CBand(double rate, double frequency, double gain, double q) : TplBiquad(rate) {
    SetBand(frequency, gain, q);
}

void CBand::GetNextFrame(int position, SFrameValue& frame) {
    if (position >= 0)
        Step(frame);
}

CBandTimeVaryingGain::CBandTimeVaryingGain(double rate, double frequency, double gain, double q,
                                           int attackEnd, int decayEnd)
    : TplBiquad(rate), m_frequency(frequency), m_gain(gain), m_q(q), m_attackEnd(attackEnd),
      m_decayEnd(decayEnd) {}

void CBandTimeVaryingGain::GetNextFrame(int position, SFrameValue& frame) {
    if (position < 0 || position >= m_decayEnd)
        return;
    double gain;
    // With a peak of 12 dB, attack end 100 and decay end 300, positions 50 and 200 both give 6 dB.
    // An attack end of 0 goes straight to the decay, and the early return keeps the decay's
    // divisor above 0.
    if (position < m_attackEnd)
        gain = m_gain * static_cast<float>(static_cast<float>(position) / static_cast<float>(m_attackEnd));
    else
        gain = m_gain - m_gain * (position - m_attackEnd) / (m_decayEnd - m_attackEnd);
    SetBand(m_frequency, gain, m_q);
    Step(frame);
}

CDynamicLowPass::CDynamicLowPass(double rate, double hold, double f0, double glide, double f1, double f2,
                                 EDynLPShape shape)
    : TplBiquad(rate), m_f0(f0), m_f1(f1), m_f2(f2), m_hold(static_cast<int>(hold * rate)), m_cutoff(f0),
      m_shape(shape) {
    static constexpr double kFractions[] = {1.0, 0.75, 0.5, 0.25};
    const double fraction = shape >= 0 && shape <= 3 ? kFractions[shape] : 0.0;
    // The shape sets the first leg's share of the glide: 0.5 s at 48,000 Hz with kDynLP75 gives
    // 18,000 frames, then 6,000. An unknown shape gives the first leg none.
    m_glide1 = static_cast<int>(fraction * rate * glide);
    m_glide2 = static_cast<int>(rate * glide - m_glide1);
    // A per-frame factor that turns f0 into f1 after m_glide1 frames. If f1 is not below f0 it
    // stays 1 and the leg holds f0.
    if (f1 < f0 && m_glide1 > 0)
        m_r1 = std::pow(f1 / f0, 1.0 / m_glide1);
    if (f2 < f1 && m_glide2 > 0)
        m_r2 = std::pow(f2 / f1, 1.0 / m_glide2);
    SetLowPass(f0);
}

void CDynamicLowPass::GetNextFrame(int position, SFrameValue& frame) {
    if (position < 0)
        return;
    // The frame is filtered before the cut-off moves, so a new cut-off first acts on the next
    // frame.
    Step(frame);
    const int end1 = m_hold + m_glide1;
    if (position > m_hold && position <= end1)
        m_cutoff = m_f0 * std::pow(m_r1, position - m_hold);
    else if (position > end1 && position <= end1 + m_glide2)
        m_cutoff = m_f1 * std::pow(m_r2, position - end1);
    else
        return;
    SetLowPass(m_cutoff);
}

CDynamicLowCut::CDynamicLowCut(double rate, double glide, double endFrequency)
    : TplBiquad(rate), m_end(endFrequency), m_glide(static_cast<int>(glide * rate)) {
    // Octaves per frame: from 5 Hz to 80 Hz is 4 octaves, so 4,000 frames give 0.001, and position
    // 2,000 is at 20 Hz.
    m_k = m_glide < 1 ? 0.0 : std::log2(endFrequency / m_start) / m_glide;
    SetHighPass(m_start);
}

void CDynamicLowCut::GetNextFrame(int position, SFrameValue& frame) {
    if (position < 0)
        return;
    Step(frame);
    // The end frequency is set only at exactly m_glide, so positions must not skip it. A glide
    // under one frame reaches it at position 0.
    if (position > m_glideStart && position < m_glide)
        SetHighPass(m_start * std::exp2(position * m_k));
    else if (position == m_glide)
        SetHighPass(m_end);
}

void CStereoImaging::GetNextFrame(int position, SFrameValue& frame) {
    if (position < 0)
        return;
    // Both inputs are read first because the right output also needs the original left value.
    const double left = frame.m_ch[0];
    const double right = frame.m_ch[1];
    frame.m_ch[0] = static_cast<float>(m_l2l * left + m_r2l * right);
    frame.m_ch[1] = static_cast<float>(m_l2r * left + m_r2r * right);
}

void CStartDCRemover::GetNextFrame(int position, SFrameValue& frame) {
    if (position < 0 || position > kRampEnd)
        return;
    // The offset is captured here, so position 0 must come before the rest of the ramp.
    if (position == 0) {
        m_offset[0] = frame.m_ch[0];
        m_offset[1] = frame.m_ch[1];
    }
    for (int ch = 0; ch < 2; ++ch) {
        // An offset of 0.11 is subtracted in full at position 0, as 0.055 at 5,500 and as 0.00001
        // at 10,999, so the correction ends without a step.
        const double correction = m_offset[ch] + position * static_cast<double>(m_offset[ch]) / -11000.0;
        frame.m_ch[ch] = static_cast<float>(frame.m_ch[ch] - correction);
    }
}

} // namespace VAudio
