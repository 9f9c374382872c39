#pragma once

#include "tests/support/siminstrument/SimModel.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport::Sim {

// The memory and identity of one product as the instrument itself has them: what a unit of that
// product reports, written down here on its own so that the program's description of the
// product is checked against it, never copied from it.
struct SProduct {
    uint16_t productId = 0;
    std::string productName;
    // The OS version (x 100) and build a current unit runs.
    uint16_t osVersion = 0;
    uint16_t build = 0;
    uint32_t contentVersion = 0;
    // The partitions in the order the unit lists them, each with its banks (name, entry count).
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, uint32_t>>>> partitions;
    // The flash memory of its libraries of sounds (the piano library "Zezud", the sample library
    // "Samp Lib"), by partition name, in MiB; every other partition has the few MiB of the plain
    // model.
    std::map<std::string, uint32_t> soundMemoryMb;
};

// Every product the simulated instrument can be.
const std::vector<SProduct>& Products();
// The product of the id, or null when no product has it.
const SProduct* FindProduct(uint16_t productId);
// The product's memory, empty, with its identity.
SModel ModelOf(const SProduct& product);

} // namespace TestSupport::Sim
