#pragma once

// The tables through which the older models place incoming piano files and filter the
// sound library by piano bank.

#include "lib/foundation/filestream/VeskFileStream.h"
#include "lib/product/ProductBase.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Quarn::Product {

// A piano file in a TBIN or TVSP container goes to the bank listed for its piano type
// (passed as the bank, counted from 1), any other type to the fallback bank; its entry
// stays. 0 when placed, 1 for a file in no container.
int S_PlaceByPianoType(FileStream::EStreamType streamType, unsigned int pianoType, unsigned int entry,
                       std::span<const unsigned int> bankOfType, unsigned int otherBank,
                       unsigned int* newBank, unsigned int* newEntry);

// For a piano bank appends its categories, or "none" (0xFFFFFFFF) for a bank without
// any, and answers 0; a sample-library bank appends the category of its bank table
// (SampleBankToCategories). Other lists are not filtered (1).
int S_PianoBankToCategories(ECategoryIntrumentType type, uint32_t bank,
                            std::span<const std::vector<SoundLibrary::CategoryID>> categoriesOfBank,
                            std::vector<SoundLibrary::CategoryID>& categories);

// The categories of the six piano banks the Korvo 2 and the Lumbra 2 share, and of their
// sample-library banks.
int S_SixPianoBanksToCategories(ECategoryIntrumentType type, uint32_t bank,
                                std::vector<SoundLibrary::CategoryID>& categories);

} // namespace Quarn::Product
