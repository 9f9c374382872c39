/*
 * Filters interleaved floats in place, with S_GetMu supplying the coefficient and m_previous
 * carrying each channel's last input from frame to frame.
 */
#include "lib/codec/samples/PreEmphasis.h"

namespace Quarn::Codec {

CPreEmphasis::CPreEmphasis(float* buffer, unsigned frameCnt, unsigned channelCnt, double mu)
    : m_buffer(buffer), m_channelCnt(channelCnt), m_frameCnt(frameCnt), m_mu(mu),
      m_previous(channelCnt, 0.0) {}

double CPreEmphasis::S_GetMu(Dufa::VeskSmp::EEmphasisMode mode) {
    switch (mode) {
    case Dufa::VeskSmp::kEmphasis1:
        return 0.6857;
    case Dufa::VeskSmp::kEmphasis2:
        return 0.5725;
    default:
        return 0.0;
    }
}

void CPreEmphasis::Flt() {
    const double divisor = 1.0 - m_mu;
    float* sample = m_buffer;
    for (unsigned frame = 0; frame < m_frameCnt; ++frame) {
        for (unsigned ch = 0; ch < m_channelCnt; ++ch, ++sample) {
            const double x = *sample;
            *sample = static_cast<float>((x - m_mu * m_previous[ch]) / divisor);
            // Keeps the unfiltered input, since the buffer already holds the output. With mu
            // 0.6857, inputs 0.5, 0.5 give about 1.591, then 0.5, because the first frame is
            // measured against 0.
            m_previous[ch] = x;
        }
    }
}

} // namespace Quarn::Codec
