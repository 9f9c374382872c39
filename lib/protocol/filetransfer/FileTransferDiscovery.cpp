#include "lib/protocol/filetransfer/FileTransfer.h"
#include "lib/protocol/filetransfer/Messages.h"
#include "lib/protocol/usb/PortUSB.h"

namespace Quarn::Protocol::FileTransfer {

namespace {

constexpr uint32_t kUnknownCRC = 0xFFFFFFFF;

} // namespace

// The partition list and one bank list per partition.

EResult CFileTransfer::GetPartitionListAsync() {
    if (m_state != kIdle)
        return kBusy;
    return Request(Wire::CQryPartList(this), kPartListAsked);
}

void CFileTransfer::GetNextBankList(unsigned int partition) {
    Wire::CQryBankList query(this);
    query.partition = partition;
    Request(query, kBankListAsked);
}

bool CFileTransfer::Hack_IsEraseSupported(const Wire::CRpyPartList::SInfo& entry) const {
    if (GetVersion() >= Wire::kVersion5)
        return entry.eraseSupported;
    if (!entry.flagLast)
        return true;
    const auto* usb = dynamic_cast<const Port::CPortUSB*>(GetPort());
    return usb && usb->GetDeviceCap().GetProductName() == "Vesk Zenta" &&
           wxString::FromUTF8(entry.name) == "Program";
}

bool CFileTransfer::Hack_IsDepsSupported(const Wire::CRpyPartList::SInfo& entry) const {
    return entry.depsSupported && GetVersion() > Wire::kVersion5;
}

void CFileTransfer::OnReply(const Wire::CRpyPartList& msg) {
    StopTimer();
    if (!Expect({kPartListAsked}, "CRpyPartList"))
        return;
    if (msg.result != 0) {
        m_partitionCount = 0;
        m_state = kFailed;
        m_callback->OnPartitionList(kError, m_partitions.data(), 0,
                                    FailureText("CRpyPartList failed: %s (%d)", msg.result));
        return;
    }
    // The reader refuses more entries than the records hold.
    m_partitionCount = msg.count;
    for (unsigned int i = 0; i < m_partitionCount; ++i) {
        const Wire::CRpyPartList::SInfo& entry = msg.entries[i];
        CPartInfo& info = m_partitions[i];
        CPartProps& props = info.props;
        info.index = static_cast<int>(i);
        props.blockSize = entry.blockSize;
        props.fileOverhead = entry.fileOverhead;
        props.writeAlign = entry.writeAlign;
        props.spare = entry.spare;
        std::copy_n(entry.flags.begin(), props.flags.size(), props.flags.begin());
        props.flag8 = entry.flags[8];
        props.flagLast = entry.flagLast;
        props.crcValid = entry.crcValid;
        props.eraseSupported = Hack_IsEraseSupported(entry);
        props.depsSupported = Hack_IsDepsSupported(entry);
        props.name = wxString::FromUTF8(entry.name);
    }
    if (m_partitionCount == 0) {
        m_state = kIdle;
        m_callback->OnPartitionList(kSuccess, m_partitions.data(), 0, "Success");
        return;
    }
    GetNextBankList(0);
}

void CFileTransfer::OnReply(const Wire::CRpyBankList& msg) {
    StopTimer();
    if (!Expect({kBankListAsked}, "CRpyBankList"))
        return;
    // A bank list of a partition the list did not name is refused like a failed one.
    const uint32_t result =
        msg.result == 0 && msg.partition >= m_partitionCount ? uint32_t(Wire::kPartitionError) : msg.result;
    if (result != 0) {
        m_state = kFailed;
        m_callback->OnPartitionList(kError, m_partitions.data(), static_cast<int>(m_partitionCount),
                                    wxString::Format("CRpyBankList failed: %d", int(result)));
        return;
    }
    CPartProps& props = m_partitions[msg.partition].props;
    props.bankCount = msg.count;
    for (unsigned int j = 0; j < msg.count; ++j) {
        props.banks[j].SetEntryCnt(msg.entries[j].entryCount);
        props.banks[j].SetBankName(wxString::FromUTF8(msg.entries[j].name));
    }
    if (msg.partition + 1 < m_partitionCount) {
        GetNextBankList(msg.partition + 1);
        return;
    }
    m_state = kIdle;
    m_callback->OnPartitionList(kSuccess, m_partitions.data(), static_cast<int>(m_partitionCount), "Success");
}

// The state of the open partition, and the listing of its files.

EResult CFileTransfer::GetPartitionStateOnlyAsync(unsigned int partition) {
    if (const EResult refused = Check(partition))
        return refused;
    Wire::CQryPartState query(this);
    query.partition = partition;
    return Request(query, kPartStateAsked);
}

EResult CFileTransfer::GetPartitionStateAndFileListAsync(unsigned int partition) {
    if (const EResult refused = Check(partition))
        return refused;
    Wire::CQryPartState query(this);
    query.partition = partition;
    return Request(query, kPartStateThenListAsked);
}

EResult CFileTransfer::GetFileListAsync(unsigned int partition) {
    if (const EResult refused = Check(partition))
        return refused;
    StartFileList();
    return kSuccess;
}

void CFileTransfer::StartFileList() {
    FreeFileList();
    FileIterateNext(0, Wire::kNone);
}

void CFileTransfer::FileIterateNext(unsigned int bank, unsigned int location) {
    m_iterBank = bank;
    m_iterLocation = location;
    Wire::CQryFileIterate query(this);
    query.bank = bank;
    query.location = location;
    Request(query, kIterateAsked);
}

void CFileTransfer::OnReply(const Wire::CRpyPartState& msg) {
    StopTimer();
    if (!Expect({kPartStateAsked, kPartStateThenListAsked}, "CRpyPartState"))
        return;
    const bool withList = m_state == kPartStateThenListAsked;
    if (msg.result != 0) {
        m_state = kFailed;
        const wxString text = FailureText("CRpyPartState failed: %s (%d)", msg.result);
        if (withList)
            m_callback->OnPartitionState(kError, m_files, Current(), text);
        else
            m_callback->OnPartitionState(kError, Current(), text);
        return;
    }
    CPartInfo& info = Current();
    info.fileCount = msg.fileCount;
    info.freeBlocks = msg.freeBlocks;
    info.otherBlocks1 = msg.otherBlocks1;
    info.deletedBlocks = msg.deletedBlocks;
    info.otherBlocks2 = msg.otherBlocks2;
    m_state = kIdle;
    if (withList)
        StartFileList();
    else
        m_callback->OnPartitionState(kSuccess, info, "Success");
}

void CFileTransfer::OnReply(const Wire::CRpyFileIterate& msg) {
    StopTimer();
    if (!Expect({kIterateAsked}, "CRpyFileIterate"))
        return;
    if (msg.result == Wire::kNotFound) {
        // The bank after the one asked about: a reply cannot send the walk back.
        const unsigned int next = m_iterBank + 1;
        if (next < Current().props.bankCount) {
            FileIterateNext(next, Wire::kNone);
            return;
        }
        m_state = kIdle;
        m_callback->OnPartitionState(kSuccess, m_files, Current(), "Success");
        return;
    }
    // The next file lies in the bank asked about, after the file asked from; any other
    // address would walk in circles.
    const bool forward = msg.bank == m_iterBank && msg.location != Wire::kNone &&
                         (m_iterLocation == Wire::kNone || msg.location > m_iterLocation);
    const uint32_t result = msg.result == 0 && !forward ? uint32_t(Wire::kIterateError) : msg.result;
    if (result != 0) {
        m_state = kFailed;
        m_callback->OnPartitionState(kError, m_files, Current(),
                                     FailureText("CRpyFileIterate failed: %s (%d)", result));
        return;
    }
    m_iterLocation = msg.location;
    GetFileInfoAsync(m_iterBank, m_iterLocation, kListInfoAsked);
}

// File information, in a listing and for one file.

EResult CFileTransfer::GetFileInfoAsync(const SFileSpec& spec) {
    if (const EResult refused = Check(spec.partition))
        return refused;
    GetFileInfoAsync(spec.bank, spec.location, kFileInfoAsked);
    return kSuccess;
}

void CFileTransfer::GetFileInfoAsync(unsigned int bank, unsigned int location, EState state) {
    Wire::CQryFileInfo query(this);
    query.bank = bank;
    query.location = location;
    Request(query, state);
}

CFile* CFileTransfer::MakeFileRecord(const Wire::CRpyFileInfo& msg, EResult& result) const {
    const SFileSpec spec(static_cast<unsigned int>(m_currentPartition), msg.bank, msg.location);
    if (msg.result != 0) {
        auto* file = new CFile(spec);
        file->GetMetaData().SetName("(Unknown name)");
        file->SetStatus(Wire::kFileStatusUnreadable);
        result = msg.result == Wire::kNotFound ? kNoFile : kSuccess;
        return file;
    }
    const bool crcValid = m_partitions[m_currentPartition].props.crcValid;
    result = kSuccess;
    return new CFile(spec, wxString::FromUTF8(msg.name), crcValid ? msg.crc : kUnknownCRC, msg.size,
                     FileSystem::CFileType(msg.type), wxDateTime(wxLongLong(msg.date) * 1000), msg.version,
                     msg.category, msg.attrUser, EFileStatus(msg.status));
}

void CFileTransfer::OnReply(const Wire::CRpyFileInfo& msg) {
    StopTimer();
    if (!Expect({kListInfoAsked, kFileInfoAsked, kUploadInfoAsked}, "CRpyFileInfo"))
        return;
    if (m_state == kUploadInfoAsked) {
        OnUploadInfo(msg);
        return;
    }
    if (m_state == kFileInfoAsked && msg.result != 0 && msg.result != Wire::kNotFound) {
        m_state = kFailed;
        m_callback->OnFileInfoCompleted(kError, CFile(),
                                        FailureText("CRpyFileInfo failed: %s (%d)", msg.result));
        return;
    }
    EResult result = kSuccess;
    std::unique_ptr<CFile> file(MakeFileRecord(msg, result));
    const bool askDeps = IsDepsSupported() && result != kNoFile;
    if (m_state == kListInfoAsked) {
        if (!m_files.Find(file->GetSpec()))
            m_files.Add(file.release());
        // The walk goes on from the file the iteration found.
        if (askDeps)
            AskDependencies(msg.bank, msg.location, kListDepsAsked);
        else
            FileIterateNext(m_iterBank, m_iterLocation);
        return;
    }
    m_pendingFile = std::move(file);
    m_pendingResult = result;
    if (askDeps) {
        AskDependencies(msg.bank, msg.location, kFileInfoDepsAsked);
        return;
    }
    m_state = kIdle;
    OnSingleFileInfoCompleted();
}

void CFileTransfer::OnSingleFileInfoCompleted() {
    std::unique_ptr<CFile> file = std::move(m_pendingFile);
    m_callback->OnFileInfoCompleted(m_pendingResult, *file, "Success");
}

} // namespace Quarn::Protocol::FileTransfer
