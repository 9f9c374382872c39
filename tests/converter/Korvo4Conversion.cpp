/*
 * Runs one section converter on a Korvo 3 program built from named values and compares the outcome
 * with a test case. ConvertKorvo3 builds, saves, reloads and upgrades the program, then hands it
 * to the section with a fresh destination. ExpectKorvo4Conversion calls it and checks the result,
 * completion, issues and values that come back.
 */
#include "tests/converter/Korvo4Conversion.h"

#include "converter/korvo3_upgrade.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace ConverterTest {

SKorvo4Conversion ConvertKorvo3(const FSection& section, const std::vector<SNamedValue>& values,
                                const std::vector<SNamedValue>& stored, SConversionConfig config) {
    TestSupport::CProgramBuilder builder(korvo3::ArchiveConfig);
    SetAll(builder, values);
    SetAllStored(builder, stored);
    TestSupport::CScratchDir dir;
    CArchive src = SavedAndLoaded(builder, dir / "program.vk3f", korvo3::ArchiveConfig);
    SKorvo4Conversion conversion;
    EXPECT_TRUE(korvo3::upgrade(src, conversion.report, config));
    // Only a thrown int counts as a failed conversion; an exception of another type escapes to the
    // test. Values and issues written before the throw stay in conversion, so a case can still
    // check them.
    try {
        conversion.result = section(conversion.dest, src, conversion.report, config);
    } catch (int) {
        conversion.finished = false;
        conversion.result = programConverter::EConversionResult_Failed;
    }
    return conversion;
}

void ExpectKorvo4Conversion(const FSection& section, const SKorvo4Case& c) {
    SCOPED_TRACE(c.name);
    const SKorvo4Conversion conversion = ConvertKorvo3(section, c.source, c.stored, c.config);
    EXPECT_EQ(conversion.result, c.result);
    EXPECT_EQ(conversion.finished, c.result != programConverter::EConversionResult_Failed);
    EXPECT_EQ(IssuesOf(conversion.report), c.issues);
    ExpectValues(conversion.dest, c.expected);
}

SIssue UnknownPiano(const std::string& layer) {
    return {layer, "Unable to identify piano"};
}

} // namespace ConverterTest
