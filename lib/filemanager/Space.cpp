#include "lib/filemanager/Space.h"

#include "lib/protocol/filetransfer/FileTransferTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quarn::FileManager::Space {

namespace {

using Dufa::Protocol::FileTransfer::kNone;

double MB(uint64_t blocks, uint32_t blockSize) {
    return double(blocks) * blockSize / 1024.0 / 1024.0;
}

bool HasEntry(const Queue::CQueue* queue, const SFileSpec& spec, Queue::EType type) {
    for (uint32_t i = 0; queue && queue->PeekAt(i); ++i) {
        const Queue::CEntry& entry = *queue->PeekAt(i);
        if (entry.GetType() == type && entry.GetLocation() == spec)
            return true;
        // A move's or a copy's destination is as taken as a download's.
        if (type == Queue::kDownload &&
            (entry.GetType() == Queue::kMove || entry.GetType() == Queue::kCopy) &&
            static_cast<const Queue::CTwoSpecs&>(entry).GetLocation2() == spec)
            return true;
    }
    return false;
}

bool IsTaken(const CPartition& partition, const SFileSpec& spec, const SPlanned& planned) {
    CFile* cached = nullptr;
    if (partition.GetFile(spec, &cached) == 0 &&
        !(planned.deletes && !planned.deletes->IsEmpty() && HasEntry(planned.deletes, spec, Queue::kDelete)))
        return true;
    if (HasEntry(planned.downloads, spec, Queue::kDownload))
        return true;
    return planned.reserved &&
           std::find(planned.reserved->begin(), planned.reserved->end(), spec) != planned.reserved->end();
}

} // namespace

uint32_t BlockCnt(const CPartProps& props, uint64_t size) {
    if (props.blockSize == 0)
        return 0;
    const double blocks = std::ceil((double(size) + props.fileOverhead) / props.blockSize);
    return blocks >= double(std::numeric_limits<uint32_t>::max()) ? std::numeric_limits<uint32_t>::max()
                                                                  : static_cast<uint32_t>(blocks);
}

uint32_t EntryCnt(const CPartProps& props) {
    uint64_t count = 0;
    for (uint32_t bank = 0; bank < std::min<uint32_t>(props.bankCount, CPartProps::kMaxBanks); ++bank)
        count += props.banks[bank].GetEntryCnt();
    return static_cast<uint32_t>(std::min<uint64_t>(count, std::numeric_limits<uint32_t>::max()));
}

ICommand::EResult DoesFileFit(const CPartition& partition, uint64_t size, const wxString& name,
                              ICommand::EReplace replace, SFileFitDeficit& deficit) {
    deficit = SFileFitDeficit();
    const CPartProps& props = partition.GetProps();
    const uint32_t needed = BlockCnt(props, size);
    uint64_t available = uint64_t(partition.GetFreeBlocks()) + partition.GetDeletedBlocks();
    // A state reply with more files than entries leaves no free entry, not a huge count.
    int64_t freeEntries = int64_t(EntryCnt(props)) - partition.GetFileCntState();
    CFile* existing = nullptr;
    if (partition.IsNamesUnique() && partition.GetFile(name, &existing, CPartition::kCaseExact) == 0) {
        if (replace == ICommand::kReplaceNever)
            return ICommand::kFileExists;
        available += BlockCnt(props, existing->GetMetaData().GetSize());
        ++freeEntries;
    }
    if (available < needed) {
        deficit.missingBlocks = static_cast<uint32_t>(needed - available);
        deficit.missingBytes = (deficit.missingBlocks - 1) * props.blockSize + props.spare;
    }
    if (freeEntries <= 0)
        deficit.noFreeEntry = 1;
    return freeEntries > 0 && available >= needed ? ICommand::kSuccess : ICommand::kFileSystemFull;
}

ICommand::EResult RequiredEraseBlockCnt(const CPartition& partition, uint32_t required, uint32_t freed,
                                        uint32_t& eraseCnt, wxString& message) {
    eraseCnt = 0;
    const bool eraseNeeded = partition.GetProps().eraseSupported;
    const uint32_t blockSize = partition.GetProps().blockSize;
    const uint64_t available =
        uint64_t(freed) + partition.GetFreeBlocks() + (eraseNeeded ? partition.GetDeletedBlocks() : 0);
    const uint64_t capacity = partition.GetUsedBlocks() + available;
    if (capacity < required) {
        message =
            wxString::Format("You tried to download %.1f MB of files, but the %s partition can only contain "
                             "a maximum of %.1f MB.\n\nPlease try again with files of smaller size.",
                             MB(required, blockSize), partition.GetName(), MB(capacity, blockSize));
        return ICommand::kFileSystemTooSmall;
    }
    if (partition.GetFreeBlocks() >= required)
        return ICommand::kSuccess;
    if (available < required) {
        message =
            wxString::Format("You tried to download %.1f MB of files, but the %s partition only has %.1f MB "
                             "of free space.\n\nPlease delete some files (at least %.1fMB) and try again.",
                             MB(required, blockSize), partition.GetName(), MB(available, blockSize),
                             MB(required - available, blockSize));
        return ICommand::kFileSystemFull;
    }
    if (eraseNeeded)
        eraseCnt = required - partition.GetFreeBlocks();
    return ICommand::kSuccess;
}

bool FirstAvailableLocation(const CPartition& partition, uint32_t first, uint32_t& bank, uint32_t& location,
                            uint32_t startBank, uint32_t startLocation, const SPlanned& planned,
                            EBankMode mode) {
    const CPartProps& props = partition.GetProps();
    const uint32_t index = static_cast<uint32_t>(partition.GetInfo().index);
    const uint32_t bankCnt = std::min<uint32_t>(props.bankCount, CPartProps::kMaxBanks);
    startBank = startBank == kNone ? 0 : startBank;
    startLocation = startLocation == kNone ? first : startLocation;
    bool secondPass = !(startBank == 0 && startLocation == first);
    const auto scanBank = [&](uint32_t b, uint32_t from) {
        for (uint32_t l = from; l < props.banks[b].GetEntryCnt(); ++l)
            if (!IsTaken(partition, SFileSpec(index, b, l), planned)) {
                bank = b;
                location = l;
                return true;
            }
        return false;
    };
    uint32_t fromBank = startBank;
    uint32_t from = startLocation;
    for (;;) {
        const uint32_t lastBank = partition.HasDedicatedBanks() ? std::min(startBank + 1, bankCnt) : bankCnt;
        for (uint32_t b = fromBank; b < lastBank; ++b) {
            if (scanBank(b, from))
                return true;
            if (mode == kBankModeWrap && secondPass && from != first) {
                from = first;
                if (scanBank(b, from))
                    return true;
            }
        }
        if (!secondPass)
            return false;
        secondPass = false;
        fromBank = partition.HasDedicatedBanks() ? startBank : 0;
        from = first;
    }
}

bool FourConsecutiveLocations(const CPartition& partition, uint32_t first, uint32_t& location, uint32_t bank,
                              uint32_t startLocation, const SPlanned& planned,
                              std::vector<SFileSpec>& reserved) {
    if (bank >= std::min<uint32_t>(partition.GetProps().bankCount, CPartProps::kMaxBanks))
        return false;
    const uint32_t entryCnt = partition.GetProps().banks[bank].GetEntryCnt();
    bool wrapLeft = startLocation < entryCnt;
    uint32_t runStart = wrapLeft ? startLocation : 0;
    uint32_t run = 0;
    for (uint32_t i = runStart;; ++i) {
        if (i >= entryCnt) {
            if (!wrapLeft)
                return false;
            wrapLeft = false;
            i = 0;
            runStart = 0;
            run = 0;
        }
        uint32_t foundBank = 0, foundLocation = 0;
        if (!FirstAvailableLocation(partition, first, foundBank, foundLocation, bank, i, planned,
                                    kBankModeWrap))
            return false;
        if (foundBank == bank && foundLocation == i) {
            if (++run == 4)
                break;
        } else {
            runStart = i + 1;
            run = 0;
        }
    }
    const uint32_t index = static_cast<uint32_t>(partition.GetInfo().index);
    for (uint32_t offset = 1; offset <= 3; ++offset)
        reserved.emplace_back(index, bank, runStart + offset);
    location = runStart;
    return true;
}

std::vector<SFileSpec> FourLocationReserved(const CPartition& partition, uint32_t partitionIndex) {
    std::vector<SFileSpec> reserved;
    for (const CFile& file : partition) {
        if (file.GetAttrUser() != 4)
            continue;
        const SFileSpec spec = file.GetSpec();
        for (uint32_t offset = 1; offset <= 3; ++offset)
            reserved.emplace_back(partitionIndex, spec.bank, spec.location + offset);
    }
    return reserved;
}

std::vector<std::pair<size_t, uint32_t>> PlaceBankEntries(uint32_t entryCnt,
                                                          const std::vector<uint32_t>& preferred) {
    std::vector<std::pair<size_t, uint32_t>> placed;
    std::vector<bool> taken(entryCnt, false);
    std::vector<size_t> aside;
    for (size_t i = 0; i < preferred.size(); ++i) {
        if (preferred[i] < entryCnt && !taken[preferred[i]]) {
            taken[preferred[i]] = true;
            placed.emplace_back(i, preferred[i]);
        } else {
            aside.push_back(i);
        }
    }
    uint32_t next = 0;
    for (const size_t i : aside) {
        while (next < entryCnt && taken[next])
            ++next;
        if (next == entryCnt)
            break;
        taken[next] = true;
        placed.emplace_back(i, next);
    }
    return placed;
}

} // namespace Quarn::FileManager::Space
