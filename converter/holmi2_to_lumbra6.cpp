/*
 * Brings a Holmi 2 archive up to revision 1.2 in place, then copies it buffer by buffer into a
 * Lumbra 6 archive. The upgrade comes first because the section converters read parameters in the
 * form revision 1.2 gives them. Within a converter, a source and a destination buffer are selected
 * before anything is copied, since copyParams, get and set name no buffer and work on the current
 * selection. A copyLayer call replaces the selection its caller made. Parameters with a
 * counterpart of the same name go through static pair tables; values that need a change or a fixed
 * setting are written separately afterwards.
 */
#include "converter/holmi2_to_lumbra6.h"

#include "converter/lumbra6_conversion.h"

#include <algorithm>

using programConverter::EConversionResult;

// A Lumbra 6 parameter and the Holmi 2 parameter of the same name.
#define VESK_H2L6_SAME(name)                                                                                 \
    { lumbra6::name, holmi2::name }

namespace holmi2 {

// Reads just the version from the file, so a caller can turn a program down before loading it as
// an archive.
EConversionResult checkVersion(const std::string& path, file_header::SVersion& version) {
    if (!file_header::versionFromFile(version, path))
        return programConverter::EConversionResult_Error;
    // This is the same range that upgrade accepts (format 1, revisions 0 to 2). The two tests must
    // change together, or a program accepted here would be refused later with an error.
    return version.m_format == 1 && version.m_revision < 3
               ? programConverter::EConversionResult_Converted
               : programConverter::EConversionResult_VersionNotSupported;
}

// Turns the old four-step delay into a value on the newer scale through a lookup: an old value of
// 2 becomes 12. A value outside 0 to 3 becomes 7, the same as step 1, and the bounds test also
// keeps the array index in range. The obsolete field itself is left as it was.
void S_ConvertSynVibDly(CArchive& archive, EBuffer buffer) {
    static constexpr int kDelays[] = {2, 7, 12, 20};
    const int old = archive.GetValue(buffer, Edt_Syn_kVibDly_obsolete);
    archive.SetValue(buffer, Edt_Syn_kVibDly, old >= 0 && old <= 3 ? kDelays[old] : 7);
}

// Squares the amount as a share of 127 and cuts off the fraction. An amount of 64 gives 64 / 127 =
// 0.504, squared 0.254, times 127 = 32.25, stored as 32; 0 and 127 stay as they are. The step must
// run once per program: a second pass would turn that 32 into 8.
void S_ConvertRvbAmt(CArchive& archive, EBuffer buffer) {
    const float share = static_cast<float>(archive.GetValue(buffer, Edt_Effects_kRvbAmt)) / 127.0f;
    archive.SetValue(buffer, Edt_Effects_kRvbAmt, static_cast<int>(share * share * 127.0f));
}

// Works out from the version header which steps are still due, runs them on the affected buffers
// and stamps the new version last.
bool upgrade(CArchive& archive, programConverter::SProgramReport& report) {
    const file_header::SVersion version = archive.GetVersionHeader();
    if (version.m_format != 1 || version.m_revision > 2)
        return false;
    // A parameter that cannot be read or written arrives here as a thrown int, which ends the
    // remaining steps at once.
    try {
        // Revision 0 goes through both steps, revision 1 through the reverb step alone and
        // revision 2 through neither. The steps touch different parameters, so neither depends on
        // the other's result.
        if (version.m_revision == 0)
            for (EBuffer buffer : {SynA, SynB})
                S_ConvertSynVibDly(archive, buffer);
        if (version.m_revision <= 1)
            for (EBuffer buffer : {PnoFxA, PnoFxB, SynFxA, SynFxB})
                S_ConvertRvbAmt(archive, buffer);
    } catch (int) {
        // Half upgraded: never to be taken for a converted program.
        report.m_result = std::max(report.m_result, programConverter::EConversionResult_Failed);
        // The version header still names the old revision at this point, while buffers handled
        // before the failure already hold new values. Upgrading the same archive again would
        // square those reverb amounts twice.
        return false;
    }
    // Both headers are stamped after the steps have succeeded, so the new version number vouches
    // for converted values. A program already at revision 1.2 is stamped too, with its values
    // unchanged.
    archive.GetBINHeader().m_binVersion = 102;
    archive.SetVersionHeader({1, 2});
    return true;
}

} // namespace holmi2

namespace lumbra6 {

// Changes src as well as dest, because the upgrade works in place. A refused version leaves the
// report alone, but a parameter failing during the upgrade has already raised the report's result
// to at least "failed" when the error is returned.
EConversionResult convertFromHolmi2(CArchive& dest, CArchive& src, programConverter::SProgramReport& report,
                                    SConversionConfig config) {
    if (!holmi2::upgrade(src, report))
        return programConverter::EConversionResult_Error;
    using namespace holmi2ToLumbra6;
    // The template arguments name the section converters, so a converter class for a further
    // section has to be added to this list to take part.
    return convertSections<CMultiConverter, CPianoConverter, CSynthConverter, CEffectConverter>(
        dest, src, report, config);
}

} // namespace lumbra6

namespace holmi2ToLumbra6 {

namespace h2 = holmi2;
namespace l6 = lumbra6;

// Copies the settings common to the whole program, then narrows the split position and sets two
// Lumbra 6 parameters to 1 that are not taken from the source.
void CMultiConverter::copy() {
    static constexpr SParamPair kCopied[] = {
        VESK_H2L6_SAME(Edt_Com_kSplitEnable),       VESK_H2L6_SAME(Edt_Com_kSplitWidth),
        VESK_H2L6_SAME(Edt_Com_kTransposeEnable),   VESK_H2L6_SAME(Edt_Com_kTransposeValue),
        VESK_H2L6_SAME(Edt_Com_kEffectsEqGlobal),   VESK_H2L6_SAME(Edt_Com_kEffectsDlyGlobal),
        VESK_H2L6_SAME(Edt_Com_kEffectsCmpGlobal),  VESK_H2L6_SAME(Edt_Com_kEffectsRvbPerLayer),
        VESK_H2L6_SAME(Edt_Com_kEffectsRvbEnable),  VESK_H2L6_SAME(Edt_Com_kEffectsRvbColor),
        VESK_H2L6_SAME(Edt_Com_kEffectsRvbType),    VESK_H2L6_SAME(Edt_Com_kEffectsRvbPreDelay),
        VESK_H2L6_SAME(Edt_Com_kEffectsRvbChorale),
    };
    setReportLayer("Global");
    setSrcBuffer(h2::MultiCom);
    setDestBuffer(l6::MultiCom);
    copyParams(kCopied);
    // The split position is left out of the table above because it needs a limit: 8 passes
    // unchanged, while 9 or more becomes 8 and marks the program as converted with issues.
    int split = get(h2::Edt_Com_kSplitPosition);
    if (split >= 9) {
        split = 8;
        pushBackReport("Mapping splitpoint from C7 to F6");
        setConversionResult(programConverter::EConversionResult_ConvertedWithIssues);
    }
    set(l6::Edt_Com_kSplitPosition, split);
    set(l6::Edt_Com_kFxEnable, 1);
    set(l6::Edt_Com_kFxSectionFocus_private, 1);
}

// The common buffer must be finished before the layers, as each copyLayer call selects other
// buffers and another report layer.
void CPianoConverter::copy() {
    static constexpr SParamPair kCommon[] = {
        VESK_H2L6_SAME(Edt_PnoCom_kLayerFocus_private),
        VESK_H2L6_SAME(Edt_PnoCom_kLayerEnable_private),
    };
    setReportLayer("Global");
    setSrcBuffer(h2::PnoCom);
    setDestBuffer(l6::PnoCom);
    copyParams(kCommon);
    copyLayer(l6::PnoA, h2::PnoA, "Zezud A");
    copyLayer(l6::PnoB, h2::PnoB, "Zezud B");
}

// The table holds the shared piano rows except the reserved one and kAcoustic. That parameter gets
// 1 whatever the source holds, which is also its default in the shared rows.
void CPianoConverter::copyLayer(l6::EBuffer dest, h2::EBuffer src, const std::string& layer) {
    static constexpr SParamPair kCopied[] = {
        VESK_H2L6_SAME(Edt_Pno_kLayerLevel),
        VESK_H2L6_SAME(Edt_Pno_kKbdZone),
        VESK_H2L6_SAME(Edt_Pno_kOctaveShift),
        VESK_H2L6_SAME(Edt_Pno_kSustainPedalEnable),
        VESK_H2L6_SAME(Edt_Pno_kVolumePedalEnable),
        VESK_H2L6_SAME(Edt_Pno_kBank),
        VESK_H2L6_SAME(Edt_Pno_kEntry),
        VESK_H2L6_SAME(Edt_Pno_kVariation),
        VESK_H2L6_SAME(Edt_Pno_kNameHash_Private),
        VESK_H2L6_SAME(Edt_Pno_kPedalNoise),
        VESK_H2L6_SAME(Edt_Pno_kKbdTouch),
        VESK_H2L6_SAME(Edt_Pno_kUnison),
        VESK_H2L6_SAME(Edt_Pno_kDynComp),
        VESK_H2L6_SAME(Edt_Pno_kEq),
    };
    setReportLayer(layer);
    setSrcBuffer(src);
    setDestBuffer(dest);
    copyParams(kCopied);
    set(l6::Edt_Pno_kAcoustic, 1);
}

// Follows the same order as the piano section: the common buffer first, then the two layers, which
// reselect the buffers.
void CSynthConverter::copy() {
    static constexpr SParamPair kCommon[] = {
        VESK_H2L6_SAME(Edt_SynCom_kLayerFocus_private),
        VESK_H2L6_SAME(Edt_SynCom_kLayerEnable_private),
    };
    setReportLayer("Global");
    setSrcBuffer(h2::SynCom);
    setDestBuffer(l6::SynCom);
    copyParams(kCommon);
    copyLayer(l6::SynA, h2::SynA, "Synth A");
    copyLayer(l6::SynB, h2::SynB, "Synth B");
}

// Copies the vibrato delay in both its obsolete and its current form. For a revision 0 source the
// current one was filled in by S_ConvertSynVibDly, so the upgrade has to come before this.
void CSynthConverter::copyLayer(l6::EBuffer dest, h2::EBuffer src, const std::string& layer) {
    static constexpr SParamPair kCopied[] = {
        VESK_H2L6_SAME(Edt_Syn_kLayerLevel),
        VESK_H2L6_SAME(Edt_Syn_kSmpId),
        VESK_H2L6_SAME(Edt_Syn_kSmpNameHash_Private),
        VESK_H2L6_SAME(Edt_Syn_kKbdZone),
        VESK_H2L6_SAME(Edt_Syn_kOctaveShift),
        VESK_H2L6_SAME(Edt_Syn_kSustainPedalEnable),
        VESK_H2L6_SAME(Edt_Syn_kVolumePedalEnable),
        VESK_H2L6_SAME(Edt_Syn_kVibratoButtonEnable),
        VESK_H2L6_SAME(Edt_Syn_kVibMode),
        VESK_H2L6_SAME(Edt_Syn_kVibDly_obsolete),
        VESK_H2L6_SAME(Edt_Syn_kVoiceMode),
        VESK_H2L6_SAME(Edt_Syn_kGlideRate),
        VESK_H2L6_SAME(Edt_Syn_kOscUnison),
        VESK_H2L6_SAME(Edt_Syn_kAmpEnvAtk),
        VESK_H2L6_SAME(Edt_Syn_kDynamics),
        VESK_H2L6_SAME(Edt_Syn_kVibRate),
        VESK_H2L6_SAME(Edt_Syn_kVibAmt),
        VESK_H2L6_SAME(Edt_Syn_kVibDly),
    };
    setReportLayer(layer);
    setSrcBuffer(src);
    setDestBuffer(dest);
    // The combined envelope value goes separately, with a scale from 0 to 60 onto 0 to 127 in
    // whole numbers: 30 gives 3810 / 60 = 63 and 60 gives 127.
    copyParams(kCopied);
    // A value above 60 (a damaged file) gives a release above 127, which the write refuses.
    l6::setEnvelope(*this, get(h2::Edt_Syn_kAmpEnvDcyRls), [](int d) { return 127 * d / 60; });
}

// One report layer is set for the four buffers, so their issues gather under "Effects" without
// telling which buffer they came from.
void CEffectConverter::copy() {
    setReportLayer("Effects");
    copyLayer(l6::PnoFxA, h2::PnoFxA);
    copyLayer(l6::PnoFxB, h2::PnoFxB);
    copyLayer(l6::SynFxA, h2::SynFxA);
    copyLayer(l6::SynFxB, h2::SynFxB);
}

// The table names each parameter of the shared effects rows except the reserved one, so a row
// added there needs an entry here to be carried over. The reverb amount arrives already squared
// for sources older than revision 1.2.
void CEffectConverter::copyLayer(l6::EBuffer dest, h2::EBuffer src) {
    static constexpr SParamPair kCopied[] = {
        VESK_H2L6_SAME(Edt_Effects_kFx1Enable),      VESK_H2L6_SAME(Edt_Effects_kFx1Rate),
        VESK_H2L6_SAME(Edt_Effects_kFx1Amt),         VESK_H2L6_SAME(Edt_Effects_kFx1Type),
        VESK_H2L6_SAME(Edt_Effects_kFx1PedalEnable), VESK_H2L6_SAME(Edt_Effects_kFx2Enable),
        VESK_H2L6_SAME(Edt_Effects_kFx2Rate),        VESK_H2L6_SAME(Edt_Effects_kFx2Amt),
        VESK_H2L6_SAME(Edt_Effects_kFx2Type),        VESK_H2L6_SAME(Edt_Effects_kFx2Mono),
        VESK_H2L6_SAME(Edt_Effects_kEqEnable),       VESK_H2L6_SAME(Edt_Effects_kEqTreble),
        VESK_H2L6_SAME(Edt_Effects_kEqMid),          VESK_H2L6_SAME(Edt_Effects_kEqBass),
        VESK_H2L6_SAME(Edt_Effects_kEqMidFreq),      VESK_H2L6_SAME(Edt_Effects_kDlyEnable),
        VESK_H2L6_SAME(Edt_Effects_kDlyRate),        VESK_H2L6_SAME(Edt_Effects_kDlyMix),
        VESK_H2L6_SAME(Edt_Effects_kDlyPingPong),    VESK_H2L6_SAME(Edt_Effects_kDlyFltType),
        VESK_H2L6_SAME(Edt_Effects_kDlyFeedback),    VESK_H2L6_SAME(Edt_Effects_kDlyFlam),
        VESK_H2L6_SAME(Edt_Effects_kAmpEnable),      VESK_H2L6_SAME(Edt_Effects_kAmpDrive),
        VESK_H2L6_SAME(Edt_Effects_kAmpType),        VESK_H2L6_SAME(Edt_Effects_kAmpAltTone),
        VESK_H2L6_SAME(Edt_Effects_kCmpEnable),      VESK_H2L6_SAME(Edt_Effects_kCmpAmt),
        VESK_H2L6_SAME(Edt_Effects_kRvbAmt),
    };
    setSrcBuffer(src);
    setDestBuffer(dest);
    copyParams(kCopied);
}

} // namespace holmi2ToLumbra6

#undef VESK_H2L6_SAME
