/*
 * Lists the categories that belong to an instrument bank and pairs brass with wind samples; both
 * functions work without an instance and append to the caller's list.
 */
#include "lib/product/Korvo3Categories.h"

#include "lib/product/PianoBanks.h"

#include <array>

namespace Quarn::Product {

namespace {

constexpr uint32_t kMainBrass = 12;
constexpr uint32_t kMainWind = 18;
constexpr uint32_t kSubSolo = 1;
constexpr uint32_t kSubEnsemble = 2;

} // namespace

int S_Korvo3BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                             std::vector<SoundLibrary::CategoryID>& categories) {
    // Rows are indexed by piano bank, 0 to 5, so their order matters.
    static const std::array<std::vector<SoundLibrary::CategoryID>, 6> kCategoriesOfBank = {{
        {5, 1},
        {6},
        {3, 2},
        {4, 7},
        {14},
        {15, 16, 8, 0},
    }};
    return S_PianoBankToCategories(type, bank, kCategoriesOfBank, categories);
}

void MergeWoodWindAndBrass(SoundLibrary::CategoryID category,
                           std::vector<SoundLibrary::CategoryID>& categories) {
    const uint32_t main = category >> 16;
    const uint32_t sub = category & 0xFFFF;
    if (sub != kSubSolo && sub != kSubEnsemble)
        return;
    // The halves change places in the appended value: main 12 with sub 1 comes in as 0x000C0001
    // and appends 0x00010012.
    if (main == kMainBrass)
        categories.push_back(sub << 16 | kMainWind);
    else if (main == kMainWind)
        categories.push_back(sub << 16 | kMainBrass);
}

} // namespace Quarn::Product
