#include "converter/lumbra5_to_lumbra6.h"

#include "converter/lumbra6_conversion.h"

#include <algorithm>
#include <map>
#include <optional>

using programConverter::EConversionResult;

namespace lumbra5 {

EConversionResult checkVersion(const std::string& path, file_header::SVersion& version) {
    if (!file_header::versionFromFile(version, path))
        return programConverter::EConversionResult_Error;
    return version == defaultVersion ? programConverter::EConversionResult_Converted
                                     : programConverter::EConversionResult_VersionNotSupported;
}

bool upgrade(CArchive& archive, programConverter::SProgramReport&) {
    const file_header::SVersion version = archive.GetVersionHeader();
    if (version.m_format != 1 || version.m_revision > 2)
        return false;
    archive.GetBINHeader().m_binVersion = 102;
    archive.SetVersionHeader({1, 2});
    return true;
}

} // namespace lumbra5

namespace lumbra6 {

const int releaseSrcToDest[61] = {2,  5,  11, 17, 20, 25,  28,  32,  34,  37,  39,  41,  42, 44, 46, 48,
                                  49, 50, 52, 53, 55, 56,  57,  58,  60,  61,  62,  63,  64, 66, 67, 69,
                                  70, 71, 72, 74, 75, 77,  78,  80,  70,  81,  82,  83,  84, 86, 87, 89,
                                  91, 93, 96, 98, 99, 102, 105, 107, 110, 112, 115, 123, 127};

int convertDecay(int index) {
    return releaseSrcToDest[index];
}

EConversionResult convertFromLumbra5(CArchive& dest, CArchive& src, programConverter::SProgramReport& report,
                                     SConversionConfig config) {
    using namespace lumbra5ToLumbra6;
    return convertSections<CMultiConverter, CPianoConverter, CSynthConverter, CEffectConverter>(
        dest, src, report, config);
}

} // namespace lumbra6

namespace lumbra5ToLumbra6 {

namespace l5 = lumbra5;
namespace l6 = lumbra6;

int CBaseConverter::MapKbdZone(int zone) {
    switch (zone) {
    case 0:
        return 0;
    case 1:
        return 2;
    case 2:
    case 3:
        return 1;
    default:
        throw 1;
    }
}

std::string allSourcesToString(l5::EParam selection) {
    switch (selection) {
    case l5::Edt_Effects_kDlySrc:
        return "Delay";
    case l5::Edt_Effects_kEqlSrc:
        return "Equalizer";
    case l5::Edt_Effects_kFx1Src:
        return "Mod 1";
    case l5::Edt_Effects_kFx2Src:
        return "Mod 2";
    case l5::Edt_Effects_kSpkSrc:
        return "Amp/Comp";
    default:
        return "Unknown";
    }
}

// ---------------------------------------------------------------- program-wide settings

void CMultiConverter::copy() {
    setReportLayer("Global");
    setSrcBuffer(l5::MultiCom);
    setDestBuffer(l6::PnoCom);
    copyParam(l6::Edt_PnoCom_kLayerEnable_private, l5::Edt_Com_kSlotPnoEnable);
    copyParam(l6::Edt_PnoCom_kLayerFocus_private, l5::Edt_Com_kSlotPnoFocus);
    setDestBuffer(l6::SynCom);
    copyParam(l6::Edt_SynCom_kLayerEnable_private, l5::Edt_Com_kSlotSynEnable);
    copyParam(l6::Edt_SynCom_kLayerFocus_private, l5::Edt_Com_kSlotSynFocus);
    setDestBuffer(l6::MultiCom);
    set(l6::Edt_Com_kSplitPosition, std::min(get(l5::Edt_Com_kSplPos), 7) + 1);
    copyParam(l6::Edt_Com_kSplitWidth, l5::Edt_Com_kSplWidth);
    convertParam(l6::Edt_Com_kSplitEnable, l5::Edt_Com_kSplMode, [](int mode) { return mode == 1 ? 1 : 0; });
}

// ---------------------------------------------------------------- piano layers

void CPianoConverter::copy() {
    copyLayer(l6::PnoA, l5::PianoA, "Zezud A");
    copyLayer(l6::PnoB, l5::PianoB, "Zezud B");
}

void CPianoConverter::copyLayer(l6::EBuffer dest, l5::EBuffer src, const std::string& layer) {
    static constexpr SParamPair kCopied[] = {
        {l6::Edt_Pno_kLayerLevel, l5::Edt_Pno_kLevel},
        {l6::Edt_Pno_kOctaveShift, l5::Edt_Pno_kOctaveShift},
        {l6::Edt_Pno_kBank, l5::Edt_Pno_kBank},
        {l6::Edt_Pno_kEntry, l5::Edt_Pno_kEntry},
        {l6::Edt_Pno_kVariation, l5::Edt_Pno_kVariation},
        {l6::Edt_Pno_kNameHash_Private, l5::Edt_Pno_kNameHash_Private},
        {l6::Edt_Pno_kSustainPedalEnable, l5::Edt_Pno_kSustainEnable},
        {l6::Edt_Pno_kVolumePedalEnable, l5::Edt_Pno_kControlEnable},
        {l6::Edt_Pno_kAcoustic, l5::Edt_Pno_kAcoustic},
        {l6::Edt_Pno_kKbdTouch, l5::Edt_Pno_kKbdTouch},
        {l6::Edt_Pno_kPedalNoise, l5::Edt_Pno_kPedalNoise},
        {l6::Edt_Pno_kDynComp, l5::Edt_Pno_kDynComp_revB},
    };
    setReportLayer(layer);
    setSrcBuffer(src);
    setDestBuffer(dest);
    copyParams(kCopied);
    convertParam(l6::Edt_Pno_kKbdZone, l5::Edt_Pno_kKbZone, [this](int zone) { return MapKbdZone(zone); });
    convertParam(l6::Edt_Pno_kEq, l5::Edt_Pno_kTimbre,
                 [](int timbre) { return timbre >= 1 && timbre <= 7 ? timbre : 0; });
}

// ---------------------------------------------------------------- synth layers

void CSynthConverter::copy() {
    copyLayer(l6::SynA, l5::SynthA, "Synth A");
    copyLayer(l6::SynB, l5::SynthB, "Synth B");
}

void CSynthConverter::copyLayer(l6::EBuffer dest, l5::EBuffer src, const std::string& layer) {
    static constexpr SParamPair kCopied[] = {
        {l6::Edt_Syn_kLayerLevel, l5::Edt_Syn_kLevel},
        {l6::Edt_Syn_kOctaveShift, l5::Edt_Syn_kOctaveShift},
        {l6::Edt_Syn_kSustainPedalEnable, l5::Edt_Syn_kSustainEnable},
        {l6::Edt_Syn_kVolumePedalEnable, l5::Edt_Syn_kControlEnable},
        {l6::Edt_Syn_kAmpEnvAtk, l5::Edt_Syn_kAmpEnvAtc},
        {l6::Edt_Syn_kDynamics, l5::Edt_Syn_kDynamics},
        {l6::Edt_Syn_kOscUnison, l5::Edt_Syn_kUnison},
        {l6::Edt_Syn_kVibAmt, l5::Edt_Syn_kVibratoAmt},
        {l6::Edt_Syn_kVibMode, l5::Edt_Syn_kVibratoSrc},
        {l6::Edt_Syn_kVoiceMode, l5::Edt_Syn_kVoiceMode_revB},
        {l6::Edt_Syn_kGlideRate, l5::Edt_Syn_kGlideRate_revB},
    };
    setReportLayer(layer);
    setSrcBuffer(src);
    setDestBuffer(dest);
    copyParams(kCopied);
    convertParam(l6::Edt_Syn_kVibRate, l5::Edt_Syn_kVibratoRate,
                 [](int rate) { return static_cast<int>(rate * 127.0 / 60.0); });
    convertParam(l6::Edt_Syn_kVibDly, l5::Edt_Syn_kVibratoDly, [](int delay) {
        if (delay == 0)
            return 7;
        return delay == 1 ? 15 : 1;
    });
    copyParam(l6::Edt_Syn_kSmpNameHash_Private, l5::Edt_Syn_kSmpNameHash_Private);
    // The 7-bit field of a damaged file may hold 61 to 63, which have no release.
    l6::setEnvelope(*this, get(l5::Edt_Syn_kAmpEnvDcyRls),
                    [](int d) { return d <= 60 ? l6::convertDecay(d) : -1; });
    convertParam(l6::Edt_Syn_kKbdZone, l5::Edt_Syn_kKbZone, [this](int zone) { return MapKbdZone(zone); });
}

// ---------------------------------------------------------------- effects

namespace {

// Where an effect routed to a section goes.
enum ESlot { ESlot_A = 0, ESlot_B = 1, ESlot_Both = 2 };

struct SSrc {
    int slot;
    bool enabled;
};

// The section's slot for a selection value 0 to 6, none when the effect serves the other section.
std::optional<ESlot> routedSlot(ELayer layer, int selection) {
    if (selection == 6)
        return ESlot_Both;
    const int first = layer == ELayer_Piano ? 0 : 3;
    if (selection < first || selection > first + 2)
        return std::nullopt;
    return static_cast<ESlot>(selection - first);
}

// An effect's selection and enable parameters, in the order they are read.
struct SEffect {
    l5::EParam selection;
    l5::EParam enable;
};

constexpr SEffect kEffects[] = {
    {l5::Edt_Effects_kFx1Src, l5::Edt_Effects_kFx1Enable},
    {l5::Edt_Effects_kFx2Src, l5::Edt_Effects_kFx2Enable},
    {l5::Edt_Effects_kDlySrc, l5::Edt_Effects_kDlyEnable},
    {l5::Edt_Effects_kEqlSrc, l5::Edt_Effects_kEqlEnable},
    {l5::Edt_Effects_kSpkSrc, l5::Edt_Effects_kSpkEnable},
};

} // namespace

void CEffectConverter::copy() {
    setReportLayer("Effects");
    setSrcBuffer(l5::Effects);
    copyLayer(ELayer_Piano);
    copyLayer(ELayer_Synth);
    copyReverb();
}

// A selection outside 0 to 6 skips the section's effects without stopping the conversion,
// which has failed all the same.
void CEffectConverter::copyLayer(ELayer layer) {
    std::map<l5::EParam, SSrc> routed;
    for (const SEffect& effect : kEffects) {
        const int selection = get(effect.selection);
        const int enable = get(effect.enable);
        if (selection < 0 || selection > 6) {
            pushBackReport("Incorrect Src selected for " + allSourcesToString(effect.selection));
            setConversionResult(programConverter::EConversionResult_Failed);
            return;
        }
        if (const std::optional<ESlot> slot = routedSlot(layer, selection))
            routed[effect.selection] = {*slot, enable != 0};
    }

    const bool sharedOnly = std::all_of(routed.begin(), routed.end(), [](const auto& entry) {
        return entry.second.slot == ESlot_Both || !entry.second.enabled;
    });
    if (sharedOnly) {
        if (layer == ELayer_Piano)
            set(l6::PnoCom, l6::Edt_PnoCom_kEffectsSectionModePno_private, 1);
        else
            set(l6::SynCom, l6::Edt_SynCom_kEffectsSectionModeSyn_private, 1);
    }

    const l6::EBuffer slotA = layer == ELayer_Piano ? l6::PnoFxA : l6::SynFxA;
    const l6::EBuffer slotB = layer == ELayer_Piano ? l6::PnoFxB : l6::SynFxB;
    for (const auto& [selection, src] : routed) {
        void (CEffectConverter::*step)() = nullptr;
        switch (selection) {
        case l5::Edt_Effects_kDlySrc:
            step = &CEffectConverter::copyDelay;
            break;
        case l5::Edt_Effects_kEqlSrc:
            step = &CEffectConverter::copyEq;
            break;
        case l5::Edt_Effects_kFx1Src:
            step = &CEffectConverter::copyFx1;
            break;
        case l5::Edt_Effects_kFx2Src:
            step = &CEffectConverter::copyFx2;
            break;
        default:
            step = &CEffectConverter::copyAmpComp;
            break;
        }
        setDestBuffer(src.slot == ESlot_B ? slotB : slotA);
        (this->*step)();
        if (src.slot == ESlot_Both) {
            setDestBuffer(slotB);
            (this->*step)();
        }
    }
}

void CEffectConverter::copyDelay() {
    static constexpr SParamPair kCopied[] = {
        {l6::Edt_Effects_kDlyEnable, l5::Edt_Effects_kDlyEnable},
        {l6::Edt_Effects_kDlyRate, l5::Edt_Effects_kDlyRate},
        {l6::Edt_Effects_kDlyMix, l5::Edt_Effects_kDlyMix},
    };
    copyParams(kCopied);
    convertParam(l6::Edt_Effects_kDlyPingPong, l5::Edt_Effects_kDlyPingPong,
                 [](int pingPong) { return pingPong == 0 ? 0 : 3; });
    convertParam(l6::Edt_Effects_kDlyFeedback, l5::Edt_Effects_kDlyFeedback, [](int feedback) {
        switch (feedback) {
        case 1:
            return 30;
        case 2:
            return 64;
        case 3:
            return 108;
        default:
            return 0;
        }
    });
    set(l6::MultiCom, l6::Edt_Com_kEffectsDlyGlobal, get(l5::Edt_Effects_kDlySrc) == 6 ? 1 : 0);
}

void CEffectConverter::copyEq() {
    static constexpr SParamPair kCopied[] = {
        {l6::Edt_Effects_kEqEnable, l5::Edt_Effects_kEqlEnable},
        {l6::Edt_Effects_kEqTreble, l5::Edt_Effects_kEqlTreble},
        {l6::Edt_Effects_kEqMid, l5::Edt_Effects_kEqlMidGain},
        {l6::Edt_Effects_kEqBass, l5::Edt_Effects_kEqlBass},
        {l6::Edt_Effects_kEqMidFreq, l5::Edt_Effects_kEqlMidFreq},
    };
    copyParams(kCopied);
    set(l6::MultiCom, l6::Edt_Com_kEffectsEqGlobal, get(l5::Edt_Effects_kEqlSrc) == 6 ? 1 : 0);
}

void CEffectConverter::copyFx1() {
    // Type and amount per Lumbra 5 type 0 to 7; an amount of -1 is not written.
    static constexpr int kTypeAmount[8][2] = {{0, 64},  {0, 96},  {0, 127}, {1, 64},
                                              {1, 127}, {1, 127}, {4, -1},  {5, -1}};
    static constexpr SParamPair kCopied[] = {
        {l6::Edt_Effects_kFx1Enable, l5::Edt_Effects_kFx1Enable},
        {l6::Edt_Effects_kFx1Rate, l5::Edt_Effects_kFx1Rate},
        {l6::Edt_Effects_kFx1PedalEnable, l5::Edt_Effects_kFx1PedCtrl},
    };
    copyParams(kCopied);
    const int type = get(l5::Edt_Effects_kFx1Type);
    if (type < 0 || type > 7)
        return;
    set(l6::Edt_Effects_kFx1Type, kTypeAmount[type][0]);
    if (kTypeAmount[type][1] >= 0)
        set(l6::Edt_Effects_kFx1Amt, kTypeAmount[type][1]);
}

void CEffectConverter::copyFx2() {
    struct SFx2 {
        int type;
        int amount;
        int deepAmount;
        int mono;
    };
    static constexpr SFx2 kByType[6] = {{0, 60, 40, 1}, {1, 60, 40, 1},  {2, 60, 40, 1},
                                        {3, 64, 32, 0}, {3, 127, 96, 0}, {5, 60, 40, 1}};
    copyParam(l6::Edt_Effects_kFx2Enable, l5::Edt_Effects_kFx2Enable);
    const int deep = get(l5::Edt_Effects_kFx2Deep);
    const int type = get(l5::Edt_Effects_kFx2Type);
    if (type < 0 || type > 5)
        return;
    const SFx2& fx2 = kByType[type];
    set(l6::Edt_Effects_kFx2Type, fx2.type);
    set(l6::Edt_Effects_kFx2Amt, deep == 0 ? fx2.amount : fx2.deepAmount);
    copyParam(l6::Edt_Effects_kFx2Rate, l5::Edt_Effects_kFx2Rate);
    set(l6::Edt_Effects_kFx2Mono, fx2.mono);
}

void CEffectConverter::copyAmpComp() {
    constexpr int kCompressor = 4;
    if (get(l5::Edt_Effects_kSpkType) == kCompressor) {
        copyParam(l6::Edt_Effects_kCmpEnable, l5::Edt_Effects_kSpkEnable);
        convertParam(l6::Edt_Effects_kCmpAmt, l5::Edt_Effects_kSpkAmt,
                     [](int amount) { return static_cast<int>(std::min(amount * 1.3, 127.0)); });
        return;
    }
    convertParam(l6::Edt_Effects_kAmpType, l5::Edt_Effects_kSpkType,
                 [](int type) { return type >= 0 && type <= 3 ? 3 - type : 0; });
    copyParam(l6::Edt_Effects_kAmpEnable, l5::Edt_Effects_kSpkEnable);
    copyParam(l6::Edt_Effects_kAmpDrive, l5::Edt_Effects_kSpkAmt);
}

void CEffectConverter::copyReverb() {
    static constexpr SParamPair kCopied[] = {
        {l6::Edt_Com_kEffectsRvbEnable, l5::Edt_Effects_kRvbEnable},
        {l6::Edt_Com_kEffectsRvbColor, l5::Edt_Effects_kRvbColor},
        {l6::Edt_Com_kEffectsRvbChorale, l5::Edt_Effects_kRvbChorale},
    };
    setDestBuffer(l6::MultiCom);
    copyParams(kCopied);
    convertParam(l6::Edt_Com_kEffectsRvbType, l5::Edt_Effects_kRvbType,
                 [](int type) { return type >= 0 && type <= 4 ? type + 1 : 0; });
    for (l6::EBuffer buffer : {l6::PnoFxA, l6::PnoFxB, l6::SynFxA, l6::SynFxB}) {
        setDestBuffer(buffer);
        convertParam(l6::Edt_Effects_kRvbAmt, l5::Edt_Effects_kRvbAmt,
                     [](int amount) { return static_cast<int>(amount * 0.7); });
    }
}

} // namespace lumbra5ToLumbra6
