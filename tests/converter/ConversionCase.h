#pragma once

#include "converter/archive_base.h"
#include "converter/conversion_report.h"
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

} // namespace ConverterTest
