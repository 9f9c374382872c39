/*
 * Translates the two Korvo 3 synth layers into the Korvo 4 buffers. copy runs in passes over A and
 * B: levels, keyboard settings from the synth or the extern section, arpeggiator, voice and
 * filter, then LFO and oscillator envelope, keyboard hold, and last the choice of oscillator. The
 * current source buffer, destination buffer and report layer are shared state: a call that names
 * no buffer works on the ones set last, so copyFilterEnvelope and applyFilterLfo depend on what
 * their caller selected. copyOscConfig reads back envelope values that copyLayer wrote, which
 * fixes the order of those two passes.
 */
#include "converter/Korvo4SynthConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvo4 {

// Four straight pieces rounded to the nearest whole number, halves away from zero; the
// three steeper ones, for the deepest modulation, stop at 127.
int oscModToLfoAmount(int v) {
    // Takes positive amounts and 0 as well and returns before the cap: 35 gives -27, -33 gives 25.
    if (v >= -33)
        return static_cast<int>(std::lround(v * 27.0 / -35.0));
    // The start value is the piece for amounts below -56, used when neither test below matches:
    // -60 gives 62.
    double amount = 2.0 - v;
    // The tests run from the shallowest modulation down, so each piece needs just its lower bound.
    // -35 gives 27.625, rounded to 28; -50 falls to the next piece and gives 48.
    if (v >= -41)
        amount = v * -0.625 + 5.75;
    else if (v >= -56)
        amount = v * -1.44 - 24;
    // Within -60 to 60 the largest result is 62, so the cap takes effect only for inputs below
    // -125.
    return std::min(static_cast<int>(std::lround(amount)), 127);
}

void CKorvo4SynthConverter::copy() {
    // Both levels go into the one common buffer, so only the source changes between the two
    // copies.
    setReportLayer("Synth A");
    setDestBuffer(SynCom);
    setSrcBuffer(k3::SynthCommonA);
    copyParam(Edt_SynCom_kLayerLevelSynA, k3::Param_Syn_kLevel, 4);
    setReportLayer("Synth B");
    setSrcBuffer(k3::SynthCommonB);
    copyParam(Edt_SynCom_kLayerLevelSynB, k3::Param_Syn_kLevel, 4);

    // The layers' enable states are compared before anything else is copied for them, so a clash
    // is reported under its layer ahead of the later issues.
    copySynthOrExternal(SynA, k3::SynthCommonA, k3::ExternA, "Synth A");
    copySynthOrExternal(SynB, k3::SynthCommonB, k3::ExternB, "Synth B");
    copyLayer(SynA, SynA_sound, k3::SynthA, "Synth A");
    copyLayer(SynB, SynB_sound, k3::SynthB, "Synth B");
    // Has to follow copyLayer for the same sound buffer, because the oscillator envelope is taken
    // from the filter envelope written there.
    copyOscConfig(SynA_sound, k3::SynthA, "Synth A");
    copyOscConfig(SynB_sound, k3::SynthB, "Synth B");
    copyKeyboardHold();
    mapAnalogWave(SynA, SynA_sound, k3::SynthCommonA, k3::SynthA, "Synth A");
    mapAnalogWave(SynB, SynB_sound, k3::SynthCommonB, k3::SynthB, "Synth B");
}

// Picks the section that supplies a layer's keyboard settings. The extern is used only when it is
// on and the synth is off; with both on the synth wins and an issue is reported, and with both off
// the synth's settings are still copied.
void CKorvo4SynthConverter::copySynthOrExternal(EBuffer destLayer, k3::EBuffer srcCommon,
                                                k3::EBuffer srcExtern, const std::string& layer) {
    setReportLayer(layer);
    setDestBuffer(destLayer);
    // The slot mask holds layer A in bit 0 and layer B in bit 1. The product is taken before the
    // &: an enabled synth B gives 1 * 2 = 2, which is on with a mask of 3 and off with a mask of
    // 1.
    const int slotBit = srcCommon == k3::SynthCommonA ? 1 : 2;
    const int slots = get(k3::MultiCommon, k3::Param_Com_kSlotEnable);
    const bool synthOn = (get(srcCommon, k3::Param_Syn_kEnable) * slotBit & slots) != 0;
    const bool externOn = (get(srcExtern, k3::Param_Ext_kEnable) * slotBit & slots) != 0;
    if (synthOn && externOn) {
        std::string issue = "Unable to activate both synth and extern sections on layer ";
        issue += slotBit == 1 ? 'A' : 'B';
        reportIssue(issue);
    }
    const bool fromExtern = externOn && !synthOn;
    setSrcBuffer(fromExtern ? srcExtern : srcCommon);
    // The zone goes through MapKbdZone for either section, while the other three settings are
    // copied as they are. Both pair tables fill the same destinations, so a setting added to one
    // needs its counterpart in the other.
    convertParam(Edt_Syn_kKbZone, fromExtern ? k3::Param_Ext_kKbZone : k3::Param_Syn_kKbZone,
                 [this](int zone) { return MapKbdZone(zone); });
    if (fromExtern) {
        static constexpr SParamPair kExtern[] = {
            {Edt_Syn_kOctaveShift, k3::Param_Ext_kOctaveShift},
            {Edt_Syn_kPStickEnable, k3::Param_Ext_kPitchStickEnable},
            {Edt_Syn_kSustainEnable, k3::Param_Ext_kSustainEnable},
        };
        copyParams(kExtern);
    } else {
        static constexpr SParamPair kSynth[] = {
            {Edt_Syn_kOctaveShift, k3::Param_Syn_kOctaveShift},
            {Edt_Syn_kPStickEnable, k3::Param_Syn_kPitchStickEnable},
            {Edt_Syn_kSustainEnable, k3::Param_Syn_kSustainEnable},
        };
        copyParams(kSynth);
    }
}

// Fills two destinations from one source buffer: arpeggiator, voice, glide and vibrato go to the
// layer buffer, then filter and amplifier envelope to the sound buffer. A parameter moved across
// the setDestBuffer call in the middle would land in the wrong buffer.
void CKorvo4SynthConverter::copyLayer(EBuffer destLayer, EBuffer destSound, k3::EBuffer srcSynth,
                                      const std::string& layer) {
    setReportLayer(layer);
    setSrcBuffer(srcSynth);
    setDestBuffer(destLayer);
    copyParam(Edt_Syn_kArpRun, k3::Param_Syn_kArpRun);
    copyParam(Edt_Syn_kArpKbdSync, k3::Param_Syn_kArpKbdSync);
    // Patterns 0 to 3 have the same numbers on both sides; anything else goes to failOutsideRule.
    convertParam(Edt_Syn_kArpDir, k3::Param_Syn_kArpPattern, [this](int pattern) {
        if (pattern < 0 || pattern > 3)
            failOutsideRule();
        return pattern;
    });
    convertParam(Edt_Syn_kArpRange, k3::Param_Syn_kArpRange, [](int range) { return range * 32; });
    copyParam(Edt_Syn_kArpClkEnable, k3::Param_Syn_kArpClkEnable);
    copyParam(Edt_Syn_kArpRateClkDiv, k3::Param_Syn_kArpRateClkDiv, 4);
    // Modes 1 and 2 trade places and 0 stays.
    convertParam(Edt_Syn_kVoiceMode, k3::Param_Syn_kVoiceMode, [this](int mode) {
        static constexpr int kModes[] = {0, 2, 1};
        if (mode < 0 || mode > 2)
            failOutsideRule();
        return kModes[mode];
    });
    copyParam(Edt_Syn_kGlideRate, k3::Param_Syn_kGlideRate);
    copyParam(Edt_Syn_kOscUnison, k3::Param_Syn_kUnison);
    // Source modes 1, 2 and 3 all become 2, while 4 becomes 3 and 5 becomes 4, so the difference
    // between the first three is lost.
    convertParam(Edt_Syn_kVibMode, k3::Param_Syn_kVibratoMode, [this](int mode) {
        static constexpr int kModes[] = {0, 2, 2, 2, 3, 4};
        if (mode < 0 || mode > 5)
            failOutsideRule();
        return kModes[mode];
    });

    setDestBuffer(destSound);
    convertParam(Edt_Syn_kFltType, k3::Param_Syn_kFltType, [this](int type) {
        if (type < 0 || type > 5)
            failOutsideRule();
        return type;
    });
    // Scales to three quarters, multiplying first so that only the final division truncates: 127
    // gives 381 / 4 = 95.
    convertParam(
        Edt_Syn_kFltRes, k3::Param_Syn_kFltRes, [](int resonance) { return 3 * resonance / 4; }, 4);
    copyParam(Edt_Syn_kFltDrive, k3::Param_Syn_kFltDrive);
    copyParam(Edt_Syn_kFltKbdTrk, k3::Param_Syn_kFltKbdTrk);
    // With keyboard tracking the Korvo 4 filter sits two octaves higher.
    const int tracking = get(k3::Param_Syn_kFltKbdTrk);
    // The cap comes before the shift so that the sum stops at 127: 60 becomes 84, while 103 and
    // 110 both become 127. Without tracking the frequency is unchanged.
    convertParam(Edt_Syn_kFltFreq, k3::Param_Syn_kFltFreq, [tracking](int frequency) {
        return tracking == 0 ? frequency : std::min(frequency, 103) + 24;
    });
    copyParam(Edt_Syn_kFltFreq_AT, k3::Param_Syn_kFltFreq_AT, 3);
    // Stretches 0 to 60 onto 0 to 127 and drops the sign: 30 and -30 both give 63. The sign still
    // counts in copyFilterEnvelope, which uses it to choose the envelope.
    convertParam(Edt_Syn_kFltEnvAmt, k3::Param_Syn_kFltMod, [](int mod) { return std::abs(mod) * 127 / 60; });
    copyFilterEnvelope();
    set(Edt_Syn_kFltEnable, 1);
    copyParam(Edt_Syn_kAmpEnvAtk, k3::Param_Syn_kAmpEnvAtc, 4);
}

// A positive filter modulation ran the modulation envelope; any other leaves the filter
// envelope fixed, velocity on.
void CKorvo4SynthConverter::copyFilterEnvelope() {
    // Reads and writes through the buffers copyLayer selected, so the sound buffer must be the
    // destination by now. Returning early keeps the fixed values below from replacing the copied
    // envelope.
    if (get(k3::Param_Syn_kFltMod) > 0) {
        copyParam(Edt_Syn_kFltEnvAtk, k3::Param_Syn_kModEnvAtc, 4);
        return;
    }
    set(Edt_Syn_kFltEnvAtk, 0);
    set(Edt_Syn_kFltEnvDcy, 127);
    set(Edt_Syn_kFltEnvRls, 127);
    set(Edt_Syn_kFltEnvVel, 1);
}

void CKorvo4SynthConverter::copyOscConfig(EBuffer destSound, k3::EBuffer srcSynth, const std::string& layer) {
    setReportLayer(layer);
    setSrcBuffer(srcSynth);
    setDestBuffer(destSound);
    copyParam(Edt_Syn_kLFOWave, k3::Param_Syn_kLFOWave);
    copyParam(Edt_Syn_kLFOClkEnable, k3::Param_Syn_kLFOClkEnable);
    copyParam(Edt_Syn_kLFORateClkDiv, k3::Param_Syn_kLFORateClkDiv, 4);
    // The sign decides the route: a positive amount goes to the oscillator envelope and leaves the
    // LFO to the filter, a negative one claims the LFO itself.
    const int mod = get(k3::Param_Syn_kOscMod);
    if (mod > 0) {
        // The modulation drives the oscillator envelope, shaped as the filter's.
        convertParam(
            Edt_Syn_kOscEnvAmt, k3::Param_Syn_kOscMod, [](int amount) { return amount; }, 4);
        // Copied from the destination, not the source, so the oscillator gets whichever envelope
        // copyFilterEnvelope settled on, copied or fixed.
        copyParamFromDest(destSound, Edt_Syn_kOscEnvAtk, destSound, Edt_Syn_kFltEnvAtk);
        copyParamFromDest(destSound, Edt_Syn_kOscEnvDcy, destSound, Edt_Syn_kFltEnvDcy);
        copyParamFromDest(destSound, Edt_Syn_kOscEnvRls, destSound, Edt_Syn_kFltEnvRls);
        copyParamFromDest(destSound, Edt_Syn_kOscEnvVel, destSound, Edt_Syn_kFltEnvVel);
        applyFilterLfo();
        // Configurations 1 and 2 map to destinations 1 and 0; any other leaves the envelope
        // destination as it was.
        const int configuration = get(k3::Edt_Syn_kOscConf);
        if (configuration == 1)
            set(Edt_Syn_kOscEnvDst, 1);
        else if (configuration == 2)
            set(Edt_Syn_kOscEnvDst, 0);
        return;
    }
    if (mod == 0)
        return;
    // A negative modulation becomes an LFO amount.
    switch (get(k3::Edt_Syn_kOscConf)) {
    case 2:
        set(Edt_Syn_kLFODst, 1);
        // Linear, with the sign turned: -60 gives 127 and -30 gives 63.
        convertParam(
            Edt_Syn_kLFOAmt, k3::Param_Syn_kOscMod, [](int amount) { return amount * -127 / 60; }, 4);
        break;
    case 1:
        set(Edt_Syn_kLFODst, 2);
        // Configuration 1 uses the bent curve instead, so the same -60 gives 62 here.
        convertParam(Edt_Syn_kLFOAmt, k3::Param_Syn_kOscMod, oscModToLfoAmount, 4);
        break;
    default:
        // No other configuration has an LFO destination for the modulation, so it is dropped with
        // an issue and the LFO serves the filter.
        reportIssue("Second oscillator will not be applied");
        applyFilterLfo();
        break;
    }
}

void CKorvo4SynthConverter::applyFilterLfo() {
    // Works on the caller's current buffers. An amount of 0 resets the destination but leaves the
    // LFO amount in the buffer untouched.
    if (get(k3::Param_Syn_kFltLFOAmt) != 0) {
        set(Edt_Syn_kLFODst, 3);
        copyParam(Edt_Syn_kLFOAmt, k3::Param_Syn_kFltLFOAmt);
    } else {
        set(Edt_Syn_kLFODst, 0);
    }
}

void CKorvo4SynthConverter::copyKeyboardHold() {
    setReportLayer("Global");
    // The common switch is on when either layer holds; the layer switches then keep which one it
    // was.
    const bool held =
        get(k3::SynthA, k3::Param_Syn_kKbdHold) == 1 || get(k3::SynthB, k3::Param_Syn_kKbdHold) == 1;
    set(SynCom, Edt_SynCom_kKbdHoldEnableCommon, held ? 1 : 0);
    setSrcBuffer(k3::SynthA);
    setDestBuffer(SynA);
    copyParam(Edt_Syn_kKbdHoldEnableLayer, k3::Param_Syn_kKbdHold);
    setSrcBuffer(k3::SynthB);
    setDestBuffer(SynB);
    copyParam(Edt_Syn_kKbdHoldEnableLayer, k3::Param_Syn_kKbdHold);
}

void CKorvo4SynthConverter::reportIssue(const std::string& issue) {
    pushBackReport(issue);
    setConversionResult(programConverter::EConversionResult_ConvertedWithIssues);
}

} // namespace korvo4
