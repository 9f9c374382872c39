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

// Appends the categories of a piano bank, or "none" (0xFFFFFFFF) for a bank without any.
void S_AppendPianoBankCategories(std::span<const std::vector<SoundLibrary::CategoryID>> categoriesOfBank,
                                 uint32_t bank, std::vector<SoundLibrary::CategoryID>& categories);

} // namespace Quarn::Product
