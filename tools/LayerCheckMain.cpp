// vesk-layer-check [source folder]: lists every include that crosses a layer
// its library does not link; exits with 1 when there is one.

#include "tools/layercheck/LayerCheck.h"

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
    if (!violations.empty()) {
        std::cout << violations.size() << " include(s) cross a layer the including library does not link\n";
        return 1;
    }
    return 0;
}
