/*
 * Gathers issues by program and layer, and evens out the reports so that they can be compared
 * layer by layer. Layers are found by name and made on demand. Unifying relies on this: it fills
 * every report up first and prunes afterwards.
 */
#include "converter/conversion_report.h"

#include <algorithm>

namespace programConverter {

SLayerReport& SProgramReport::get(std::string name) {
    const auto found = std::find_if(m_layers.begin(), m_layers.end(),
                                    [&](const SLayerReport& layer) { return layer.m_name == name; });
    if (found != m_layers.end())
        return *found;
    return m_layers.emplace_back(std::move(name));
}

void UnifyLayers(std::vector<SProgramReport>& reports) {
    struct SLayer {
        std::string m_name;
        bool hasIssue = false;
    };
    // Names are collected separately, because get may grow the vectors being walked.
    std::vector<SLayer> layers;
    for (const SProgramReport& report : reports)
        for (const SLayerReport& layer : report)
            if (std::none_of(layers.begin(), layers.end(),
                             [&](const SLayer& known) { return known.m_name == layer.m_name; }))
                layers.push_back({layer.m_name});
    // Asking for a layer also adds it when missing, so this pass fills the gaps while looking for
    // issues.
    for (SProgramReport& report : reports)
        for (SLayer& layer : layers)
            if (report.get(layer.m_name).size() > 0)
                layer.hasIssue = true;
    for (SProgramReport& report : reports)
        std::erase_if(report.m_layers, [&](const SLayerReport& kept) {
            return std::any_of(layers.begin(), layers.end(), [&](const SLayer& layer) {
                return !layer.hasIssue && layer.m_name == kept.m_name;
            });
        });
}

size_t GetIssueCount(const std::vector<SProgramReport>& reports) {
    return static_cast<size_t>(
        std::count_if(reports.begin(), reports.end(), [](const SProgramReport& report) {
            // Failed programs count too, not just those converted with issues.
            return report.m_result != EConversionResult_Converted;
        }));
}

} // namespace programConverter
