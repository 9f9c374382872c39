/*
 * Maps piano types to banks when a file is placed, and banks to sound-library categories when the
 * library is filtered. Both directions are driven by tables, which callers pass in or, for the
 * six-bank layout, come from a fixed one here.
 */
#include "lib/product/PianoBanks.h"

#include "lib/product/DedicatedBanks.h"

#include <array>

namespace Quarn::Product {

// On 1 the outputs are left untouched.
int S_PlaceByPianoType(FileStream::EStreamType streamType, unsigned int pianoType, unsigned int entry,
                       std::span<const unsigned int> bankOfType, unsigned int otherBank,
                       unsigned int* newBank, unsigned int* newEntry) {
    if (streamType != FileStream::EStreamType_TBIN && streamType != FileStream::EStreamType_TVSP)
        return 1;
    *newBank = pianoType >= 1 && pianoType <= bankOfType.size() ? bankOfType[pianoType - 1] : otherBank;
    *newEntry = entry;
    // With bankOfType {0, 2, 1}, type 2 gives bank 2, while types 0 and 4 give otherBank. Testing
    // for 1 first keeps pianoType - 1 from wrapping around.
    return 0;
}

int S_PianoBankToCategories(ECategoryIntrumentType type, uint32_t bank,
                            std::span<const std::vector<SoundLibrary::CategoryID>> categoriesOfBank,
                            std::vector<SoundLibrary::CategoryID>& categories) {
    if (type == kCategoryInstrumentSampLib)
        return SampleBankToCategories(bank, categories);
    if (type != kCategoryInstrumentOther)
        return 1;
    // Appends without clearing, so entries already in the list stay.
    if (bank < categoriesOfBank.size())
        categories.insert(categories.end(), categoriesOfBank[bank].begin(), categoriesOfBank[bank].end());
    else
        categories.push_back(0xFFFFFFFF);
    return 0;
}

int S_SixPianoBanksToCategories(ECategoryIntrumentType type, uint32_t bank,
                                std::vector<SoundLibrary::CategoryID>& categories) {
    // The row index is the bank: bank 2 gives 3 and 2, and bank 6, past the table, gives
    // 0xFFFFFFFF.
    static const std::array<std::vector<SoundLibrary::CategoryID>, 6> kCategoriesOfBank = {{
        {5, 1, 16, 8, 0},
        {6},
        {3, 2},
        {14, 15},
        {4},
        {7},
    }};
    return S_PianoBankToCategories(type, bank, kCategoriesOfBank, categories);
}

} // namespace Quarn::Product
