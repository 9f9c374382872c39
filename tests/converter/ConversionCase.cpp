#include "tests/converter/ConversionCase.h"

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

} // namespace ConverterTest
