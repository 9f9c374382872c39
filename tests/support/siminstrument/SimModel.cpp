/*
 * Finds and fills the files of the simulated memory, held as partitions, then banks, then files by
 * location. The lookups build on one another and give null as soon as one level is missing.
 */
#include "tests/support/siminstrument/SimModel.h"

#include "lib/foundation/CRC.h"

namespace TestSupport::Sim {

SPartition* SModel::Partition(uint32_t index) {
    return index < partitions.size() ? &partitions[index] : nullptr;
}

SBank* SModel::Bank(uint32_t partition, uint32_t bank) {
    SPartition* found = Partition(partition);
    return found && bank < found->banks.size() ? &found->banks[bank] : nullptr;
}

SFile* SModel::File(const FT::SFileSpec& spec) {
    SBank* bank = Bank(spec.partition, spec.bank);
    if (!bank)
        return nullptr;
    auto file = bank->files.find(spec.location);
    return file == bank->files.end() ? nullptr : &file->second;
}

SPartition& SModel::AddPartition(const std::string& name,
                                 const std::vector<std::pair<std::string, uint32_t>>& banks) {
    // The returned reference holds only until the next AddPartition, which may move the vector's
    // elements.
    SPartition& partition = partitions.emplace_back();
    FT::SetName(partition.info.name, name.c_str());
    partition.info.blockSize = 4096;
    partition.info.writeAlign = 1;
    partition.info.eraseSupported = true;
    partition.freeBlocks = 1000;
    for (const auto& [bankName, entries] : banks)
        partition.banks.push_back({bankName, entries, {}});
    return partition;
}

// Has to be called again after data changes, since nothing else refreshes the CRC.
void SFile::UpdateCrc() {
    crc = Dufa::CRC::CCRC32X(data.data(), static_cast<unsigned int>(data.size())).Get();
}

SFile& SModel::AddFile(const FT::SFileSpec& spec, const std::string& name, std::vector<uint8_t> data) {
    // The partition and bank must exist already. A file at the same location is reused, so its
    // other fields, such as its dependencies, stay.
    SFile& file = Bank(spec.partition, spec.bank)->files[spec.location];
    file.name = name;
    // Taken before the move below empties data.
    file.size = static_cast<uint32_t>(data.size());
    file.data = std::move(data);
    file.UpdateCrc();
    return file;
}

std::vector<std::string> SModel::FileNames(uint32_t partition) const {
    std::vector<std::string> names;
    // An unknown partition index throws std::out_of_range.
    const auto& banks = partitions.at(partition).banks;
    for (size_t bank = 0; bank < banks.size(); ++bank)
        for (const auto& [location, file] : banks[bank].files)
            names.push_back(std::to_string(bank) + "/" + std::to_string(location) + " " + file.name);
    return names;
}

} // namespace TestSupport::Sim
