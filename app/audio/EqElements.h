#pragma once

#include "app/audio/Types.h"

#include <memory>

namespace VAudio {

// One element of an equaliser; it changes frames in place and ignores frames
// at negative positions.
class CElement {
public:
    virtual ~CElement() = default;
    virtual std::unique_ptr<CElement> Clone() const = 0;
    virtual void ResetState() = 0;
    virtual void GetNextFrame(int position, SFrameValue& frame) = 0;
};

template <typename T> class TplElement : public CElement {
public:
    std::unique_ptr<CElement> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

// A direct-form-I second-order section on both channels, in single precision;
// coefficients already divided by the raw a0.
class CBiquadBase : public CElement {
public:
    explicit CBiquadBase(double rate) : m_rate(rate) {}
    void ResetState() override;

    void SetLowPass(double frequency);
    void SetHighPass(double frequency);
    void SetBand(double frequency, double gain, double q);

protected:
    void Step(SFrameValue& frame);

    double m_rate;
    float m_a0 = 1.0f, m_a1 = 0.0f, m_a2 = 0.0f, m_b0 = 0.0f, m_b1 = 0.0f, m_b2 = 0.0f;
    float m_x[2][3] = {};
    float m_y[2][3] = {};
};

template <typename T> class TplBiquad : public CBiquadBase {
public:
    using CBiquadBase::CBiquadBase;
    std::unique_ptr<CElement> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

class CLowpass : public TplBiquad<CLowpass> {
public:
    CLowpass(double rate, double cutoff);
    void GetNextFrame(int position, SFrameValue& frame) override;
};

class CLowCut : public TplBiquad<CLowCut> {
public:
    CLowCut(double rate, double cutoff);
    void GetNextFrame(int position, SFrameValue& frame) override;
};

class CBand : public TplBiquad<CBand> {
public:
    CBand(double rate, double frequency, double gain, double q);
    void GetNextFrame(int position, SFrameValue& frame) override;
};

// A peaking band whose gain rises from 0 dB to its peak until the attack end
// and falls back until the decay end; bypassed from then on.
class CBandTimeVaryingGain : public TplBiquad<CBandTimeVaryingGain> {
public:
    CBandTimeVaryingGain(double rate, double frequency, double gain, double q, int attackEnd, int decayEnd);
    void GetNextFrame(int position, SFrameValue& frame) override;

private:
    double m_frequency, m_gain, m_q;
    int m_attackEnd, m_decayEnd;
};

enum EDynLPShape : int32_t { kDynLP100 = 0, kDynLP75 = 1, kDynLP50 = 2, kDynLP25 = 3 };

// A low pass that holds, then glides its cut-off from f0 to f1 and on to f2.
class CDynamicLowPass : public TplBiquad<CDynamicLowPass> {
public:
    CDynamicLowPass(double rate, double hold, double f0, double glide, double f1, double f2,
                    EDynLPShape shape);
    void GetNextFrame(int position, SFrameValue& frame) override;

private:
    double m_f0, m_f1, m_f2;
    int m_hold, m_glide1, m_glide2;
    double m_r1 = 1.0, m_r2 = 1.0;
    double m_cutoff;
    EDynLPShape m_shape;
};

// A low cut whose cut-off glides exponentially from 5 Hz to its end frequency.
class CDynamicLowCut : public TplBiquad<CDynamicLowCut> {
public:
    CDynamicLowCut(double rate, double glide, double endFrequency);
    void GetNextFrame(int position, SFrameValue& frame) override;

private:
    double m_start = 5.0;
    double m_end;
    int m_glideStart = 0;
    int m_glide;
    double m_k;
};

class CStereoImaging : public TplElement<CStereoImaging> {
public:
    CStereoImaging(double l2l, double r2l, double l2r, double r2r)
        : m_l2l(l2l), m_r2l(r2l), m_l2r(l2r), m_r2r(r2r) {}
    void ResetState() override {}
    void GetNextFrame(int position, SFrameValue& frame) override;

private:
    double m_l2l, m_r2l, m_l2r, m_r2r;
};

// Removes the offset of the frame at position 0, fading the correction out
// over 11,000 frames.
class CStartDCRemover : public TplElement<CStartDCRemover> {
public:
    static constexpr int kRampEnd = 10999;
    void ResetState() override {}
    void GetNextFrame(int position, SFrameValue& frame) override;

private:
    float m_offset[2] = {0.0f, 0.0f};
};

} // namespace VAudio
