#pragma once

#include <string>
#include <vector>

namespace programConverter {

// The outcome of a conversion; a larger value is worse, and outcomes combine by their maximum.
enum EConversionResult : int {
    EConversionResult_Converted = 0,
    EConversionResult_ConvertedWithIssues = 1,
    EConversionResult_Failed = 2,
    EConversionResult_VersionNotSupported = 3,
    EConversionResult_Corrupted = 4,
    EConversionResult_Error = 5,
    EConversionResult_Cancelled = 6,
    EConversionResult_UnknownFileType = 7,
};

// The issues met in one layer of a program ("Zezud A", "Synth B", "Effects", "Global").
struct SLayerReport {
    std::string m_name;
    std::vector<std::string> m_issues;

    explicit SLayerReport(std::string name) : m_name(std::move(name)) {}
    auto begin() const { return m_issues.begin(); }
    auto end() const { return m_issues.end(); }
    size_t size() const { return m_issues.size(); }
};

// The outcome of one converted program, with its layers in the order first asked for.
struct SProgramReport {
    std::string m_name;
    EConversionResult m_result = EConversionResult_Converted;
    std::vector<SLayerReport> m_layers;

    explicit SProgramReport(std::string name) : m_name(std::move(name)) {}
    auto begin() const { return m_layers.begin(); }
    auto end() const { return m_layers.end(); }
    size_t size() const { return m_layers.size(); }

    // The first layer of that name, appended when there is none; the reference holds
    // until the next layer is appended.
    SLayerReport& get(std::string name);
};

// Gives every report the same layers: those with an issue in at least one report. A
// report keeps the places of the layers it had; those it gains go to its end.
void UnifyLayers(std::vector<SProgramReport>& reports);

// The number of programs that did not convert cleanly.
size_t GetIssueCount(const std::vector<SProgramReport>& reports);

} // namespace programConverter
