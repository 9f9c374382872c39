/*
 * Compares the OS version with the caller's threshold; a unit exactly at it gets V6.
 */
#include "lib/product/PianoGeneration.h"

namespace Quarn::Product {

std::unique_ptr<SPartitionPianoV5> S_NewPianoV5OrV6(const SCaps& caps, uint32_t osVersionV6) {
    if (caps.osVersion >= osVersionV6)
        return std::make_unique<SPartitionPianoV6>();
    return std::make_unique<SPartitionPianoV5>();
}

} // namespace Quarn::Product
