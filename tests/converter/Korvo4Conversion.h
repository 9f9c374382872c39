#pragma once

#include "converter/Korvo4BaseConverter.h"
#include "tests/converter/ConversionCase.h"

#include <functional>
#include <string>
#include <vector>

namespace ConverterTest {

// What one section converter made of a Korvo 3 program.
struct SKorvo4Conversion {
    CArchive dest{korvo4::ArchiveConfig};
    programConverter::SProgramReport report{"program"};
    programConverter::EConversionResult result = programConverter::EConversionResult_Converted;
    // False when the converter threw.
    bool finished = true;
};

// Runs a section converter on (destination, source, report, config) and answers its result.
using FSection = std::function<programConverter::EConversionResult(
    CArchive& dest, CArchive& src, programConverter::SProgramReport&, SConversionConfig)>;

template <typename Converter>
programConverter::EConversionResult RunSection(CArchive& dest, CArchive& src,
                                               programConverter::SProgramReport& report,
                                               SConversionConfig config) {
    Converter converter(dest, src, report, config);
    converter.copy();
    return converter.getConversionResult();
}

// A Korvo 3 program of the current format with the values given (the stored ones written
// without the range test), saved, loaded and upgraded as a conversion meets it, then given to
// the section converter.
SKorvo4Conversion ConvertKorvo3(const FSection& section, const std::vector<SNamedValue>& values,
                                const std::vector<SNamedValue>& stored = {}, SConversionConfig config = {});

// A conversion case: the source values, what the destination holds afterwards, and the issues.
struct SKorvo4Case {
    const char* name;
    std::vector<SNamedValue> source;
    std::vector<SNamedValue> expected;
    std::vector<SIssue> issues = {};
    programConverter::EConversionResult result = programConverter::EConversionResult_Converted;
    std::vector<SNamedValue> stored = {};
    SConversionConfig config = {};
};

// Converts the case's program and checks result, issues and values; a case whose result is
// "failed" must have thrown.
void ExpectKorvo4Conversion(const FSection& section, const SKorvo4Case& c);

// The issue the piano converter adds to a layer whose piano no name list knows.
SIssue UnknownPiano(const std::string& layer);

} // namespace ConverterTest
