#pragma once

#include "lib/foundation/filestream/MetaData.h"
#include "lib/protocol/filetransfer/FileSpec.h"

#include <vector>

namespace Quarn::Protocol::FileTransfer {

using Dufa::Protocol::FileTransfer::EFileStatus;
using Dufa::Protocol::FileTransfer::SDepSpec;
using Dufa::Protocol::FileTransfer::SFileSpec;

// What the host knows of one file on the instrument. The metadata's bank and entry
// together with the partition are the file's address.
class CFile {
public:
    // The file's place in the host's command queue.
    enum EFlag : unsigned int {
        kNoFlag = 0,
        kQueued = 1,
        kCleaning = 2,
        kDownloading = 3,
        kCompleted = 4,
    };

    enum EDepState : unsigned int {
        kDepsValid = 0,
        kDepsUnread = 1,
        kDepsFailed = 2,
    };

    CFile();
    explicit CFile(const FileStream::CMetaData& metadata);
    explicit CFile(const SFileSpec& spec);
    CFile(const SFileSpec& spec, const wxString& name, unsigned int crc, unsigned int size,
          const FileSystem::CFileType& type, const wxDateTime& date, unsigned int version,
          unsigned int category, unsigned int attrUser, EFileStatus status);
    CFile(const CFile& other);
    CFile& operator=(const CFile& other) = default;
    virtual ~CFile() = default;

    // Rebuilt on each call; valid while the record lives.
    const SFileSpec& GetSpec() const;
    void SetSpec(const SFileSpec& spec);

    FileStream::CMetaData& GetMetaData() { return m_metadata; }
    const FileStream::CMetaData& GetMetaData() const { return m_metadata; }
    unsigned int GetPartition() const { return m_partition; }
    void SetPartition(unsigned int partition) { m_partition = partition; }
    unsigned int GetAttrUser() const { return m_attrUser; }
    void SetAttrUser(unsigned int attrUser) { m_attrUser = attrUser; }
    EFileStatus GetStatus() const { return m_status; }
    void SetStatus(EFileStatus status) { m_status = status; }
    unsigned int GetUserData() const { return m_userData; }
    void SetUserData(unsigned int userData) { m_userData = userData; }
    EFlag GetFlag() const { return m_flag; }
    void SetFlag(EFlag flag) { m_flag = flag; }
    EDepState GetDepState() const { return m_depState; }
    void SetDepState(EDepState state) { m_depState = state; }
    std::vector<SDepSpec>& GetDeps() { return m_deps; }
    const std::vector<SDepSpec>& GetDeps() const { return m_deps; }
    void SetDeps(const std::vector<SDepSpec>& deps) { m_deps = deps; }

    // Back to no address and the default state; the rest of the metadata and the
    // dependency list stay.
    void Init();

    // The text of a queue flag; the download percentage is the record's user data.
    wxString GetFlagString(EFlag flag) const;
    // "1024 B", "977 KB", "9.5 MB": megabytes above 1000000 bytes.
    wxString GetFormattedSizeString() const;

private:
    FileStream::CMetaData m_metadata;
    mutable SFileSpec m_spec;
    unsigned int m_partition = Dufa::Protocol::FileTransfer::kNone;
    unsigned int m_attrUser = 0;
    EFileStatus m_status = Dufa::Protocol::FileTransfer::kFileStatusNone;
    EFlag m_flag = kNoFlag;
    unsigned int m_userData = 0;
    EDepState m_depState = kDepsUnread;
    std::vector<SDepSpec> m_deps;
};

} // namespace Quarn::Protocol::FileTransfer
