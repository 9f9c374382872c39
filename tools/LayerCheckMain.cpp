// vesk-layer-check [source folder]: lists every include that crosses a layer its
// library does not link, and every use that breaks one of the tree's usage rules
// (readers of outside files, nested loops of panes); exits with 1 when there is one.

#include "tools/layercheck/LayerCheck.h"
#include "tools/layercheck/ProjectRules.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : ".";
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "vesk-layer-check: " << root.string() << " is not a folder\n";
        return 2;
    }
    const std::vector<LayerCheck::SViolation> violations = LayerCheck::CheckLayers(root);
    for (const LayerCheck::SViolation& violation : violations)
        std::cout << LayerCheck::Describe(violation) << '\n';
    if (!violations.empty())
        std::cout << violations.size() << " include(s) cross a layer the including library does not link\n";
    const std::vector<LayerCheck::SUsage> usages = LayerCheck::CheckUsages(root, LayerCheck::ProjectRules());
    for (const LayerCheck::SUsage& usage : usages)
        std::cout << LayerCheck::Describe(usage) << '\n';
    if (!usages.empty())
        std::cout << usages.size() << " use(s) break a usage rule\n";
    return violations.empty() && usages.empty() ? 0 : 1;
}
