#pragma once

#include "lib/filemanager/base/Partition.h"
#include "lib/product/FileType.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

namespace Quarn::Product {

// Where the warnings send the user for fresh content and software.
inline constexpr const char kMakerWebAddress[] = "https://www.tolvane.com";

enum ECheck : uint32_t {
    kCheckFileStatus = 0,
    kCheckFileCnt = 1,
    kCheckFileCntNonZero = 2,
    kCheckFileVersion = 3,
    kCheckOldPedalSounds = 4,
};

// A test run on a partition after it has been read from the instrument; a failing
// test leaves a warning for the user in its message.
class CCheck {
public:
    using CPartition = FileManager::CPartition;
    using CFile = Protocol::FileTransfer::CFile;

    CCheck(ECheck type, const wxString& errorMessage) : m_errorMessage(errorMessage), m_type(type) {}
    virtual ~CCheck() = default;

    virtual std::unique_ptr<CCheck> Clone() const = 0;
    virtual bool IsOk(CPartition& partition) const = 0;
    virtual bool IsOk(const CFile& file) const = 0;

    bool Equals(const CCheck& other) const { return m_type == other.m_type; }
    const wxString& GetErrorMessage() const { return m_errorMessage; }
    ECheck GetType() const { return m_type; }

protected:
    // The message may change with the file that failed.
    mutable wxString m_errorMessage;

private:
    ECheck m_type;
};

// A check that fails when one of the partition's files fails.
class CCheckEveryFile : public CCheck {
public:
    using CCheck::CCheck;
    using CCheck::IsOk;
    bool IsOk(CPartition& partition) const override;
};

// Every file must have status 0.
class CCheckFileStatus : public CCheckEveryFile {
public:
    explicit CCheckFileStatus(const wxString& entityName);

    std::unique_ptr<CCheck> Clone() const override { return std::make_unique<CCheckFileStatus>(*this); }
    using CCheckEveryFile::IsOk;
    bool IsOk(const CFile& file) const override;

private:
    wxString m_entityName;
};

// The partition holds exactly the expected number of files.
class CCheckFileCnt : public CCheck {
public:
    CCheckFileCnt(const wxString& entityName, uint32_t expectedCnt);

    std::unique_ptr<CCheck> Clone() const override { return std::make_unique<CCheckFileCnt>(*this); }
    bool IsOk(CPartition& partition) const override { return partition.GetFileCnt() == m_expectedCnt; }
    bool IsOk(const CFile&) const override { return true; }

private:
    uint32_t m_expectedCnt;
};

// The partition holds at least one file.
class CCheckFileCntNonZero : public CCheck {
public:
    explicit CCheckFileCntNonZero(const wxString& entityName);

    std::unique_ptr<CCheck> Clone() const override { return std::make_unique<CCheckFileCntNonZero>(*this); }
    bool IsOk(CPartition& partition) const override { return partition.GetFileCnt() > 0; }
    bool IsOk(const CFile&) const override { return true; }
};

// Every file is at least of the given version (an unknown version counts as the highest).
class CCheckFileVersion : public CCheckEveryFile {
public:
    CCheckFileVersion(uint32_t versionMin, const wxString& message)
        : CCheckEveryFile(kCheckFileVersion, message), m_versionMin(versionMin) {}

    std::unique_ptr<CCheck> Clone() const override { return std::make_unique<CCheckFileVersion>(*this); }
    using CCheckEveryFile::IsOk;
    bool IsOk(const CFile& file) const override { return file.GetMetaData().GetVersion() >= m_versionMin; }

private:
    uint32_t m_versionMin;
};

// Never fails: when one piano sound has a bad status, every piano sound of the
// partition is given that status.
class CCheckOldPedalSounds : public CCheck {
public:
    CCheckOldPedalSounds();

    std::unique_ptr<CCheck> Clone() const override { return std::make_unique<CCheckOldPedalSounds>(*this); }
    bool IsOk(CPartition& partition) const override;
    bool IsOk(const CFile& file) const override;

private:
    mutable Protocol::FileTransfer::EFileStatus m_status{};
};

class CCheckList : public CListBase<CCheck> {
public:
    // The first failing check leaves its message and type; all passing leaves them as they were.
    bool IsOk(FileManager::CPartition& partition) const;
    bool IsOk(const Protocol::FileTransfer::CFile& file) const;

    const wxString& GetErrorMessage() const { return m_errorMessage; }
    ECheck GetErrorCheck() const { return m_errorCheck; }

private:
    template <typename TArg> bool Run(TArg& arg) const;

    mutable wxString m_errorMessage;
    mutable ECheck m_errorCheck = kCheckFileStatus;
};

} // namespace Quarn::Product
