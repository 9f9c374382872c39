/*
 * Brings a format-2 or format-3 archive up to the current format-3 version in place. Revision
 * steps first patch a format-2 archive within its own layout, a converter then copies it into a
 * new format-3 archive that replaces it, and the format-3 revision steps finish the work. An
 * archive that starts as format 3 passes the first two stages with its parameters unchanged. The
 * stages go by the version read at the start, not by the one the archive carries on the way. Their
 * order matters, because the converter reads values that the format-2 steps have just written.
 */
#include "converter/korvo3_upgrade.h"

#include <algorithm>

using programConverter::EConversionResult;

// A format-3 parameter and the format-2 parameter of the same name.
#define VESK_K3_SAME(name)                                                                                   \
    { korvo3::name, korvo3format2::name }

namespace korvo3 {

namespace {

namespace f2 = korvo3format2;

// v x 127 / 23 to the nearest whole number, halves away from zero: the levels of 0 to 23
// of the early format-2 revisions on the scale of 0 to 127.
void S_ConvertLevels(CArchive& archive, int buffer, int srcParam, int destParam) {
    // Multiplying before dividing keeps the fraction that whole-number division would lose. Level
    // 5 gives 635, which is 27 times 23 with 14 left over, and ends as 28. Level 0 stays 0 and
    // level 23 becomes exactly 127.
    const int scaled = archive.GetValue(buffer, srcParam) * 127;
    int level = scaled / 23;
    // Division truncates toward zero and the remainder takes the sign of the product, so negative
    // values need a branch of their own: -5 gives -27 with -14 left over and ends as -28.
    const int remainder = scaled % 23;
    if (remainder >= 11)
        ++level;
    else if (remainder <= -11)
        --level;
    archive.SetValue(buffer, destParam, level);
}

// Compares only the tag in the default headers of the two configurations, not their parameters.
// This tells which layout the archive was built with, a fact held apart from the version in its
// version header.
bool isOfLayout(const CArchive& archive, const SArchiveConfig& layout) {
    return archive.GetArchiveConfig().m_defaultHeader.m_binTag == layout.m_defaultHeader.m_binTag;
}

// The config comes in by value, so the caller's own settings stay as they were. The constructor
// below needs the changed copy as an expression in its initializer list, where the base class
// receives it.
SConversionConfig withAnyRange(SConversionConfig config) {
    config.copyAnyRange = true;
    return config;
}

} // namespace

EConversionResult checkVersion(const std::string& path, file_header::SVersion& version) {
    if (!file_header::versionFromFile(version, path))
        return programConverter::EConversionResult_Error;
    const bool supported = (version.m_format == 2 && version.m_revision >= 1) ||
                           (version.m_format == 3 && version.m_revision <= 4);
    return supported ? programConverter::EConversionResult_Converted
                     : programConverter::EConversionResult_VersionNotSupported;
}

// Any format other than 3 gets the format-2 layout, so the format number has to be checked before
// the call, as upgrade does.
SArchiveConfig getArchiveConfig(const file_header::SVersion& version) {
    return version.m_format == 3 ? ArchiveConfig : f2::ArchiveConfig;
}

// Returns false for a format other than 2 or 3, for a layout that does not match the version, and
// when a step throws an int. The first two cases leave archive and report alone, but a throw can
// leave the archive with some steps already applied, so it should not be used as a program after
// that. The revision is not tested here; checkVersion does that.
bool upgrade(CArchive& archive, programConverter::SProgramReport& report, SConversionConfig config) {
    // A copy is needed, not a reference into the archive: format2ToFormat3 replaces the archive
    // together with its version header, and format3UpgradeRev must still see that the program
    // began as format 2.
    const file_header::SVersion version = archive.GetVersionHeader();
    // The steps read the parameters by the numbers of the format's own layout.
    if (version.m_format != 2 && version.m_format != 3)
        return false;
    // A version header saying format 2 on an archive built with the format-3 layout would make the
    // steps address the wrong parameters, so the two have to agree before anything is written.
    if (!isOfLayout(archive, getArchiveConfig(version)))
        return false;
    try {
        // The calls are made for both formats, and each function decides from version what it has
        // to do. A 2.1 archive is changed by all three, a 3.2 archive only by the last.
        format2UpgradeRev(archive, version);
        format2ToFormat3(archive, version, report, config);
        format3UpgradeRev(archive, version);
    } catch (int) {
        // Only a thrown int ends up here; other exception types pass on to the caller. Taking the
        // larger enum value means that a result already in the report is not replaced by a smaller
        // one.
        report.m_result = std::max(report.m_result, programConverter::EConversionResult_Failed);
        return false;
    }
    // The fields come from the current default header, except for the program's place, which is
    // taken from the header the archive holds now. It must therefore be read before the new header
    // is set.
    const file_header::SBINHeader header =
        file_header::withPlaceOf(ArchiveConfig.m_defaultHeader, archive.GetBINHeader());
    archive.SetBINHeader(&header);
    // Reached only when no step has thrown, so a partly upgraded archive is not stamped with the
    // current version here.
    archive.SetVersionHeader(ArchiveConfig.m_defaultVersion);
    return true;
}

// The steps add up: they run from the oldest revision to the newest, and an archive enters at its
// own revision and takes the rest. Revision 0 gets all three, revision 2 only the last, and
// revision 3 or later none. The archive stays in the format-2 layout throughout, so the f2 numbers
// are the right ones here.
void format2UpgradeRev(CArchive& archive, const file_header::SVersion& version) {
    if (version.m_format != 2)
        return;
    if (version.m_revision == 0) {
        // The loop counts through the parameter numbers, so it relies on the eight names being
        // numbered without a gap from the first to the last.
        for (int name = f2::Param_Syn_kName1_Private; name <= f2::Param_Syn_kName8_Private; ++name)
            for (f2::EBuffer buffer : {f2::SynthCommonA, f2::SynthCommonB})
                archive.SetValue(buffer, name, 0);
        const int clock = archive.GetValue(f2::MultiCommon, f2::Param_Com_kMasterClockRate);
        // The rate moves up by 30, so 100 becomes 130, with the single exception of 120, which is
        // kept.
        if (clock != 120)
            archive.SetValue(f2::MultiCommon, f2::Param_Com_kMasterClockRate, clock + 30);
    }
    if (version.m_revision <= 1) {
        // A rate of 0 becomes 54 only where the arpeggiator clock is off in the same buffer. A 0
        // with the clock on, and any other rate, stays as it is.
        for (f2::EBuffer buffer : {f2::SynthA, f2::SynthB})
            if (archive.GetValue(buffer, f2::Param_Syn_kArpRateClkDiv) == 0 &&
                archive.GetValue(buffer, f2::Param_Syn_kArpClkEnable) == 0)
                archive.SetValue(buffer, f2::Param_Syn_kArpRateClkDiv, 54);
    }
    if (version.m_revision <= 2) {
        // Ties a buffer to the parameter its old level is read from and the one the scaled level
        // is written to.
        struct SLevel {
            f2::EBuffer buffer;
            f2::EParam old;
            f2::EParam level;
        };
        // The synth levels are in the SynthCommon buffers, not in SynthA and SynthB, which the
        // arpeggiator step above works on.
        static constexpr SLevel kLevels[] = {
            {f2::OrganA, f2::Param_Org_kLevel_EOL, f2::Param_Org_kLevel},
            {f2::OrganB, f2::Param_Org_kLevel_EOL, f2::Param_Org_kLevel},
            {f2::PianoA, f2::Param_Pno_kLevel_EOL, f2::Param_Pno_kLevel},
            {f2::PianoB, f2::Param_Pno_kLevel_EOL, f2::Param_Pno_kLevel},
            {f2::SynthCommonA, f2::Param_Syn_kLevel_EOL, f2::Param_Syn_kLevel},
            {f2::SynthCommonB, f2::Param_Syn_kLevel_EOL, f2::Param_Syn_kLevel},
        };
        // The current level is overwritten whatever it held, since up to revision 2 the _EOL
        // parameter is the one that counts. Running this on a later revision would replace its
        // level with the old parameter's value.
        for (const SLevel& level : kLevels)
            S_ConvertLevels(archive, level.buffer, level.old, level.level);
        // The routing moves to its new parameter without scaling. copyMixer reads only the new
        // one, so without this step the old routing would be lost in the change to format 3.
        for (f2::EBuffer buffer : {f2::MixerA, f2::MixerB})
            archive.SetValue(buffer, f2::Param_Com_kAudioRouteProg,
                             archive.GetValue(buffer, f2::Param_Com_kAudioRouteProg_EOL));
    }
}

// The caller's archive is replaced only by the move at the end. If the copy throws, the archive is
// still in the format-2 layout, with the changes of format2UpgradeRev in it.
void format2ToFormat3(CArchive& archive, const file_header::SVersion& version,
                      programConverter::SProgramReport& report, SConversionConfig config) {
    // Done ahead of the format test, so the report is asked for the same eight layers in the same
    // order whether or not a conversion follows.
    for (const char* layer :
         {"Organ A", "Organ B", "Zezud A", "Zezud B", "Synth A", "Synth B", "Effects", "Global"})
        report.get(layer);
    if (version.m_format > 2)
        return;
    // Built with the format-3 layout, so a parameter that none of the converter's lists names
    // keeps the value this new archive starts with.
    CArchive converted(ArchiveConfig);
    CKorvo3FormatConverter converter(converted, archive, report, config);
    converter.copy();
    report.m_result = converter.getConversionResult();
    // This writes into the old archive's own header, which is then handed to the new one. The
    // program's place thus survives the replacement, and upgrade can read it from there
    // afterwards.
    archive.GetBINHeader().m_binVersion = 300;
    converted.SetBINHeader(&archive.GetBINHeader());
    // An interim version: upgrade sets the current one at the end, and format3UpgradeRev goes by
    // the version passed to it, not by this one.
    converted.SetVersionHeader({3, 0});
    // The converter was built on both of these archives, so nothing may be copied through it after
    // this line.
    archive = std::move(converted);
}

// A program that came from format 2 takes every step whatever its revision, because the two
// formats count revisions separately. Judged by its revision alone, a 2.3 program would pass for
// 3.3 and miss the first two steps. A 3.4 archive takes none of them.
void format3UpgradeRev(CArchive& archive, const file_header::SVersion& version) {
    const bool format2 = version.m_format < 3;
    if (format2 || version.m_revision <= 1) {
        // Only 0 is replaced. Any other style stays, including one that copyMultiCommon has
        // brought over from format 2.
        if (archive.GetValue(MultiCommon, Param_Com_kDualKbdStyle) == 0)
            archive.SetValue(MultiCommon, Param_Com_kDualKbdStyle, 1);
    }
    // Set without looking at the old value. The parameter is addressed in the MultiCommon buffer
    // despite its Syn name, and copyMultiCommon does not carry it, so a converted program gets its
    // value here.
    if (format2 || version.m_revision <= 2)
        archive.SetValue(MultiCommon, Param_Syn_kPitchStickRange, 1);
    // copyExtern has no entry for this switch, so for a converted program this step decides it, in
    // both extern buffers.
    if (format2 || version.m_revision <= 3)
        for (EBuffer buffer : {ExternA, ExternB})
            archive.SetValue(buffer, Param_Ext_kVolPedalEnable, 1);
}

// ---------------------------------------------------------------- the format converter

CKorvo3FormatConverter::CKorvo3FormatConverter(CArchive& dest, CArchive& src,
                                               programConverter::SProgramReport& report,
                                               SConversionConfig config)
    : CConverterBaseStrict(dest, src, report, withAnyRange(config)) {}

// Each step carries the parameters its list names into those of the same name, and then the
// settings both formats keep that no list names (mixer routing, dual keyboard, preset focus,
// level modulation), which the upgrade would otherwise reset to their defaults.
void CKorvo3FormatConverter::copy() {
    // Each call sets the report layer and both buffers for itself, so none depends on what the one
    // before left set.
    copyMultiCommon();
    copyPiano(PianoA, f2::PianoA, "Zezud A");
    copyPiano(PianoB, f2::PianoB, "Zezud B");
    copyOrgan(OrganA, f2::OrganA, "Organ A");
    // The presets have buffers of their own but no report layer, so they are reported under the
    // organ they belong to.
    copyPreset(PresetIA, f2::PresetIA, "Organ A");
    copyPreset(PresetIIA, f2::PresetIIA, "Organ A");
    copyOrgan(OrganB, f2::OrganB, "Organ B");
    copyPreset(PresetIB, f2::PresetIB, "Organ B");
    copyPreset(PresetIIB, f2::PresetIIB, "Organ B");
    copySynth(SynthA, SynthCommonA, f2::SynthA, f2::SynthCommonA, "Synth A");
    copySynth(SynthB, SynthCommonB, f2::SynthB, f2::SynthCommonB, "Synth B");
    // The report has no extern layer either; the two extern buffers are reported under the synth
    // of the same letter.
    copyExtern(ExternA, f2::ExternA, "Synth A");
    copyExtern(ExternB, f2::ExternB, "Synth B");
    copyEffects(EffectsA, f2::EffectsA);
    copyEffects(EffectsB, f2::EffectsB);
    copyMixer(MixerA, f2::MixerA);
    copyMixer(MixerB, f2::MixerB);
}

void CKorvo3FormatConverter::copyMultiCommon() {
    static constexpr SParamPair kCopied[] = {
        VESK_K3_SAME(Param_Com_kSlotFocus),
        VESK_K3_SAME(Param_Com_kSlotEnable),
        VESK_K3_SAME(Param_Spl_kEnable),
        VESK_K3_SAME(Param_Spl_kLowEnable),
        VESK_K3_SAME(Param_Spl_kMidEnable),
        VESK_K3_SAME(Param_Spl_kHighEnable),
        VESK_K3_SAME(Param_Spl_kLowPos),
        VESK_K3_SAME(Param_Spl_kMidPos),
        VESK_K3_SAME(Param_Spl_kHighPos),
        VESK_K3_SAME(Param_Spl_kLowWidth),
        VESK_K3_SAME(Param_Spl_kMidWidth),
        VESK_K3_SAME(Param_Spl_kHighWidth),
        VESK_K3_SAME(Param_Pno_kLayerDetune),
        VESK_K3_SAME(Param_Com_kOrgPStickEnable),
        VESK_K3_SAME(Param_Com_kOrgVibratoType),
        VESK_K3_SAME(Param_Effects_kLeslieSpeed),
        VESK_K3_SAME(Param_Effects_kLeslieSpeed_Whl),
        VESK_K3_SAME(Param_Effects_kLeslieSpeed_AT),
        VESK_K3_SAME(Param_Effects_kLeslieSpeed_Pdl),
        VESK_K3_SAME(Param_Com_kLeslieRotorAngle),
        VESK_K3_SAME(Param_Com_kLeslieHornAngle),
        VESK_K3_SAME(Param_Com_kTransposeEnable),
        VESK_K3_SAME(Param_Com_kTransposeValue),
        VESK_K3_SAME(Param_Com_kMasterClockRate),
        VESK_K3_SAME(Param_Effects_kLeslieDrv),
    };
    // The dual keyboard switch has a different name in each format, so its pair is written out,
    // because the macro can only join equal names.
    static constexpr SParamPair kKept[] = {
        {Param_Com_kDualKbdEnable, f2::Param_Com_kDualKbd},
        VESK_K3_SAME(Param_Com_kDualKbdStyle),
    };
    // A pair holds just two parameter numbers and says nothing about buffers. The layer and the
    // two buffers are state of the converter, so they must be set before copyParams runs.
    setReportLayer("Global");
    setSrcBuffer(f2::MultiCommon);
    setDestBuffer(MultiCommon);
    copyParams(kCopied);
    copyParams(kKept);
}

// Serves both pianos with the same lists. kLevel needs no scaling here, because format2UpgradeRev
// has already put the levels of the early revisions on the 0 to 127 scale.
void CKorvo3FormatConverter::copyPiano(EBuffer dest, f2::EBuffer src, const std::string& layer) {
    static constexpr SParamPair kCopied[] = {
        VESK_K3_SAME(Param_Pno_kEnable),
        VESK_K3_SAME(Param_Pno_kKbZone),
        VESK_K3_SAME(Param_Pno_kLevel),
        VESK_K3_SAME(Param_Pno_kOctaveShift),
        VESK_K3_SAME(Param_Pno_kPitchStickEnable),
        VESK_K3_SAME(Param_Pno_kSustainEnable),
        VESK_K3_SAME(Param_Pno_kBank),
        VESK_K3_SAME(Param_Pno_kEntry),
        VESK_K3_SAME(Param_Pno_kVariation),
        VESK_K3_SAME(Param_Pno_kNameHash_Private),
        VESK_K3_SAME(Param_Pno_kAcoustic),
        VESK_K3_SAME(Param_Pno_kPedalNoise),
        VESK_K3_SAME(Param_Pno_kKbdTouch),
        VESK_K3_SAME(Param_Pno_kEq),
    };
    static constexpr SParamPair kKept[] = {
        VESK_K3_SAME(Param_Pno_kLevel_Whl),
        VESK_K3_SAME(Param_Pno_kLevel_AT),
        VESK_K3_SAME(Param_Pno_kLevel_Pdl),
    };
    setReportLayer(layer);
    setSrcBuffer(src);
    setDestBuffer(dest);
    copyParams(kCopied);
    copyParams(kKept);
}

void CKorvo3FormatConverter::copyOrgan(EBuffer dest, f2::EBuffer src, const std::string& layer) {
    static constexpr SParamPair kCopied[] = {
        VESK_K3_SAME(Param_Org_kEnable),        VESK_K3_SAME(Param_Org_kKbZone),
        VESK_K3_SAME(Param_Org_kLevel),         VESK_K3_SAME(Param_Org_kOctaveShift),
        VESK_K3_SAME(Param_Org_kSustainEnable), VESK_K3_SAME(Param_Org_kModel),
    };
    // kPresetFocus belongs with the two presets that copyPreset carries: without it their settings
    // would arrive, but the focus between them would fall back to its default.
    static constexpr SParamPair kKept[] = {
        VESK_K3_SAME(Param_Org_kLevel_Whl),
        VESK_K3_SAME(Param_Org_kLevel_AT),
        VESK_K3_SAME(Param_Org_kLevel_Pdl),
        VESK_K3_SAME(Param_Org_kPresetFocus),
    };
    setReportLayer(layer);
    setSrcBuffer(src);
    setDestBuffer(dest);
    copyParams(kCopied);
    copyParams(kKept);
}

// Runs four times, for two presets on each of the two organs. Each kDb setting is listed together
// with its _Whl, _AT and _Pdl parameters, since an entry left out would stay at its default
// without any sign of it.
void CKorvo3FormatConverter::copyPreset(EBuffer dest, f2::EBuffer src, const std::string& layer) {
    static constexpr SParamPair kCopied[] = {
        VESK_K3_SAME(Param_Preset_kDb1),
        VESK_K3_SAME(Param_Preset_kDb1_Whl),
        VESK_K3_SAME(Param_Preset_kDb1_AT),
        VESK_K3_SAME(Param_Preset_kDb1_Pdl),
        VESK_K3_SAME(Param_Preset_kDb2),
        VESK_K3_SAME(Param_Preset_kDb2_Whl),
        VESK_K3_SAME(Param_Preset_kDb2_AT),
        VESK_K3_SAME(Param_Preset_kDb2_Pdl),
        VESK_K3_SAME(Param_Preset_kDb3),
        VESK_K3_SAME(Param_Preset_kDb3_Whl),
        VESK_K3_SAME(Param_Preset_kDb3_AT),
        VESK_K3_SAME(Param_Preset_kDb3_Pdl),
        VESK_K3_SAME(Param_Preset_kDb4),
        VESK_K3_SAME(Param_Preset_kDb4_Whl),
        VESK_K3_SAME(Param_Preset_kDb4_AT),
        VESK_K3_SAME(Param_Preset_kDb4_Pdl),
        VESK_K3_SAME(Param_Preset_kDb5),
        VESK_K3_SAME(Param_Preset_kDb5_Whl),
        VESK_K3_SAME(Param_Preset_kDb5_AT),
        VESK_K3_SAME(Param_Preset_kDb5_Pdl),
        VESK_K3_SAME(Param_Preset_kDb6),
        VESK_K3_SAME(Param_Preset_kDb6_Whl),
        VESK_K3_SAME(Param_Preset_kDb6_AT),
        VESK_K3_SAME(Param_Preset_kDb6_Pdl),
        VESK_K3_SAME(Param_Preset_kDb7),
        VESK_K3_SAME(Param_Preset_kDb7_Whl),
        VESK_K3_SAME(Param_Preset_kDb7_AT),
        VESK_K3_SAME(Param_Preset_kDb7_Pdl),
        VESK_K3_SAME(Param_Preset_kDb8),
        VESK_K3_SAME(Param_Preset_kDb8_Whl),
        VESK_K3_SAME(Param_Preset_kDb8_AT),
        VESK_K3_SAME(Param_Preset_kDb8_Pdl),
        VESK_K3_SAME(Param_Preset_kDb9),
        VESK_K3_SAME(Param_Preset_kDb9_Whl),
        VESK_K3_SAME(Param_Preset_kDb9_AT),
        VESK_K3_SAME(Param_Preset_kDb9_Pdl),
        VESK_K3_SAME(Param_Preset_kVibratoEnable),
        VESK_K3_SAME(Param_Preset_kB3PercEnable),
        VESK_K3_SAME(Param_Preset_kB3PercHarmonic),
        VESK_K3_SAME(Param_Preset_kB3PercSpeed),
        VESK_K3_SAME(Param_Preset_kB3PercLevel),
    };
    setReportLayer(layer);
    setSrcBuffer(src);
    setDestBuffer(dest);
    copyParams(kCopied);
}

// A synth is spread over two buffers in both formats, so this method works in two rounds under a
// single report layer.
void CKorvo3FormatConverter::copySynth(EBuffer destSynth, EBuffer destCommon, f2::EBuffer srcSynth,
                                       f2::EBuffer srcCommon, const std::string& layer) {
    // kArpRateClkDiv is read as format2UpgradeRev left it, so a 54 put in there for an early
    // revision is what arrives here.
    static constexpr SParamPair kSynth[] = {
        VESK_K3_SAME(Param_Syn_kKbdHold),
        VESK_K3_SAME(Param_Syn_kArpRun),
        VESK_K3_SAME(Param_Syn_kArpKbdSync),
        VESK_K3_SAME(Param_Syn_kArpRange),
        VESK_K3_SAME(Param_Syn_kArpPattern),
        VESK_K3_SAME(Param_Syn_kArpClkEnable),
        VESK_K3_SAME(Param_Syn_kArpRateClkDiv),
        VESK_K3_SAME(Param_Syn_kArpRateClkDiv_Whl),
        VESK_K3_SAME(Param_Syn_kArpRateClkDiv_AT),
        VESK_K3_SAME(Param_Syn_kArpRateClkDiv_Pdl),
        VESK_K3_SAME(Param_Syn_kVoiceMode),
        VESK_K3_SAME(Param_Syn_kGlideRate),
        VESK_K3_SAME(Param_Syn_kUnison),
        VESK_K3_SAME(Param_Syn_kVibratoMode),
        VESK_K3_SAME(Param_Syn_kLFOWave),
        VESK_K3_SAME(Param_Syn_kLFOClkEnable),
        VESK_K3_SAME(Param_Syn_kLFORateClkDiv),
        VESK_K3_SAME(Param_Syn_kLFORateClkDiv_Whl),
        VESK_K3_SAME(Param_Syn_kLFORateClkDiv_AT),
        VESK_K3_SAME(Param_Syn_kLFORateClkDiv_Pdl),
        VESK_K3_SAME(Param_Syn_kModEnvAtc),
        VESK_K3_SAME(Param_Syn_kModEnvDcy),
        VESK_K3_SAME(Param_Syn_kModEnvRls),
        VESK_K3_SAME(Param_Syn_kModEnvVel),
        VESK_K3_SAME(Edt_Syn_kOscBank),
        VESK_K3_SAME(Edt_Syn_kOscWave),
        VESK_K3_SAME(Edt_Syn_kOscConf),
        VESK_K3_SAME(Edt_Syn_kDualOscDetune),
        VESK_K3_SAME(Edt_Syn_kOscCtrl),
        VESK_K3_SAME(Edt_Syn_kOscCtrl_Whl),
        VESK_K3_SAME(Edt_Syn_kOscCtrl_AT),
        VESK_K3_SAME(Edt_Syn_kOscCtrl_Pdl),
        VESK_K3_SAME(Param_Syn_kOscMod),
        VESK_K3_SAME(Param_Syn_kOscMod_Whl),
        VESK_K3_SAME(Param_Syn_kOscMod_AT),
        VESK_K3_SAME(Param_Syn_kOscMod_Pdl),
        VESK_K3_SAME(Param_Syn_kFltType),
        VESK_K3_SAME(Param_Syn_kFltFreq),
        VESK_K3_SAME(Param_Syn_kFltFreq_Whl),
        VESK_K3_SAME(Param_Syn_kFltFreq_AT),
        VESK_K3_SAME(Param_Syn_kFltFreq_Pdl),
        VESK_K3_SAME(Param_Syn_kFltRes),
        VESK_K3_SAME(Param_Syn_kFltRes_Whl),
        VESK_K3_SAME(Param_Syn_kFltRes_AT),
        VESK_K3_SAME(Param_Syn_kFltRes_Pdl),
        VESK_K3_SAME(Param_Syn_kFltLFOAmt),
        VESK_K3_SAME(Param_Syn_kFltLFOAmt_Whl),
        VESK_K3_SAME(Param_Syn_kFltLFOAmt_AT),
        VESK_K3_SAME(Param_Syn_kFltLFOAmt_Pdl),
        VESK_K3_SAME(Param_Syn_kFltMod),
        VESK_K3_SAME(Param_Syn_kFltKbdTrk),
        VESK_K3_SAME(Param_Syn_kFltDrive),
        VESK_K3_SAME(Param_Syn_kAmpEnvAtc),
        VESK_K3_SAME(Param_Syn_kAmpEnvDcy),
        VESK_K3_SAME(Param_Syn_kAmpEnvRls),
        VESK_K3_SAME(Param_Syn_kAmpEnvVel),
        VESK_K3_SAME(Param_Syn_kSmpNameHash_Private),
        VESK_K3_SAME(Edt_Syn_kSmpFastAtk),
    };
    static constexpr SParamPair kCommon[] = {
        VESK_K3_SAME(Param_Syn_kEnable),
        VESK_K3_SAME(Param_Syn_kKbZone),
        VESK_K3_SAME(Param_Syn_kLevel),
        VESK_K3_SAME(Param_Syn_kOctaveShift),
        VESK_K3_SAME(Param_Syn_kPitchStickEnable),
        VESK_K3_SAME(Param_Syn_kSustainEnable),
        VESK_K3_SAME(Param_Syn_kPresetPos),
        VESK_K3_SAME(Param_Syn_kName1_Private),
        VESK_K3_SAME(Param_Syn_kName2_Private),
        VESK_K3_SAME(Param_Syn_kName3_Private),
        VESK_K3_SAME(Param_Syn_kName4_Private),
        VESK_K3_SAME(Param_Syn_kName5_Private),
        VESK_K3_SAME(Param_Syn_kName6_Private),
        VESK_K3_SAME(Param_Syn_kName7_Private),
        VESK_K3_SAME(Param_Syn_kName8_Private),
    };
    static constexpr SParamPair kKept[] = {
        VESK_K3_SAME(Param_Syn_kLevel_Whl),
        VESK_K3_SAME(Param_Syn_kLevel_AT),
        VESK_K3_SAME(Param_Syn_kLevel_Pdl),
    };
    setReportLayer(layer);
    setSrcBuffer(srcSynth);
    setDestBuffer(destSynth);
    copyParams(kSynth);
    // Source and destination have to change together before the second round. With the first pair
    // still set, the numbers in kCommon and kKept would be looked up in the wrong buffers.
    setSrcBuffer(srcCommon);
    setDestBuffer(destCommon);
    copyParams(kCommon);
    copyParams(kKept);
}

void CKorvo3FormatConverter::copyExtern(EBuffer dest, f2::EBuffer src, const std::string& layer) {
    // Parameters that only format 3 fills, such as kVolPedalEnable, cannot be paired here;
    // format3UpgradeRev sets that one after the copy.
    static constexpr SParamPair kCopied[] = {
        VESK_K3_SAME(Param_Ext_kEnable),           VESK_K3_SAME(Param_Ext_kKbZone),
        VESK_K3_SAME(Param_Ext_kOctaveShift),      VESK_K3_SAME(Param_Ext_kVelCurve),
        VESK_K3_SAME(Param_Ext_kMIDICh),           VESK_K3_SAME(Param_Ext_kPitchStickEnable),
        VESK_K3_SAME(Param_Ext_kSustainEnable),    VESK_K3_SAME(Param_Ext_kModWheelEnable),
        VESK_K3_SAME(Param_Ext_kAftertouchEnable), VESK_K3_SAME(Param_Ext_kCtrlPedalEnable),
        VESK_K3_SAME(Param_Ext_kSwellPedalEnable), VESK_K3_SAME(Param_Ext_kParamSelect),
        VESK_K3_SAME(Param_Ext_kCCNumber),         VESK_K3_SAME(Param_Ext_kCCValue),
        VESK_K3_SAME(Param_Ext_kCCValue_Whl),      VESK_K3_SAME(Param_Ext_kCCValue_AT),
        VESK_K3_SAME(Param_Ext_kCCValue_Pdl),      VESK_K3_SAME(Param_Ext_kSendOnLoadCC),
        VESK_K3_SAME(Param_Ext_kBCValue_LSB),      VESK_K3_SAME(Param_Ext_kBCValue_MSB),
        VESK_K3_SAME(Param_Ext_kPCValue),          VESK_K3_SAME(Param_Ext_kPCValue_Whl),
        VESK_K3_SAME(Param_Ext_kPCValue_AT),       VESK_K3_SAME(Param_Ext_kPCValue_Pdl),
        VESK_K3_SAME(Param_Ext_kSendOnLoadPC),     VESK_K3_SAME(Param_Ext_kVolValue),
        VESK_K3_SAME(Param_Ext_kVolValue_Whl),     VESK_K3_SAME(Param_Ext_kVolValue_AT),
        VESK_K3_SAME(Param_Ext_kVolValue_Pdl),     VESK_K3_SAME(Param_Ext_kSendOnLoadVol),
    };
    setReportLayer(layer);
    setSrcBuffer(src);
    setDestBuffer(dest);
    copyParams(kCopied);
}

// The format-2 delay rate of 0 to 127 becomes one of 0 to 16383; its negative modulation
// amounts become 0.
void CKorvo3FormatConverter::copyEffects(EBuffer dest, f2::EBuffer src) {
    // kDlyRateClkDiv and its amounts are left out of this list because their scale differs. Copied
    // unchanged, a full rate of 127 would be less than a hundredth of 16383.
    static constexpr SParamPair kCopied[] = {
        VESK_K3_SAME(Param_Effects_kLeslieEnable),     VESK_K3_SAME(Param_Effects_kLeslieSrc),
        VESK_K3_SAME(Param_Effects_kFx1Enable),        VESK_K3_SAME(Param_Effects_kFx1Src),
        VESK_K3_SAME(Param_Effects_kFx1Type),          VESK_K3_SAME(Param_Effects_kFx1ClkEnable),
        VESK_K3_SAME(Param_Effects_kFx1RateClkDiv),    VESK_K3_SAME(Param_Effects_kFx1RateClkDiv_Whl),
        VESK_K3_SAME(Param_Effects_kFx1RateClkDiv_AT), VESK_K3_SAME(Param_Effects_kFx1RateClkDiv_Pdl),
        VESK_K3_SAME(Param_Effects_kFx1Amt),           VESK_K3_SAME(Param_Effects_kFx1Amt_Whl),
        VESK_K3_SAME(Param_Effects_kFx1Amt_AT),        VESK_K3_SAME(Param_Effects_kFx1Amt_Pdl),
        VESK_K3_SAME(Param_Effects_kFx2Enable),        VESK_K3_SAME(Param_Effects_kFx2Src),
        VESK_K3_SAME(Param_Effects_kFx2Type),          VESK_K3_SAME(Param_Effects_kFx2Rate),
        VESK_K3_SAME(Param_Effects_kFx2Amt),           VESK_K3_SAME(Param_Effects_kFx2Amt_Whl),
        VESK_K3_SAME(Param_Effects_kFx2Amt_AT),        VESK_K3_SAME(Param_Effects_kFx2Amt_Pdl),
        VESK_K3_SAME(Param_Effects_kDlyEnable),        VESK_K3_SAME(Param_Effects_kDlySrc),
        VESK_K3_SAME(Param_Effects_kDlyClkEnable),     VESK_K3_SAME(Param_Effects_kDlyMix),
        VESK_K3_SAME(Param_Effects_kDlyMix_Whl),       VESK_K3_SAME(Param_Effects_kDlyMix_AT),
        VESK_K3_SAME(Param_Effects_kDlyMix_Pdl),       VESK_K3_SAME(Param_Effects_kDlyPingPong),
        VESK_K3_SAME(Param_Effects_kDlyFltType),       VESK_K3_SAME(Param_Effects_kDlyFeedback),
        VESK_K3_SAME(Param_Effects_kDlyFeedback_Whl),  VESK_K3_SAME(Param_Effects_kDlyFeedback_AT),
        VESK_K3_SAME(Param_Effects_kDlyFeedback_Pdl),  VESK_K3_SAME(Param_Effects_kDlyMode),
        VESK_K3_SAME(Param_Effects_kAmpEnable),        VESK_K3_SAME(Param_Effects_kAmpSrc),
        VESK_K3_SAME(Param_Effects_kAmpType),          VESK_K3_SAME(Param_Effects_kAmpTreble),
        VESK_K3_SAME(Param_Effects_kAmpMid),           VESK_K3_SAME(Param_Effects_kAmpBass),
        VESK_K3_SAME(Param_Effects_kAmpMidFreq),       VESK_K3_SAME(Param_Effects_kAmpMidFreq_Whl),
        VESK_K3_SAME(Param_Effects_kAmpMidFreq_AT),    VESK_K3_SAME(Param_Effects_kAmpMidFreq_Pdl),
        VESK_K3_SAME(Param_Effects_kAmpDrive),         VESK_K3_SAME(Param_Effects_kAmpDrive_Whl),
        VESK_K3_SAME(Param_Effects_kAmpDrive_AT),      VESK_K3_SAME(Param_Effects_kAmpDrive_Pdl),
        VESK_K3_SAME(Param_Effects_kRvbEnable),        VESK_K3_SAME(Param_Effects_kRvbType),
        VESK_K3_SAME(Param_Effects_kRvbBright),        VESK_K3_SAME(Param_Effects_kRvbAmt),
        VESK_K3_SAME(Param_Effects_kRvbAmt_Whl),       VESK_K3_SAME(Param_Effects_kRvbAmt_AT),
        VESK_K3_SAME(Param_Effects_kRvbAmt_Pdl),       VESK_K3_SAME(Param_Effects_kCmpEnable),
        VESK_K3_SAME(Param_Effects_kCmpAmt),           VESK_K3_SAME(Param_Effects_kCmpResponse),
    };
    setReportLayer("Effects");
    setSrcBuffer(src);
    setDestBuffer(dest);
    copyParams(kCopied);
    // The rate and its three amounts, consecutive in both enumerations.
    convertParam(
        Param_Effects_kDlyRateClkDiv, f2::Param_Effects_kDlyRateClkDiv,
        [](int rate) {
            // Values outside 0 to 127 are held at the ends, as scaling would carry them out of the
            // new range: -20 would give -2580 and 200 would give 25800.
            if (rate < 0)
                return 0;
            // The factor fits without rounding, since 127 x 129 is exactly 16383. A rate of 1
            // becomes 129 and one of 64 becomes 8256.
            return rate > 127 ? 16383 : rate * 129;
        },
        4);
}

// For revisions up to 2, kAudioRouteProg holds what format2UpgradeRev moved there from the older
// parameter, so these values are right only after that step. Both mixers share the Global report
// layer with copyMultiCommon.
void CKorvo3FormatConverter::copyMixer(EBuffer dest, f2::EBuffer src) {
    static constexpr SParamPair kKept[] = {
        VESK_K3_SAME(Param_Com_kAudioRouteProg),
        VESK_K3_SAME(Param_Com_kAudioRouteProgSub),
        VESK_K3_SAME(Param_Com_kAudioRouteProgSubDest),
    };
    setReportLayer("Global");
    setSrcBuffer(src);
    setDestBuffer(dest);
    copyParams(kKept);
}

} // namespace korvo3

#undef VESK_K3_SAME
