#pragma once

#include "converter/converter_base.h"
#include "lib/usb/DeviceCap.h"

#include <string>

// One program file on the computer converted into a program file for another model, or
// brought up to the current format of its own model. The pair of file extensions chooses the
// conversion: "vk3f" into "vk4p" or "vk3f", "vh2p" into "vl6p" or "vh2p", "vl5p" into "vl6p"
// (case matters).
namespace programConverter {

// The caller's options for one conversion.
struct SConfig {
    // Look synth sample references up in the sound library while converting.
    bool lookUpSamples = false;
};

// Converts the program at srcPath into destPath. 0 when the destination was written (a
// conversion with issues leaves 1 in the report); 3 for a version the conversion does not
// support, 4 for a damaged source, 5 for an unknown extension pair (the report's result then
// 5 too), a source that cannot be read, a failed conversion (2 in the report) or a
// destination that cannot be written. Only a conversion that succeeded writes the destination.
EConversionResult convertProgram(std::string destPath, std::string srcPath, SProgramReport& report,
                                 SConfig config);

// Runs the conversion of the source model (or its upgrade only) on two loaded archives: 0 when
// the pair's result is 0 or 1, 5 otherwise. After an upgrade the destination becomes a copy of
// the upgraded source, whether the upgrade succeeded or not.
EConversionResult convertArchive(Dufa::EInstrumentId srcModel, bool upgradeOnly, CArchive& dest,
                                 CArchive& src, SProgramReport& report, SConversionConfig config);
// The same without a report of the caller's and with both options clear.
EConversionResult convertArchive(Dufa::EInstrumentId srcModel, CArchive& dest, CArchive& src);

// The text after the last "." anywhere in the path; empty without a ".".
std::string getExt(std::string path);
// The text before the last "."; the whole path without a ".".
std::string removeExt(std::string path);

} // namespace programConverter
