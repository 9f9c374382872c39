/*
 * Holds the plain helpers behind convertSections and setEnvelope, which supply the report layers,
 * the release for a decay and the closing header.
 */
#include "converter/lumbra6_conversion.h"

int releaseFromDecay(int d) {
    if (d >= -25 && d <= -1)
        return 59;
    // Falls by two per step: -26 gives 58 and -55 gives 0.
    if (d >= -55 && d <= -26)
        return 2 * d + 110;
    if (d >= -60 && d <= -56)
        return 0;
    // setEnvelope treats -1 as failure and throws.
    return -1;
}

namespace lumbra6 {

void addReportLayers(programConverter::SProgramReport& report) {
    for (const char* layer : {"Zezud A", "Zezud B", "Synth A", "Synth B", "Effects", "Global"})
        report.get(layer);
}

void setConvertedHeader(CArchive& dest, const CArchive& src) {
    const file_header::SBINHeader header =
        file_header::withPlaceOf(ArchiveConfig.m_defaultHeader, src.GetBINHeader());
    dest.SetBINHeader(&header);
    dest.SetVersionHeader(ArchiveConfig.m_defaultVersion);
}

} // namespace lumbra6
