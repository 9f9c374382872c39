#pragma once

#include "converter/converter_base.h"
#include "converter/lumbra6_archive.h"

// What the conversions into the Lumbra 6 share: the report layers, the run of the section
// converters with the header the finished program gets, and the envelope rule that splits
// one decay-or-release value into a decay and a release.

// The release for a negative decay-or-release value d (a decay): 59 for -1 to -25,
// 2 x d + 110 for -26 to -55, 0 for -56 to -60; -1 for any other value.
int releaseFromDecay(int d);

namespace lumbra6 {

// Asks the report for the six layers of a Lumbra 6 program, so that they stand in this
// order whatever issues arise.
void addReportLayers(programConverter::SProgramReport& report);

// Gives the converted program the Lumbra 6 header, with the bank, entry and category of the
// source, and the Lumbra 6 version.
void setConvertedHeader(CArchive& dest, const CArchive& src);

// Gives the report its layers, then runs the section converters in order; when none throws,
// the destination gets its header. The result goes into the report as well.
template <typename... Converters>
programConverter::EConversionResult convertSections(CArchive& dest, CArchive& src,
                                                    programConverter::SProgramReport& report,
                                                    SConversionConfig config) {
    addReportLayers(report);
    programConverter::EConversionResult result = programConverter::EConversionResult_Converted;
    if ((runSection<Converters>(result, dest, src, report, config) && ...))
        setConvertedHeader(dest, src);
    report.m_result = result;
    return result;
}

// Writes decay and release of the current destination buffer from the decay-or-release
// value d: 0 has no release of its own (decay 127, release 59, an issue, result 1); a
// positive d is a release, by the given rule; a negative d is a decay (decay
// 127 x (d + 60) / 60, release from releaseFromDecay). A release of -1 from either side
// fails the conversion.
template <typename Converter, typename ReleaseRule>
void setEnvelope(Converter& converter, int d, const ReleaseRule& positiveRelease) {
    int decay = 127;
    int release = 59;
    if (d == 0) {
        converter.pushBackReport("Unable to map envelope release");
        converter.setConversionResult(programConverter::EConversionResult_ConvertedWithIssues);
    } else if (d > 0) {
        release = positiveRelease(d);
    } else {
        release = releaseFromDecay(d);
        decay = 127 * (d + 60) / 60;
    }
    if (release == -1) {
        converter.pushBackReport("Delay time calculation out of range");
        converter.setConversionResult(programConverter::EConversionResult_Failed);
        throw 1;
    }
    converter.set(Edt_Syn_kAmpEnvDecay, decay);
    converter.set(Edt_Syn_kAmpEnvRelease, release);
}

} // namespace lumbra6
