#pragma once

#include "converter/archive_base.h"
#include "converter/conversion_report.h"
#include "converter/converter_base.h"
#include "tests/support/ProgramBuilder.h"

#include <string>
#include <vector>

namespace ConverterTest {

// A parameter named by its buffer and its own name, with a value.
struct SNamedValue {
    std::string buffer;
    std::string param;
    int value;
};

// An issue as the report holds it: the layer and the text.
struct SIssue {
    std::string layer;
    std::string text;
    bool operator==(const SIssue&) const = default;
};

// Sets each value through the builder; a value marked stored goes into its field without the
// range test, as a damaged file holds it.
void SetAll(TestSupport::CProgramBuilder& builder, const std::vector<SNamedValue>& values);
void SetAllStored(TestSupport::CProgramBuilder& builder, const std::vector<SNamedValue>& values);

// Checks that the archive holds every value.
void ExpectValues(const CArchive& archive, const std::vector<SNamedValue>& values);

// The report's issues, layer by layer, and its layer names in order.
std::vector<SIssue> IssuesOf(const programConverter::SProgramReport& report);
std::vector<std::string> LayersOf(const programConverter::SProgramReport& report);

// Saves the program and loads it into a new archive of the layout given, as the conversion
// finds a program on disk; the path is left for version checks.
CArchive SavedAndLoaded(TestSupport::CProgramBuilder& builder, const std::string& path,
                        const SArchiveConfig& layout);

using FCheckVersion = programConverter::EConversionResult (*)(const std::string&, file_header::SVersion&);
using FConvert = programConverter::EConversionResult (*)(CArchive& dest, CArchive& src,
                                                         programConverter::SProgramReport&,
                                                         SConversionConfig);

// A program of another model, its values, and what its conversion into a Lumbra 6 program gives.
struct SLumbra6Case {
    const char* name;
    file_header::SVersion version;
    std::vector<SNamedValue> source;
    std::vector<SNamedValue> stored; // written without the range test, as a damaged file holds them
    std::vector<SNamedValue> expected;
    programConverter::EConversionResult result;
    std::vector<SIssue> issues;
    // False when a section converter throws: the program keeps the default header.
    bool finished = true;
};

// The conversion of a program as the driver meets it: saved, version checked, loaded, converted.
struct SLumbra6Conversion {
    CArchive dest;
    programConverter::SProgramReport report{"program"};
    programConverter::EConversionResult result = programConverter::EConversionResult_Converted;
};
SLumbra6Conversion ConvertSaved(TestSupport::CProgramBuilder& builder, FCheckVersion checkVersion,
                                FConvert convert);

// Builds the case's program (at bank 4, entry 17, category 0x102, with a decay in both synth
// layers unless the case sets another), converts it and checks the result, the six layers of
// the report, the issues, the values and the header.
void ExpectLumbra6Conversion(const SLumbra6Case& c, const SArchiveConfig& layout,
                             const std::vector<std::string>& synthLayers, FCheckVersion checkVersion,
                             FConvert convert);

} // namespace ConverterTest
