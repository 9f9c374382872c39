#pragma once

#include "lib/protocol/filetransfer/FileSpec.h"
#include "lib/protocol/filetransfer/ListMessages.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport::Sim {

namespace FT = Dufa::Protocol::FileTransfer;

// One file in the simulated instrument's memory.
struct SFile {
    std::string name;
    uint32_t type = 0;
    uint32_t version = 0;
    uint32_t date = 0;
    uint32_t category = FT::kNone;
    uint32_t attrUser = 0;
    uint32_t status = 0;
    // The CRC-32X of the data, as the instrument computes it once a file is complete.
    uint32_t crc = 0;
    // The size the file was created with; the bytes written so far.
    uint32_t size = 0;
    std::vector<uint8_t> data;
    std::vector<FT::SDepSpec> deps;
    // The bank its information record names instead of its own (damaged memory).
    std::optional<uint32_t> recordBank;

    void UpdateCrc();
};

struct SBank {
    std::string name;
    uint32_t entryCount = 0;
    std::map<uint32_t, SFile> files; // by location
};

// A partition: how the partition list describes it, its banks and its block counts.
struct SPartition {
    FT::CRpyPartList::SInfo info;
    std::vector<SBank> banks;
    uint32_t freeBlocks = 0;
    uint32_t otherBlocks1 = 0;
    uint32_t deletedBlocks = 0;
    uint32_t otherBlocks2 = 0;
    bool notices = false; // the host switched the invalidation notices on
};

// The instrument's memory and identity as the simulated instrument answers them.
struct SModel {
    // The USB identity.
    uint16_t productId = 33;
    std::string productName = "Korvo 3";
    std::string serialNumber = "SIM-0001";
    uint32_t bufferSize = 16384;
    // What the vendor requests report: OS version x 100, build, model number and interface
    // type (left unanswered when absent).
    uint16_t osVersion = 0x78;
    uint16_t build = 7;
    uint16_t modelNumber = 2;
    std::optional<uint16_t> interfaceType = 0;
    // The protocols the control family reports, id to version.
    std::map<unsigned int, unsigned int> protocols = {{6, 1}, {7, 0}, {12, 10}};
    uint32_t contentVersion = 0;
    FT::SFileSpec focus;
    std::vector<SPartition> partitions;

    SPartition* Partition(uint32_t index);
    SBank* Bank(uint32_t partition, uint32_t bank);
    SFile* File(const FT::SFileSpec& spec);
    // A partition with the given banks (name and entry count each), added at the end.
    SPartition& AddPartition(const std::string& name,
                             const std::vector<std::pair<std::string, uint32_t>>& banks);
    SFile& AddFile(const FT::SFileSpec& spec, const std::string& name, std::vector<uint8_t> data);
    // The files of a partition as "bank/location name", in address order.
    std::vector<std::string> FileNames(uint32_t partition) const;
};

} // namespace TestSupport::Sim
