/*
 * Plays the instrument's side of file transfer: a request comes in, a forced result is answered
 * first if there is one, otherwise the model is read or changed and the reply is posted. Begin
 * selects the partition that file requests then address through m_open. Creating a file starts the
 * writing that later writes append to and Close ends, while Open does the same for reading. An
 * erase is only noted when requested; the status queries advance it, and the one that completes it
 * changes the model.
 */
#include "tests/support/siminstrument/SimFileTransfer.h"

#include "lib/protocol/filetransfer/Messages.h"

#include <algorithm>

namespace TestSupport::Sim {

namespace {

// Wire results the instrument gives.
constexpr uint32_t kPartitionError = 2;
constexpr uint32_t kFileExists = 4;
constexpr uint32_t kFileWriteError = 9;
constexpr uint32_t kNotEnoughSpace = 25;
constexpr uint32_t kFileIsNotOpen = 28;
constexpr uint32_t kFileIncomplete = 38;

// Falls back to kVersion10 when the model does not list the protocol or lists a version that
// FT::IsSupported rejects.
FT::EVersion FileTransferVersionOf(const SModel& model) {
    auto found = model.protocols.find(Dufa::Port::kProtocolFileTransfer);
    return found != model.protocols.end() && FT::IsSupported(found->second) ? FT::EVersion(found->second)
                                                                            : FT::kVersion10;
}

} // namespace

// The version is taken from the parameter, not from m_context, because the base class is
// constructed before the members.
CSimFileTransfer::CSimFileTransfer(SFamilyContext context)
    : CFileTransferBase(&context.port, FileTransferVersionOf(context.model)), m_context(context) {}

std::optional<uint32_t> CSimFileTransfer::Forced() const {
    const auto& fault = m_context.port.Fault();
    // Only kResult forces a result here. A kReadRange fault, for example, gives nullopt and is
    // left for the read handler to apply.
    if (fault && fault->kind == SFault::kResult)
        return fault->value;
    return std::nullopt;
}

// A caller has to return when this answers true, since the reply is already posted and going on
// would send a second one. Handlers call it before they touch the model's files or blocks, so a
// forced result leaves those as they were.
template <typename TReply> bool CSimFileTransfer::AnswerForced(TReply& reply) {
    const auto forced = Forced();
    if (!forced)
        return false;
    reply.result = *forced;
    m_context.port.Post(reply);
    return true;
}

template <typename TReply, typename TChange>
void CSimFileTransfer::AnswerFile(TReply& reply, uint32_t bank, uint32_t location, TChange change) {
    if (AnswerForced(reply))
        return;
    SFile* file = m_context.model.File(Address(bank, location));
    reply.result = file ? FT::kSuccess : FT::kNotFound;
    // The change must fill the reply before it is posted below. It may also remove the file, as
    // the delete request does, so the pointer must not be used after this call.
    if (file)
        change(*file);
    m_context.port.Post(reply);
}

template <typename TRequest, typename TReply>
void CSimFileTransfer::CopyOrMove(const TRequest& msg, bool move) {
    TReply reply(this);
    static_cast<FT::STwoFiles&>(reply) = msg;
    if (AnswerForced(reply))
        return;
    const SFile* source = m_context.model.File(Address(msg.srcBank, msg.srcLocation));
    // The destination is chosen while the source still occupies its own location. Moving a file
    // from 2 to 2 therefore lands in the first free location of the bank, not in 2.
    const auto location = FreeLocation(msg.dstBank, msg.dstLocation);
    // A missing source takes precedence over a missing destination. A success implies an open
    // partition, because FreeLocation finds nothing without one, and the Open calls below rely on
    // that.
    reply.result = !source ? FT::kNotFound : !location ? kFileExists : FT::kSuccess;
    if (reply.result == FT::kSuccess) {
        // The file is copied out first because erasing its entry leaves the source pointer
        // dangling. Inserting comes last, and the reply then names the location really used, which
        // can differ from the requested one.
        SFile file = *source;
        if (move)
            Open()->banks[msg.srcBank].files.erase(msg.srcLocation);
        Open()->banks[msg.dstBank].files[*location] = std::move(file);
        reply.dstLocation = *location;
    }
    m_context.port.Post(reply);
}

// With no partition open, the cast turns -1 into 4294967295, the largest uint32_t, as the
// partition number.
FT::SFileSpec CSimFileTransfer::Address(uint32_t bank, uint32_t location) const {
    return FT::SFileSpec(static_cast<uint32_t>(m_open), bank, location);
}

SPartition* CSimFileTransfer::Open() {
    return m_open < 0 ? nullptr : m_context.model.Partition(static_cast<uint32_t>(m_open));
}

// With entryCount 4 and files at 0 and 1, a request for 3 gives 3, while requests for 1 or for 9
// both give 2, the first free one. A full bank, an unknown bank or no open partition gives
// nullopt.
std::optional<uint32_t> CSimFileTransfer::FreeLocation(uint32_t bank, uint32_t location) {
    SBank* found = m_open < 0 ? nullptr : m_context.model.Bank(static_cast<uint32_t>(m_open), bank);
    if (!found)
        return std::nullopt;
    if (location < found->entryCount && !found->files.count(location))
        return location;
    for (uint32_t free = 0; free < found->entryCount; ++free)
        if (!found->files.count(free))
            return free;
    return std::nullopt;
}

uint32_t CSimFileTransfer::Blocks(const SFile& file) {
    const SPartition* partition = Open();
    if (!partition)
        return 0;
    // A block size of zero counts as 1, so the division below is always defined.
    const uint32_t blockSize = std::max<uint32_t>(1, partition->info.blockSize);
    // Rounds up to whole blocks, with the overhead counted as part of the file. With 256-byte
    // blocks and an overhead of 24, a size of 1000 needs 1279 / 256 = 4 blocks, and a size of 1001
    // needs 1280 / 256 = 5.
    return (file.size + partition->info.fileOverhead + blockSize - 1) / blockSize;
}

void CSimFileTransfer::Remove(const FT::SFileSpec& spec) {
    SPartition* partition = Open();
    SFile* file = m_context.model.File(spec);
    if (!partition || !file)
        return;
    // Without an erase the blocks of a deleted file are free at once.
    (partition->info.eraseSupported ? partition->deletedBlocks : partition->freeBlocks) += Blocks(*file);
    // Erasing the entry destroys the file, so its blocks have to be counted before this.
    partition->banks[spec.bank].files.erase(spec.location);
}

// This and the two notices below send nothing for an unknown partition or while its notices flag
// is off. The flag is set by the invalidate-enable request and belongs to the partition, which
// need not be the open one.
void CSimFileTransfer::NoticePartition(uint32_t partition) {
    const SPartition* found = m_context.model.Partition(partition);
    if (!found || !found->notices)
        return;
    FT::CInvalidatePart notice(this);
    notice.partition = partition;
    m_context.port.Post(notice);
}

void CSimFileTransfer::NoticeBank(uint32_t partition, uint32_t bank) {
    const SPartition* found = m_context.model.Partition(partition);
    if (!found || !found->notices)
        return;
    FT::CInvalidateBank notice(this);
    notice.partition = partition;
    notice.bank = bank;
    m_context.port.Post(notice);
}

void CSimFileTransfer::NoticeFile(uint32_t partition, uint32_t bank, uint32_t location) {
    const SPartition* found = m_context.model.Partition(partition);
    if (!found || !found->notices)
        return;
    FT::CInvalidateFile notice(this);
    notice.partition = partition;
    notice.bank = bank;
    notice.location = location;
    m_context.port.Post(notice);
}

void CSimFileTransfer::OnRequest(const FT::CQryPartList&) {
    FT::CRpyPartList reply(this);
    if (AnswerForced(reply))
        return;
    reply.result = FT::kSuccess;
    // The count is capped at kMaxListEntries before the loop uses it as the bound for the reply's
    // entries; partitions beyond that are not reported.
    reply.count =
        static_cast<uint32_t>(std::min<size_t>(m_context.model.partitions.size(), FT::kMaxListEntries));
    for (uint32_t i = 0; i < reply.count; ++i)
        reply.entries[i] = m_context.model.partitions[i].info;
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CQryBankList& msg) {
    FT::CRpyBankList reply(this);
    reply.partition = msg.partition;
    if (AnswerForced(reply))
        return;
    const SPartition* partition = m_context.model.Partition(msg.partition);
    reply.result = partition ? FT::kSuccess : kPartitionError;
    if (partition) {
        reply.count = static_cast<uint32_t>(std::min<size_t>(partition->banks.size(), FT::kMaxListEntries));
        for (uint32_t i = 0; i < reply.count; ++i) {
            FT::SetName(reply.entries[i].name, partition->banks[i].name.c_str());
            reply.entries[i].entryCount = partition->banks[i].entryCount;
        }
    }
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqBegin& msg) {
    FT::CAckBegin reply(this);
    reply.partition = msg.partition;
    if (AnswerForced(reply))
        return;
    const bool known = m_context.model.Partition(msg.partition) != nullptr;
    reply.result = known ? FT::kSuccess : kPartitionError;
    // A Begin for an unknown partition leaves the one opened before in place.
    if (known)
        m_open = static_cast<int>(msg.partition);
    m_context.port.Post(reply);
}

// Forgets the open partition together with the files being written and read, whose addresses
// contain its number. A forced result returns earlier and leaves all three as they are.
void CSimFileTransfer::OnRequest(const FT::CReqEnd&) {
    FT::CAckEnd reply(this);
    if (AnswerForced(reply))
        return;
    reply.result = FT::kSuccess;
    m_open = -1;
    m_writing.reset();
    m_reading.reset();
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CQryPartState& msg) {
    FT::CRpyPartState reply(this);
    if (AnswerForced(reply))
        return;
    const SPartition* partition = m_context.model.Partition(msg.partition);
    // The state is given only for the partition that is open. Asking for another one that exists
    // gets the same error as asking for an unknown one.
    reply.result = partition && static_cast<int>(msg.partition) == m_open ? FT::kSuccess : kPartitionError;
    if (reply.result == FT::kSuccess) {
        for (const SBank& bank : partition->banks)
            reply.fileCount += static_cast<uint32_t>(bank.files.size());
        reply.freeBlocks = partition->freeBlocks;
        reply.otherBlocks1 = partition->otherBlocks1;
        reply.deletedBlocks = partition->deletedBlocks;
        reply.otherBlocks2 = partition->otherBlocks2;
    }
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqFileCreate& msg) {
    FT::CAckFileCreate reply(this, &msg);
    if (AnswerForced(reply))
        return;
    const auto location = FreeLocation(msg.bank, msg.location);
    SPartition* partition = Open();
    // Without a location the reply tells two cases apart: no open partition is a partition error,
    // while an open one without a usable location is reported as kFileExists.
    if (!location) {
        reply.result = partition ? kFileExists : kPartitionError;
        m_context.port.Post(reply);
        return;
    }
    SFile file;
    file.name = msg.name;
    file.size = msg.size;
    file.type = msg.type;
    file.date = msg.date;
    file.category = msg.category;
    // The whole file is charged when it is created, from its announced size, and the writes do not
    // touch the block counts. A refusal comes before any change to the model.
    if (Blocks(file) > partition->freeBlocks) {
        reply.result = kNotEnoughSpace;
        m_context.port.Post(reply);
        return;
    }
    partition->freeBlocks -= Blocks(file);
    // Sized once: the writes that follow fill the created size.
    file.data.reserve(file.size);
    partition->banks[msg.bank].files[*location] = std::move(file);
    // Writing is tied to the location really given, which the reply reports. If 1 was asked for
    // and 2 was given, writes addressed to 1 are answered with kFileIsNotOpen.
    m_writing = Address(msg.bank, *location);
    m_writeEnded = false;
    reply.result = FT::kSuccess;
    reply.location = *location;
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqFileWrite& msg) {
    // Recorded before any check, so writes that fail or go unanswered are listed too.
    writes.emplace_back(msg.offset, msg.length);
    // One acknowledgement ends the writing of a file; later writes go unanswered.
    if (m_writeEnded)
        return;
    FT::CAckFileWrite reply(this, &msg);
    // A forced result ends the writing like a real failure. The file stays short, so a normal
    // Close afterwards answers kFileIncomplete if bytes are still missing.
    m_writeEnded = Forced().has_value();
    if (AnswerForced(reply))
        return;
    SFile* file = m_writing && *m_writing == Address(msg.bank, msg.location)
                      ? m_context.model.File(*m_writing)
                      : nullptr;
    // Data is only appended: each write must start where the stored data ends and stay within the
    // created size. For a size of 300, a write of 200 bytes at 0 and one of 100 at 200 are
    // accepted, but a second write starting at 150 fails.
    if (!file || msg.offset != file->data.size() || msg.offset + msg.length > file->size) {
        // The first write that fails ends the writing.
        reply.result = file ? kFileWriteError : kFileIsNotOpen;
        // Without a matching open file the writing is not marked as ended, so every such write
        // gets its own error reply.
        m_writeEnded = file != nullptr;
        m_context.port.Post(reply);
        return;
    }
    file->data.insert(file->data.end(), msg.data, msg.data + msg.length);
    // Writes before the last one get no reply. The one that reaches the created size sets the
    // checksum over the complete data and sends the single acknowledgement.
    if (file->data.size() == file->size) {
        file->UpdateCrc();
        reply.result = FT::kSuccess;
        m_writeEnded = true;
        m_context.port.Post(reply);
    }
}

void CSimFileTransfer::OnRequest(const FT::CReqFileClose& msg) {
    FT::CAckFileClose reply(this, &msg);
    const FT::SFileSpec spec = Address(msg.bank, msg.location);
    // Both matches are noted before the members are reset, because the result below still depends
    // on them. The resets come before the forced answer, so the file is closed even when a fault
    // dictates the result.
    const bool writing = m_writing && *m_writing == spec;
    const bool reading = m_reading && *m_reading == spec;
    if (writing)
        m_writing.reset();
    if (reading)
        m_reading.reset();
    if (AnswerForced(reply))
        return;
    const SFile* file = m_context.model.File(spec);
    if (!writing && !reading)
        reply.result = kFileIsNotOpen;
    else if (writing && file && file->data.size() < file->size)
        reply.result = kFileIncomplete;
    else
        reply.result = FT::kSuccess;
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqFileOpen& msg) {
    FT::CAckFileOpen reply(this, &msg);
    if (AnswerForced(reply))
        return;
    const FT::SFileSpec spec = Address(msg.bank, msg.location);
    reply.result = m_context.model.File(spec) ? FT::kSuccess : FT::kNotFound;
    // A failed open keeps the file opened for reading before. Only one file is open for reading at
    // a time, and a new success replaces it.
    if (reply.result == FT::kSuccess)
        m_reading = spec;
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqFileRead& msg) {
    FT::CAckFileRead reply(this, &msg);
    if (AnswerForced(reply))
        return;
    const SFile* file = m_reading && *m_reading == Address(msg.bank, msg.location)
                            ? m_context.model.File(*m_reading)
                            : nullptr;
    if (!file) {
        reply.result = kFileIsNotOpen;
        m_context.port.Post(reply);
        return;
    }
    const auto& fault = m_context.port.Fault();
    const bool altered = fault && fault->kind == SFault::kReadRange;
    // A kReadRange fault replaces the requested range, with its value as the length. The
    // replacement is still cut to the data that exists.
    const uint32_t offset = altered ? fault->offset : msg.offset;
    const uint32_t wanted = altered ? fault->value : msg.length;
    // With 100 bytes stored, a read of 20 at 90 gets 10 bytes, and a read at 120 gets none but
    // still succeeds.
    const uint32_t available =
        offset < file->data.size() ? static_cast<uint32_t>(file->data.size()) - offset : 0;
    reply.result = FT::kSuccess;
    reply.offset = offset;
    reply.length = std::min(wanted, available);
    // The offset is clamped to the data size so that the pointer never goes beyond the end of the
    // data, even for an offset far past it.
    reply.data = file->data.data() + std::min<size_t>(offset, file->data.size());
    // Records the range that was answered, after cutting and after any fault, not the one asked
    // for.
    reads.emplace_back(reply.offset, reply.length);
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqFileDelete& msg) {
    FT::CAckFileDelete reply(this, &msg);
    AnswerFile(reply, msg.bank, msg.location, [&](SFile&) { Remove(Address(msg.bank, msg.location)); });
}

void CSimFileTransfer::OnRequest(const FT::CReqFileCopy& msg) {
    CopyOrMove<FT::CReqFileCopy, FT::CAckFileCopy>(msg, false);
}

void CSimFileTransfer::OnRequest(const FT::CReqFileMove& msg) {
    CopyOrMove<FT::CReqFileMove, FT::CAckFileMove>(msg, true);
}

void CSimFileTransfer::OnRequest(const FT::CReqFileSwap& msg) {
    FT::CAckFileSwap reply(this);
    if (AnswerForced(reply))
        return;
    SFile* first = m_context.model.File(Address(msg.srcBank, msg.srcLocation));
    SFile* second = m_context.model.File(Address(msg.dstBank, msg.dstLocation));
    reply.result = first && second ? FT::kSuccess : FT::kNotFound;
    // The whole records trade places while both locations stay occupied. Both files lie in the
    // open partition, so the block counts need no change.
    if (first && second)
        std::swap(*first, *second);
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqFileRename& msg) {
    FT::CAckFileRename reply(this, &msg);
    AnswerFile(reply, msg.bank, msg.location, [&](SFile& file) { file.name = msg.name; });
}

void CSimFileTransfer::OnRequest(const FT::CReqFileConvert& msg) {
    FT::CAckFileConvert reply(this, &msg);
    // The file is left as it is; success only means that it exists.
    AnswerFile(reply, msg.bank, msg.location, [](SFile&) {});
}

void CSimFileTransfer::OnRequest(const FT::CQryFileIterate& msg) {
    FT::CRpyFileIterate reply(this, &msg);
    if (AnswerForced(reply))
        return;
    const SBank* bank = m_open < 0 ? nullptr : m_context.model.Bank(static_cast<uint32_t>(m_open), msg.bank);
    reply.result = FT::kNotFound;
    if (bank) {
        // The host walks a bank by sending back the last location it got. With files at 0, 3 and
        // 7, kNone gives 0, then 0 gives 3, 3 gives 7, and 7 gives kNotFound. The walk goes on
        // even if the file at the sent location has been deleted since.
        auto next = msg.location == FT::kNone ? bank->files.begin() : bank->files.upper_bound(msg.location);
        if (next != bank->files.end()) {
            reply.result = FT::kSuccess;
            reply.location = next->first;
        }
    }
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CQryFileInfo& msg) {
    FT::CRpyFileInfo reply(this, &msg);
    AnswerFile(reply, msg.bank, msg.location, [&](SFile& file) {
        reply.size = file.size;
        reply.type = file.type;
        reply.version = file.version;
        reply.date = file.date;
        reply.category = file.category;
        FT::SetName(reply.name, file.name.c_str());
        reply.attrUser = file.attrUser;
        reply.status = file.status;
        reply.crc = file.crc;
        // A recordBank set in the model overrides the bank in the reply; without one the reply
        // keeps the bank it already has.
        reply.bank = file.recordBank.value_or(reply.bank);
    });
}

void CSimFileTransfer::OnRequest(const FT::CReqEraseBlock& msg) {
    FT::CAckEraseBlock reply(this);
    if (AnswerForced(reply))
        return;
    SPartition* partition = Open();
    reply.result = partition ? FT::kSuccess : kPartitionError;
    // Only notes the job, capped at what there is to erase: asking for 50 blocks with 12 deleted
    // gives a total of 12. A new request replaces a running erase.
    if (partition)
        m_erase = SErase{std::min(msg.blockCount, partition->deletedBlocks), 0, false};
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqEraseAll&) {
    FT::CAckEraseAll reply(this);
    if (AnswerForced(reply))
        return;
    SPartition* partition = Open();
    reply.result = partition ? FT::kSuccess : kPartitionError;
    // The total is fixed now and becomes the free count when the format ends. The files stay in
    // place until then.
    if (partition)
        m_erase = SErase{partition->freeBlocks + partition->otherBlocks1 + partition->deletedBlocks +
                             partition->otherBlocks2,
                         0, true};
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CQryEraseStatus&) {
    FT::CRpyEraseStatus reply(this);
    if (AnswerForced(reply))
        return;
    SPartition* partition = Open();
    if (!m_erase || !partition) {
        reply.result = FT::kNotFound;
        m_context.port.Post(reply);
        return;
    }
    // By default a quarter of the total, rounded up, so that four queries suffice. A total of 10
    // gives steps of 3 and reports 3, 6, 9 and 10. A total of 0 is finished at the first query.
    const uint32_t step = eraseStep ? eraseStep : std::max<uint32_t>(1, (m_erase->total + 3) / 4);
    m_erase->done = std::min(m_erase->total, m_erase->done + step);
    reply.result = FT::kSuccess;
    reply.total = m_erase->total;
    reply.done = m_erase->done;
    reply.busy = m_erase->done < m_erase->total;
    // The model changes only here, once the last step is done. A format empties the banks but
    // keeps the banks themselves, while a block erase moves its total from deleted to free.
    if (!reply.busy) {
        if (m_erase->format) {
            for (SBank& bank : partition->banks)
                bank.files.clear();
            partition->freeBlocks = m_erase->total;
            partition->otherBlocks1 = partition->deletedBlocks = partition->otherBlocks2 = 0;
        } else {
            partition->deletedBlocks -= m_erase->total;
            partition->freeBlocks += m_erase->total;
        }
        // The finished erase is forgotten, so a further status query answers kNotFound until a new
        // one is started.
        m_erase.reset();
    }
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqEraseCancel&) {
    FT::CAckEraseCancel reply(this);
    if (AnswerForced(reply))
        return;
    reply.result = FT::kSuccess;
    // The model has not been changed by an unfinished erase, so dropping it needs no undoing.
    // Cancelling with none running succeeds as well.
    m_erase.reset();
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqReset&) {
    FT::CAckReset reply(this);
    if (AnswerForced(reply))
        return;
    // Drops the work in progress but keeps the open partition and the model's contents.
    m_writing.reset();
    m_reading.reset();
    m_erase.reset();
    reply.result = FT::kSuccess;
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqInvalidateEnable& msg) {
    FT::CAckInvalidateEnable reply(this);
    reply.partition = msg.partition;
    if (AnswerForced(reply))
        return;
    SPartition* partition = m_context.model.Partition(msg.partition);
    reply.result = partition ? FT::kSuccess : kPartitionError;
    if (partition)
        partition->notices = msg.enable;
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CQryFileGetDependency& msg) {
    FT::CRpyFileGetDependency reply(this, &msg);
    AnswerFile(reply, msg.bank, msg.location, [&](SFile& file) {
        // Copies at most kMaxDeps entries, and the count in the reply is the number copied, not
        // the number the file has.
        reply.count = static_cast<uint32_t>(std::min<size_t>(file.deps.size(), FT::CDepBase::kMaxDeps));
        std::copy_n(file.deps.begin(), reply.count, reply.deps.begin());
    });
}

void CSimFileTransfer::OnRequest(const FT::CReqFileSetDependency& msg) {
    FT::CAckFileSetDependency reply(this, &msg);
    AnswerFile(reply, msg.bank, msg.location, [&](SFile& file) {
        // Replaces the old list, so a count of 0 clears it. The cap keeps the range inside the
        // message when its count is larger than kMaxDeps.
        file.deps.assign(msg.deps.begin(),
                         msg.deps.begin() + std::min<uint32_t>(msg.count, FT::CDepBase::kMaxDeps));
    });
}

void CSimFileTransfer::OnRequest(const FT::CReqFileSetFocus& msg) {
    FT::CAckFileSetFocus reply(this, &msg);
    // The focus is kept as an address, not tied to the file, so deleting or moving the file does
    // not change it.
    AnswerFile(reply, msg.bank, msg.location,
               [&](SFile&) { m_context.model.focus = Address(msg.bank, msg.location); });
}

void CSimFileTransfer::OnRequest(const FT::CQryFileGetFocus&) {
    FT::CRpyFileGetFocus reply(this);
    if (AnswerForced(reply))
        return;
    const FT::SFileSpec& focus = m_context.model.focus;
    // The model holds one focus for all partitions, and it is found only while its own partition
    // is open. Bank and location are filled in either way, so the result has to be checked first.
    reply.result = static_cast<int>(focus.partition) == m_open ? FT::kSuccess : FT::kNotFound;
    reply.bank = focus.bank;
    reply.location = focus.location;
    m_context.port.Post(reply);
}

void CSimFileTransfer::OnRequest(const FT::CReqFileSetCategory& msg) {
    FT::CAckFileSetCategory reply(this, &msg);
    AnswerFile(reply, msg.bank, msg.location, [&](SFile& file) { file.category = msg.category; });
}

void CSimFileTransfer::OnRequest(const FT::CQryContentVersion&) {
    m_context.port.Post(FT::CRpyContentVersion(this, m_context.model.contentVersion));
}

} // namespace TestSupport::Sim
