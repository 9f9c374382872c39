// The synth oscillator of a Korvo 3 layer as the Korvo 4 names it. The Korvo 3 picks a bank
// (analog classic, wavetable, formant, superwave or sample) and a wave within it; the Korvo 4
// a mode (oscillator or sample), a bank, a category and a wave. Oscillators the Korvo 4 lacks
// become the nearest it has, with an issue.
#include "converter/Korvo4SynthConverter.h"

#include "converter/soundMapping.h"

namespace korvo4 {

namespace {

// A Korvo 4 oscillator and what its choice has to report (nullptr: nothing).
struct SOscillator {
    int category;
    int wave;
    const char* issue = nullptr;
};

// Finds the category and wave within bank 3 for wavetable numbers 0 to 45. Runs of consecutive
// numbers are shifted to start at a new wave, for example 12 gives category 1, wave 2, and 43
// gives category 0, wave 3. A number outside the table still gets a playable choice, with an
// issue.
SOscillator waveTableOscillator(int w) {
    static const char* const kHarmonics[] = {
        "Mapping wavetable 4th harmonic to 2nd harmonic", "Mapping wavetable 5th harmonic to 2nd harmonic",
        "Mapping wavetable 6th harmonic to 2nd harmonic", "Mapping wavetable 7th harmonic to 2nd harmonic",
        "Mapping wavetable 8th harmonic to 2nd harmonic"};
    if (w == 0 || w == 1 || w == 9)
        return {3, w};
    // These five share the target of number 0 and differ only in the message; subtracting 2 makes
    // number 2 pick the first text.
    if (w >= 2 && w <= 6)
        return {3, 0, kHarmonics[w - 2]};
    // Two numbers share wave 7, and no issue is reported for it.
    if (w == 7 || w == 8)
        return {3, 7};
    if (w >= 10 && w <= 15)
        return {1, w - 10};
    if (w >= 16 && w <= 24)
        return {2, w - 16};
    if (w >= 27 && w <= 33)
        return {4, w - 27};
    // Continues category 4 after the run above, which ended at wave 6: 36 gives wave 7 and 38
    // gives wave 9.
    if (w >= 36 && w <= 38)
        return {4, w - 29};
    if (w >= 40 && w <= 45)
        return {0, w - 40};
    // The numbers the runs leave out fill waves 9 to 13 of category 2, behind waves 0 to 8 from
    // the run 16 to 24. Numbers 25 and 26 land in swapped order.
    switch (w) {
    case 25:
        return {2, 10};
    case 26:
        return {2, 9};
    case 34:
        return {2, 11};
    case 35:
        return {2, 12};
    case 39:
        return {2, 13};
    default:
        // The same oscillator that number 42 gets, told apart by the issue.
        return {0, 2, "Unknown Wavetable"};
    }
}

// The wave and control value of a superwave (category 6 of bank 0).
struct SSuperWave {
    int wave;
    int control;
    const char* issue = nullptr;
};

// Numbers 0 to 5 form pairs that share a wave and differ in the control value, 36 or 78. Number 6
// has the same result as number 1 but carries an issue.
SSuperWave superWave(int w) {
    static const SSuperWave kWaves[] = {
        {0, 36}, {0, 78}, {1, 36}, {1, 78}, {3, 36}, {3, 78}, {0, 78, "Mapping Superwave Strings to Saw"},
        {2, 36},
    };
    // Keeps the index inside the eight entries. The control value 0 returned here is a real
    // setting and is written, unlike the -1 that setOscillator skips.
    if (w < 0 || w > 7)
        return {5, 0, "Unknown Supersaw"};
    return kWaves[w];
}

} // namespace

void CKorvo4SynthConverter::mapAnalogWave(EBuffer destLayer, EBuffer destSound, k3::EBuffer srcCommon,
                                          k3::EBuffer srcSynth, const std::string& layer) {
    setReportLayer(layer);
    setSrcBuffer(srcSynth);
    setDestBuffer(destSound);
    // Comes before the bank is handled because a superwave replaces the value: superwave 3 ends
    // with control 78, while the other banks keep the copied one.
    copyParam(Edt_Syn_kOscCtrl, k3::Edt_Syn_kOscCtrl, 4);
    switch (get(k3::Edt_Syn_kOscBank)) {
    case 0:
        mapAnalogClassic(destLayer, destSound, srcSynth);
        break;
    case 1:
        mapWaveTable(destLayer, destSound, srcSynth);
        break;
    case 2:
        createFormant(destLayer, destSound);
        break;
    case 3:
        mapSuperWave(destLayer, destSound, srcSynth);
        break;
    case 4:
        mapSample(destLayer, destSound, srcCommon, srcSynth);
        break;
    // Mode, bank, category and wave stay as the buffers had them; just the control value has been
    // copied.
    default:
        reportIssue("Unknown Synth configuration");
        break;
    }
}

void CKorvo4SynthConverter::mapAnalogClassic(EBuffer destLayer, EBuffer destSound, k3::EBuffer srcSynth) {
    // The two tables are read with the same index: waves 0 to 5 keep their numbers in category 0,
    // 6 becomes category 4, wave 5, and 7 becomes category 6, wave 2. A number out of range gets
    // the oscillator of wave 2, without an issue.
    static constexpr int kCategories[] = {0, 0, 0, 0, 0, 0, 4, 6};
    static constexpr int kWaves[] = {0, 1, 2, 3, 4, 5, 5, 2};
    const int w = get(srcSynth, k3::Edt_Syn_kOscWave);
    if (w < 0 || w > 7)
        setOscillator(destLayer, destSound, 0, 0, 2);
    else
        setOscillator(destLayer, destSound, 0, kCategories[w], kWaves[w]);
}

void CKorvo4SynthConverter::mapWaveTable(EBuffer destLayer, EBuffer destSound, k3::EBuffer srcSynth) {
    const SOscillator oscillator = waveTableOscillator(get(srcSynth, k3::Edt_Syn_kOscWave));
    setOscillator(destLayer, destSound, 3, oscillator.category, oscillator.wave);
    if (oscillator.issue)
        reportIssue(oscillator.issue);
}

void CKorvo4SynthConverter::mapSuperWave(EBuffer destLayer, EBuffer destSound, k3::EBuffer srcSynth) {
    const SSuperWave wave = superWave(get(srcSynth, k3::Edt_Syn_kOscWave));
    setOscillator(destLayer, destSound, 0, 6, wave.wave, wave.control);
    if (wave.issue)
        reportIssue(wave.issue);
}

// Needs no source wave, since every formant gets the oscillator that classic wave 2 gets.
void CKorvo4SynthConverter::createFormant(EBuffer destLayer, EBuffer destSound) {
    setOscillator(destLayer, destSound, 0, 0, 2);
    reportIssue("Mapping Formant to Classic Saw");
}

// Selects sample mode 0, where setOscillator selects 1, and writes nothing to the sound buffer,
// hence the unnamed parameter.
void CKorvo4SynthConverter::mapSample(EBuffer destLayer, EBuffer, k3::EBuffer srcCommon,
                                      k3::EBuffer srcSynth) {
    setSrcBuffer(srcCommon);
    setDestBuffer(destLayer);
    set(Edt_Syn_kMode, 0);
    // With the lookup switched off the source hash is carried over unchanged. It lies in the synth
    // buffer, so the source has to be switched from the common one first.
    if (!getConfig().lookUpSamples) {
        setSrcBuffer(srcSynth);
        copyParam(Edt_Syn_kSmpNameHash_Private, k3::Param_Syn_kSmpNameHash_Private);
        return;
    }
    const int sourceHash = get(srcSynth, k3::Param_Syn_kSmpNameHash_Private);
    uint32_t hash = 0;
    std::string name;
    // Answer 1 adds an issue but does not stop the conversion: the hash the lookup left is stored
    // either way. The casts bridge the signed parameter and the unsigned hash.
    if (soundMapping::mapSample(hash, static_cast<uint32_t>(sourceHash), kInstrumentId, name) == 1) {
        set(Edt_Syn_kSmpNameHash_Private, static_cast<int32_t>(hash));
        reportIssue("Unable to identify sample");
    }
    set(Edt_Syn_kSmpNameHash_Private, static_cast<int32_t>(hash));
}

void CKorvo4SynthConverter::setOscillator(EBuffer destLayer, EBuffer destSound, int bank, int category,
                                          int wave, int control) {
    set(destSound, Edt_Syn_kOscBank, bank);
    set(destSound, Edt_Syn_kOscCat, category);
    set(destSound, Edt_Syn_kOscWave, wave);
    // Zero counts as a control value; only a negative one, the default, leaves the value that
    // mapAnalogWave copied.
    if (control >= 0)
        set(destSound, Edt_Syn_kOscCtrl, control);
    set(destLayer, Edt_Syn_kMode, 1);
}

} // namespace korvo4
