/*
 * Turns a Korvo 3 archive into a Korvo 4 one by upgrading the source and then letting one
 * converter per section read it and fill the destination. The sections form a chain joined by &&,
 * sharing one result and one report, so a section that returns false keeps the later ones from
 * running. Header and version are written last, only after the full chain has finished, and the
 * place of the program comes from the source header as the upgrade left it.
 */
#include "converter/korvo3_to_korvo4.h"

#include "converter/Korvo4EffectsConverter.h"
#include "converter/Korvo4MultiConverter.h"
#include "converter/Korvo4OrganConverter.h"
#include "converter/Korvo4PianoConverter.h"
#include "converter/Korvo4SynthConverter.h"
#include "converter/korvo3_upgrade.h"

namespace korvo4 {

namespace {

// The banks below this hold factory programs on the Korvo 4; a converted program goes to the
// first user bank instead.
constexpr uint16_t kFirstUserBank = 7;
constexpr uint16_t kConvertedBank = 6;

void setConvertedHeader(CArchive& dest, const CArchive& src) {
    file_header::SBINHeader header =
        file_header::withPlaceOf(ArchiveConfig.m_defaultHeader, src.GetBINHeader());
    if (header.m_bank < kFirstUserBank)
        header.m_bank = kConvertedBank;
    dest.SetBINHeader(&header);
    dest.SetVersionHeader(ArchiveConfig.m_defaultVersion);
}

} // namespace

programConverter::EConversionResult convertFromKorvo3(CArchive& dest, CArchive& src,
                                                      programConverter::SProgramReport& report,
                                                      SConversionConfig config) {
    // The upgrade rewrites src itself, so a caller that still needs the program as it was loaded
    // must keep its own copy.
    if (!korvo3::upgrade(src, report, config))
        return programConverter::EConversionResult_Failed;
    for (const char* layer :
         {"Organ A", "Organ B", "Zezud A", "Zezud B", "Synth A", "Synth B", "Synth C", "Effects", "Global"})
        report.get(layer);
    programConverter::EConversionResult result = programConverter::EConversionResult_Converted;
    const bool finished = runSection<CKorvo4MultiConverter>(result, dest, src, report, config) &&
                          runSection<CKorvo4OrganConverter>(result, dest, src, report, config) &&
                          runSection<CKorvo4PianoConverter>(result, dest, src, report, config) &&
                          runSection<CKorvo4SynthConverter>(result, dest, src, report, config) &&
                          runSection<CKorvo4ExternConverter>(result, dest, src, report, config) &&
                          runSection<CKorvo4EffectsConverter>(result, dest, src, report, config);
    if (finished)
        setConvertedHeader(dest, src);
    report.m_result = result;
    return result;
}

} // namespace korvo4
