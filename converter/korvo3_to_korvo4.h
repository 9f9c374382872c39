#pragma once

#include "converter/converter_base.h"
#include "converter/korvo4_archive.h"

// Korvo 3 programs, first brought up to the current Korvo 3 format in place, into Korvo 4
// programs.
namespace korvo4 {

// Upgrades the source, then runs the multi, organ, piano, synth, extern and effects
// converters in this order and gives the destination the Korvo 4 header (with the source's
// entry and category, and its bank where it is a user bank) and version. 0, 1 or 2; a source
// that cannot be upgraded gives 2 with the report untouched. A converter that throws ends
// the run with 2: the destination keeps its default header and version, so that a
// half-converted program is never taken for a converted one. The result goes into the report.
programConverter::EConversionResult convertFromKorvo3(CArchive& dest, CArchive& src,
                                                      programConverter::SProgramReport& report,
                                                      SConversionConfig config);

} // namespace korvo4
