#include "tests/converter/ConversionCase.h"

#include "converter/lumbra6_archive.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace ConverterTest {

void SetAll(TestSupport::CProgramBuilder& builder, const std::vector<SNamedValue>& values) {
    for (const SNamedValue& value : values)
        builder.Set(value.buffer, value.param, value.value);
}

void SetAllStored(TestSupport::CProgramBuilder& builder, const std::vector<SNamedValue>& values) {
    for (const SNamedValue& value : values)
        builder.SetStored(value.buffer, value.param, value.value);
}

void ExpectValues(const CArchive& archive, const std::vector<SNamedValue>& values) {
    for (const SNamedValue& value : values)
        EXPECT_EQ(TestSupport::ValueIn(archive, value.buffer, value.param), value.value)
            << value.buffer << " - " << value.param;
}

std::vector<SIssue> IssuesOf(const programConverter::SProgramReport& report) {
    std::vector<SIssue> issues;
    for (const programConverter::SLayerReport& layer : report)
        for (const std::string& text : layer)
            issues.push_back({layer.m_name, text});
    return issues;
}

std::vector<std::string> LayersOf(const programConverter::SProgramReport& report) {
    std::vector<std::string> names;
    for (const programConverter::SLayerReport& layer : report)
        names.push_back(layer.m_name);
    return names;
}

CArchive SavedAndLoaded(TestSupport::CProgramBuilder& builder, const std::string& path,
                        const SArchiveConfig& layout) {
    builder.Save(path);
    CArchive archive(layout);
    EXPECT_EQ(archive.LoadFile(path), CArchive::ELoad_Ok) << path;
    return archive;
}

SLumbra6Conversion ConvertSaved(TestSupport::CProgramBuilder& builder, FCheckVersion checkVersion,
                                FConvert convert) {
    TestSupport::CScratchDir dir;
    const std::string path = dir / "program";
    CArchive src = SavedAndLoaded(builder, path, builder.Archive().GetArchiveConfig());
    file_header::SVersion version;
    EXPECT_EQ(checkVersion(path, version), programConverter::EConversionResult_Converted);
    SLumbra6Conversion conversion{CArchive(lumbra6::ArchiveConfig)};
    conversion.result = convert(conversion.dest, src, conversion.report, {});
    return conversion;
}

void ExpectLumbra6Conversion(const SLumbra6Case& c, const SArchiveConfig& layout,
                             const std::vector<std::string>& synthLayers, FCheckVersion checkVersion,
                             FConvert convert) {
    TestSupport::CProgramBuilder builder(layout);
    builder.SetVersion(c.version).SetPlace(4, 17, 0x102);
    for (const std::string& synth : synthLayers)
        builder.Set(synth, "Edt_Syn_kAmpEnvDcyRls", -1);
    SetAll(builder, c.source);
    SetAllStored(builder, c.stored);
    const SLumbra6Conversion conversion = ConvertSaved(builder, checkVersion, convert);

    EXPECT_EQ(conversion.result, c.result);
    EXPECT_EQ(conversion.report.m_result, c.result);
    EXPECT_EQ(LayersOf(conversion.report),
              (std::vector<std::string>{"Zezud A", "Zezud B", "Synth A", "Synth B", "Effects", "Global"}));
    EXPECT_EQ(IssuesOf(conversion.report), c.issues);
    ExpectValues(conversion.dest, c.expected);
    EXPECT_EQ(conversion.dest.GetBINHeader(),
              c.finished
                  ? file_header::withPlaceOf(lumbra6::defaultBinHeader, builder.Archive().GetBINHeader())
                  : lumbra6::defaultBinHeader);
    if (c.finished) {
        EXPECT_EQ(conversion.dest.GetVersionHeader(), lumbra6::defaultVersion);
    }
}

} // namespace ConverterTest
