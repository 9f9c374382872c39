#include "lib/protocol/filetransfer/File.h"

namespace Quarn::Protocol::FileTransfer {

CFile::CFile() {
    Init();
}

CFile::CFile(const FileStream::CMetaData& metadata) : m_metadata(metadata) {
    Init();
}

CFile::CFile(const SFileSpec& spec) {
    m_metadata.Init();
    SetSpec(spec);
}

CFile::CFile(const SFileSpec& spec, const wxString& name, unsigned int crc, unsigned int size,
             const FileSystem::CFileType& type, const wxDateTime& date, unsigned int version,
             unsigned int category, unsigned int attrUser, EFileStatus status)
    : m_metadata(spec.bank, spec.location, name, crc, size, type, date, version, category),
      m_partition(spec.partition), m_attrUser(attrUser), m_status(status) {}

CFile::CFile(const CFile& other)
    : m_metadata(other.m_metadata), m_partition(other.m_partition), m_attrUser(other.m_attrUser),
      m_status(other.m_status), m_flag(other.m_flag), m_userData(other.m_userData),
      m_depState(other.m_depState), m_deps(other.m_deps) {}

const SFileSpec& CFile::GetSpec() const {
    m_spec = SFileSpec(m_partition, m_metadata.GetBank(), m_metadata.GetEntry());
    return m_spec;
}

void CFile::SetSpec(const SFileSpec& spec) {
    m_partition = spec.partition;
    m_metadata.SetBank(spec.bank);
    m_metadata.SetEntry(spec.location);
}

void CFile::Init() {
    SetSpec(SFileSpec());
    m_attrUser = 0;
    m_status = Dufa::Protocol::FileTransfer::kFileStatusNone;
    m_flag = kNoFlag;
    m_userData = 0;
    m_depState = kDepsUnread;
}

wxString CFile::GetFlagString(EFlag flag) const {
    switch (flag) {
    case kNoFlag:
        return "No flag";
    case kQueued:
        return "Queued";
    case kCleaning:
        return "Cleaning...";
    case kDownloading:
        return wxString::Format("Downloading... (%d%%)", static_cast<int>(m_userData));
    case kCompleted:
        return "Completed";
    }
    return wxString::Format("Unknown flag: %d", static_cast<int>(flag));
}

wxString CFile::GetFormattedSizeString() const {
    const unsigned int size = m_metadata.GetSize();
    if (size <= 1024)
        return wxString::Format("%u B", size);
    if (size <= 1000000)
        return wxString::Format("%.0f KB", size / 1024.0);
    return wxString::Format("%.1f MB", size / 1048576.0);
}

} // namespace Quarn::Protocol::FileTransfer
