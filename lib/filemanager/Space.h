#pragma once

// Block arithmetic, fit checks and the search for free locations of one cached
// partition: what a download needs before anything is queued. Block counts of every
// file manager operation come from BlockCnt.

#include "lib/filemanager/Queue.h"
#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/base/Partition.h"

#include <wx/string.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace Quarn::FileManager {

// What is missing for a file to fit; filled by DoesFileFit.
struct SFileFitDeficit {
    uint32_t noFreeEntry = 0;
    uint32_t missingBlocks = 0;
    uint32_t missingBytes = 0;
};

// 0 lets a search that reaches the end of a bank try the same bank again from the first
// location; 1 goes on to the next bank at the same location.
enum EBankMode : uint32_t { kBankModeWrap = 0, kBankModeSameLocation = 1 };

namespace Space {

// ceil((size + overhead) / block size); a partition without a block size takes nothing.
uint32_t BlockCnt(const CPartProps& props, uint64_t size);
// The sum of the entry counts of all banks.
uint32_t EntryCnt(const CPartProps& props);

// Whether a file of that size and name fits; with a file of the same name in a
// partition of unique names, kFileExists unless it is replaced.
ICommand::EResult DoesFileFit(const CPartition& partition, uint64_t size, const wxString& name,
                              ICommand::EReplace replace, SFileFitDeficit& deficit);

// Whether the required blocks fit once the freed blocks are free; sets the blocks that
// must be erased first and, on refusal, the user's message.
ICommand::EResult RequiredEraseBlockCnt(const CPartition& partition, uint32_t required, uint32_t freed,
                                        uint32_t& eraseCnt, wxString& message);

// What a search must avoid besides the cached files.
struct SPlanned {
    const Queue::CQueue* downloads = nullptr; // their targets (and move targets) are taken
    const Queue::CQueue* deletes = nullptr;   // their locations are free again
    const std::vector<SFileSpec>* reserved = nullptr;
};

// The first free location from the start (kNone: bank 0, the first location), scanning
// the banks in order and once more from the beginning; false when every location is taken.
bool FirstAvailableLocation(const CPartition& partition, uint32_t first, uint32_t& bank, uint32_t& location,
                            uint32_t startBank, uint32_t startLocation, const SPlanned& planned,
                            EBankMode mode);

// Four free consecutive locations of the bank from the start location, wrapping once; the
// three after the first are added to the reserved locations.
bool FourConsecutiveLocations(const CPartition& partition, uint32_t first, uint32_t& location, uint32_t bank,
                              uint32_t startLocation, const SPlanned& planned,
                              std::vector<SFileSpec>& reserved);

// The locations the four-location rule keeps free behind each cached file of main type 4.
std::vector<SFileSpec> FourLocationReserved(const CPartition& partition, uint32_t partitionIndex);

// The entries of the files of one bank, as (file index, entry) in the order the files are
// accepted: first each file whose preferred entry lies inside the bank and was not taken
// by an earlier file, then the others in order at the lowest free entries. A preferred
// entry beyond the bank counts as none. Files that find no entry are left out.
std::vector<std::pair<size_t, uint32_t>> PlaceBankEntries(uint32_t entryCnt,
                                                          const std::vector<uint32_t>& preferred);

} // namespace Space

} // namespace Quarn::FileManager
