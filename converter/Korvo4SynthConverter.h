#pragma once

#include "converter/Korvo4BaseConverter.h"

#include <string>

namespace korvo4 {

// The two synth layers. A Korvo 3 synth layer is spread over a common buffer and a sound
// buffer; a Korvo 4 layer has a layer buffer and a sound buffer, and the levels of all layers
// sit in the common synth buffer. Layer C is left as it is. Where a Korvo 3 slot played its
// extern section, the extern's keyboard settings take the place of the synth's. Layer
// enable, focus and the pitch-stick switches and range are the multi converter's.
class CKorvo4SynthConverter : public CKorvo4BaseConverter {
public:
    using CKorvo4BaseConverter::CKorvo4BaseConverter;

    void copy() override;

private:
    void copySynthOrExternal(EBuffer destLayer, k3::EBuffer srcCommon, k3::EBuffer srcExtern,
                             const std::string& layer);
    void copyLayer(EBuffer destLayer, EBuffer destSound, k3::EBuffer srcSynth, const std::string& layer);
    void copyFilterEnvelope();
    // Needs the filter envelope that copyLayer wrote into the same sound buffer.
    void copyOscConfig(EBuffer destSound, k3::EBuffer srcSynth, const std::string& layer);
    // The LFO follows the filter's LFO amount, when there is one.
    void applyFilterLfo();
    void copyKeyboardHold();

    // The oscillator (Korvo4SynthOscillator.cpp): the Korvo 3 bank and wave as a Korvo 4
    // mode, bank, category and wave, or the sample reference of a sample layer.
    void mapAnalogWave(EBuffer destLayer, EBuffer destSound, k3::EBuffer srcCommon, k3::EBuffer srcSynth,
                       const std::string& layer);
    void mapAnalogClassic(EBuffer destLayer, EBuffer destSound, k3::EBuffer srcSynth);
    void mapWaveTable(EBuffer destLayer, EBuffer destSound, k3::EBuffer srcSynth);
    void mapSuperWave(EBuffer destLayer, EBuffer destSound, k3::EBuffer srcSynth);
    void createFormant(EBuffer destLayer, EBuffer destSound);
    void mapSample(EBuffer destLayer, EBuffer destSound, k3::EBuffer srcCommon, k3::EBuffer srcSynth);
    // Writes bank, category and wave into the sound buffer, the control value when one is
    // given, then oscillator mode into the layer buffer.
    void setOscillator(EBuffer destLayer, EBuffer destSound, int bank, int category, int wave,
                       int control = -1);
    // Adds the issue and raises the result to "converted with issues".
    void reportIssue(const std::string& issue);
};

// The LFO amount of a negative oscillator modulation v (-60 to 60) of oscillator
// configuration 1; positive amounts give negative results.
int oscModToLfoAmount(int v);

} // namespace korvo4
