#pragma once

#include "lib/foundation/filestream/Result.h"
#include "lib/foundation/filesystem/FileType.h"

#include <wx/datetime.h>

namespace Quarn::FileStream {

// Describes one instrument file wherever it is: on disk, in the instrument or about
// to be written. An unsigned value of -1 (0xFFFFFFFF) means unknown, the invalid date
// an unknown date. An unknown checksum is asked from the lazy-checksum hook, which the
// open container provides, on first request.
class CMetaData {
public:
    // Computes the checksum of a record on request.
    class ILazyCRC {
    public:
        // Writes the checksum, or -1 when it cannot be had, through the pointer.
        virtual EResult LazyCRC_GetCRC(unsigned int* crc) = 0;
        virtual ~ILazyCRC() = default;
    };

    static constexpr unsigned int kUnknown = 0xFFFFFFFF;

    CMetaData();
    CMetaData(unsigned int bank, unsigned int entry, const wxString& name, unsigned int crc,
              unsigned int size, const FileSystem::CFileType& type, const wxDateTime& date,
              unsigned int version, unsigned int category);

    // Back to unknown values, except bank and entry; the date becomes the 1970 epoch.
    void Init();

    unsigned int GetBank() const { return m_bank; }
    void SetBank(unsigned int bank) { m_bank = bank; }
    unsigned int GetEntry() const { return m_entry; }
    void SetEntry(unsigned int entry) { m_entry = entry; }
    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    unsigned int GetSize() const { return m_size; }
    void SetSize(unsigned int size) { m_size = size; }
    const FileSystem::CFileType& GetFileType() const { return m_type; }
    void SetFileType(const FileSystem::CFileType& type) { m_type = type; }
    const wxDateTime& GetDate() const { return m_date; }
    void SetDate(const wxDateTime& date) { m_date = date; }
    unsigned int GetVersion() const { return m_version; }
    void SetVersion(unsigned int version) { m_version = version; }
    unsigned int GetCategory() const { return m_category; }
    void SetCategory(unsigned int category) { m_category = category; }

    // -1 makes the checksum unknown again.
    void SetCRC(unsigned int crc) { m_crc = crc; }
    // The stored checksum; while it is unknown the hook is asked to fill it in.
    unsigned int GetCRC() const;

    void SetLazyCRC(ILazyCRC* hook) { m_hook = hook; }
    ILazyCRC* GetLazyCRC() const;

private:
    unsigned int m_bank;
    unsigned int m_entry;
    wxString m_name;
    mutable unsigned int m_crc;
    unsigned int m_size;
    FileSystem::CFileType m_type;
    wxDateTime m_date;
    unsigned int m_version;
    unsigned int m_category;
    ILazyCRC* m_hook;
};

// The hook of a new record: it has no checksum to give.
class CDummyHook : public CMetaData::ILazyCRC {
public:
    EResult LazyCRC_GetCRC(unsigned int* crc) override;
};

extern CDummyHook s_defaultHook;

} // namespace Quarn::FileStream
