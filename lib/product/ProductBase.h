#pragma once

#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/filestream/VeskFileInput.h"
#include "lib/foundation/filesystem/File.h"
#include "lib/foundation/filesystem/FileExtension.h"
#include "lib/foundation/filesystem/Folder.h"
#include "lib/product/Partition.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Quarn::SoundLibrary {
// A sound-library category: main category in the low 16 bits, sub-category in the high 16 bits.
using CategoryID = uint32_t;
} // namespace Quarn::SoundLibrary

namespace Quarn::Product {

extern const wxString kPartitionNamePiano;
extern const wxString kPartitionNameSampLib;

// Stand in for a missing partition, so a lookup never answers null.
extern const SPartition g_dummyPart;
extern SPartition g_dummyPartNonConst;

// The identity of a connected unit.
struct SCaps {
    uint32_t id = 0;
    uint32_t osVersion = 0;
    uint32_t build = 0;
    uint32_t protocolVersion = 0;
    uint32_t model = 0;
};

// Whether a category list shows the sample library (1) or another partition (0).
enum ECategoryIntrumentType : uint32_t { kCategoryInstrumentOther = 0, kCategoryInstrumentSampLib = 1 };

enum EArchive : uint32_t { kArchiveBackup = 0, kArchiveBundle = 1 };

struct SSetListInfo {
    bool isSupported = false;
    uint32_t setListMode = 0;
};

// Why a backup made by a newer OS of the model cannot be restored, with where to update.
wxString S_NewerOsBackupText(const wxString& modelName);
// Why an archive ("backup archive", "bundle") of another content version cannot be used:
// the detail names both versions, as " (archive is v4, instrument is v5)".
wxString S_ContentMismatchText(const wxString& what, const wxString& detail);

// One instrument model: its name, the identity of the connected unit, the OS versions
// it accepts, the partitions of its memory with the files each holds, and the answers
// to the questions the rest of the program asks about it.
class CProductBase {
public:
    static constexpr uint32_t kVersionOpen = 0xEFFFFFFF;
    static constexpr uint32_t kNoContentVersion = 0xFFFFFFFF;

    CProductBase(const wxString& name, const SCaps& caps);
    CProductBase(const CProductBase&) = delete;
    CProductBase& operator=(const CProductBase&) = delete;
    virtual ~CProductBase() = default;

    virtual wxString GetName() const { return m_name; }
    virtual uint32_t GetVersion_Min() const { return versionMin; }
    virtual uint32_t GetVersion_Recommended() const { return versionRecommended; }
    virtual uint32_t GetVersion_Max() const { return versionMax; }
    // Never null: a placeholder partition stands in for one that is not there.
    virtual const SPartition* GetPartitionByName(const wxString& name) const;
    virtual const SPartition* GetPartition(uint32_t index) const;
    virtual bool IsPartitionSupported(const wxString& name) const;
    // Answers 0 when the list should filter by the categories filled in.
    virtual int BankToCategories(ECategoryIntrumentType type, uint32_t bank,
                                 std::vector<SoundLibrary::CategoryID>& categories) const;
    virtual void AddExtraCategories(SoundLibrary::CategoryID category,
                                    std::vector<SoundLibrary::CategoryID>& categories) const {}
    virtual bool Bundle_IsMultiBankDownloadOk(uint32_t contentVersion) const { return false; }
    virtual bool IsOrganizeUniqueNamesEnabled() const { return false; }
    virtual bool IsFileCacheSupported() const { return false; }
    virtual bool IsSampleEditor3Supported() const { return false; }
    // Whether a file dropped on the sample library is transcoded first.
    virtual bool IsTranscode(const FileSystem::CFile& localFile) const { return false; }
    virtual const FileSystem::CFileExtension& GetExt_Backup() const { return backupExt; }
    virtual wxString GetDesc_Backup() const { return backupDesc; }
    virtual int SetModel(uint16_t model) { return 0; }
    virtual uint32_t GetKeyboardLoKey() const { return keyboardLoKey; }
    virtual uint32_t GetKeyboardHiKey() const { return keyboardHiKey; }
    virtual const FileStream::IConvert* GetLocationConverter() const {
        return &FileStream::IConvert::GetDefault();
    }
    virtual bool ContentVersion_IsSupported(uint32_t contentVersion) const { return contentVersion == 0; }
    virtual void ContentVersion_Set(uint32_t contentVersion) { this->contentVersion = contentVersion; }
    // 0 accepts the unpacked archive; any other answer rejects it, and Archive_GetResultString
    // then tells why.
    int Archive_OnPostUnZip(EArchive kind, const FileSystem::CFolder& folder, uint32_t contentVersion);
    virtual void OnConnect(const FileManager::ICommandEx& connection) { CreatePartitionLookup(connection); }
    // The same for a connection whose partitions the model may adjust.
    virtual void OnConnect(FileManager::ICommandEx& connection) { OnConnect(std::as_const(connection)); }
    virtual const SSetListInfo& GetSetListInfo() const;

    // Registers a partition under its name; the model owns it. A name already taken is kept.
    void Add(std::unique_ptr<SPartition> partition);
    SPartition* Get(const wxString& name);
    const std::map<wxString, std::unique_ptr<SPartition>>& GetPartitions() const { return partitions; }
    const SCaps& GetCaps() const { return caps; }
    uint32_t ContentVersion_Get() const { return contentVersion; }
    const wxString& Archive_GetResultString() const { return archiveResult; }
    bool IsSamplesSupported() const;
    wxString GetFileDesc(const FileSystem::CFileExtension& ext) const;
    wxString GetFileDesc(const FileSystem::CFileType& type) const;
    // Replaces the version window of an extension in a partition; false without that partition.
    bool SetExtensionVersion(const wxString& partitionName, const FileSystem::CFileExtension& ext,
                             uint32_t versionMin, uint32_t versionMax, const wxString& label);
    void CreatePartitionLookup(const FileManager::ICommandEx& connection);

protected:
    // The model's own test of an unpacked archive. A rejection that sets no message of its
    // own is reported with a general one.
    virtual int OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder& folder, uint32_t contentVersion);

    SCaps caps;
    uint32_t versionMin = 0;
    uint32_t versionRecommended = 0;
    uint32_t versionMax = kVersionOpen;
    std::map<wxString, std::unique_ptr<SPartition>> partitions;
    std::vector<const SPartition*> partitionLookup;
    FileSystem::CFileExtension backupExt;
    wxString backupDesc;
    wxString archiveResult = "Success";
    uint32_t contentVersion = 0;
    uint32_t keyboardHiKey = 0;
    uint32_t keyboardLoKey = 0;

private:
    wxString m_name;
};

} // namespace Quarn::Product
