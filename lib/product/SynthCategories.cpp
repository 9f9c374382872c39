#include "lib/product/SynthCategories.h"

namespace Quarn::Product {

namespace {

constexpr uint32_t Packed(uint32_t main, uint32_t sub) {
    return main << 16 | sub;
}

// A sound-library category: main category in the low half, sub-category in the high half.
constexpr SoundLibrary::CategoryID Listed(uint32_t main, uint32_t sub) {
    return sub << 16 | main;
}

} // namespace

void MergeSynthCategories(SoundLibrary::CategoryID category,
                          std::vector<SoundLibrary::CategoryID>& categories) {
    switch (category) {
    case Packed(10, 0):
    case Packed(10, 4):
    case Packed(10, 7):
        categories.insert(categories.end(), {Listed(10, 4), Listed(10, 0), Listed(10, 7)});
        break;
    case Packed(1, 0):
    case Packed(10, 3):
        categories.insert(categories.end(), {Listed(1, 0), Listed(10, 3)});
        break;
    default:
        break;
    }
}

} // namespace Quarn::Product
