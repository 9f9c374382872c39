#pragma once

#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/filestream/MetaData.h"
#include "lib/foundation/filesystem/File.h"
#include "lib/foundation/widget/Wildcard.h"
#include "lib/product/FileType.h"
#include "lib/product/SanityCheck.h"
#include "lib/product/filemanager/Formatter.h"
#include "lib/protocol/filetransfer/PartProps.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace Quarn::Product {

enum EPartitionType : int32_t {
    kPartitionPiano = 0,
    kPartitionSampLib = 1,
    kPartitionProgram = 2,
    kPartitionProgramEx = 3,
    kPartitionSynth = 4,
    kPartitionOrganPreset = 5,
    kPartitionPianoPreset = 6,
    kPartitionSong = 7,
    kPartitionLive = 8,
    kPartitionSettings = 9,
    kPartitionPedal = 10,
    kPartitionOrganPresets = 11,
    kPartitionPipe = 12,
    kPartitionNative = 13,
};

// The support codes of the file manager's rules.
enum ESupport : uint32_t {
    kSupportOk = 0,
    kSupportVersionNotAccepted = 3,
    kSupportNotAccepted = 4,
    kSupportInternalError = 5,
};
ESupport TranslateResult(uint32_t fileSpecListAnswer);

// The bundle file kind of a partition.
struct CBundleInfo {
    CBundleInfo() = default;
    CBundleInfo(const wxString& desc, const FileSystem::CFileExtension& ext)
        : isSupported(true), desc(desc), ext(ext) {}

    bool isSupported = false;
    wxString desc;
    FileSystem::CFileExtension ext;
};

// Which partitions the files of a partition use, by slot.
struct CDepInfo {
    static constexpr uint32_t kMaxEntries = 8;

    struct SEntry {
        int32_t partitionIndex = 0;
        int32_t slotIndex = 0;
        std::vector<wxString> alternatives;
    };

    // Entries beyond the eighth are dropped.
    void Add(const wxString& partitionName, const wxString& slotName,
             const std::vector<wxString>& alternatives = {});
    // The first entry of that partition (and, when the entries have slot names, of that
    // slot); false when there is none.
    bool GetIndex(const wxString& partitionName, const wxString& slotName, uint32_t& index) const;

    uint32_t count = 0;
    bool hasSlotNames = false;
    wxString slotLabel;
    std::vector<wxString> partitionNames;
    std::vector<wxString> slotNames;
    std::array<SEntry, kMaxEntries> entries;
};

class SPartition : public FileManager::View::IFormatter {
public:
    // How a bundle's files use other partitions.
    enum ESlotFmt : uint32_t { kSlotNumbers = 0, kSlotLetters = 1 };
    struct SDepInfo {
        SPartition* first = nullptr;
        SPartition* second = nullptr;
        uint32_t slotCount = 1;
        uint32_t filesPerSlot = 1;
        wxString slotLabel = "Slot";
        ESlotFmt slotFmt = kSlotLetters;

        static const SDepInfo s_noDep;
    };

    static constexpr uint32_t kCategoryNone = 17;

    SPartition(EPartitionType type, const wxString& name, const wxString& entityName);
    ~SPartition() override = default;

    wxString FormatEntry(uint32_t entry) const override;
    wxString FormatCategory(uint32_t category) const override { return Category_GetName(category); }
    wxString FormatName(const wxString& name) const override { return name; }
    wxString FormatExtra(const wxString&) const override { return wxString(); }
    wxString FormatVersion(uint32_t version) const override;
    wxString FormatSize(uint32_t size) const override;

    // 0 when the file may be stored; otherwise a code and the reason in the message.
    virtual int IsFileSupportedEx(const FileStream::CMetaData& meta, const FileSystem::CFile& localFile,
                                  wxString& message) const {
        return 0;
    }
    virtual bool IsSetCategorySupported() const;
    virtual uint32_t Category_GetNone() const { return kCategoryNone; }
    virtual void Category_Sort();

    EPartitionType GetType() const { return m_type; }
    const wxString& GetName() const { return m_name; }
    const wxString& GetDesc() const { return m_desc; }
    int GetIcon() const;
    const wxString& GetEntityName() const { return m_entityName; }
    const wxString& GetEntityName_Reference() const { return m_referenceNames; }
    const wxString& GetEntityName_Dependency() const { return m_dependencyNames; }
    const wxString& GetEntityName_Reference_Plural() const { return m_referenceNamesPlural; }
    const wxString& GetEntityName_Dependency_Plural() const { return m_dependencyNamesPlural; }

    ESupport GetFileTypeSupported(const FileSystem::CFileType& type) const;
    ESupport GetFileTypeSupported(const FileSystem::CFileType& type, uint32_t version) const;
    ESupport GetFileExtensionSupported(const FileSystem::CFileExtension& ext) const;
    // The extension under which a file of the instrument is saved on the computer.
    FileSystem::CFileExtension GetCreateFileExtension(const FileStream::CMetaData& meta) const;
    // "*.ext" for every stored and then every transcoded extension, joined by ";".
    wxString GetFileExtWildcard() const;
    // A file-dialog filter of the stored and transcoded extensions, and one of the bundle extension.
    Widget::CWildcard GetDialogWildcard() const;
    Widget::CWildcard GetDialogWildcard_Bundle() const;

    void EnableBankTranslation(const std::array<uint32_t, 6>& banks);
    uint32_t Index2Bank(uint32_t index) const;
    uint32_t Bank2Index(uint32_t bank) const;

    // Called on a used partition with the partition whose files use it.
    void AddReference(const SPartition& user);
    // A bundle kind whose files use no other partition.
    void AddAsym(const CBundleInfo& bundle);
    // One more used partition, filling the given slot.
    void AddDepAsym(SPartition& used, const wxString& slotName);
    // A bundle kind whose files use the partitions of the dependency description.
    void Add(const CBundleInfo& bundle, const SDepInfo& deps);
    const CDepInfo& GetDepInfo() const { return depInfo; }
    bool IsBundleSupported() const { return bundle.isSupported; }
    const FileSystem::CFileExtension& GetBundleExt() const { return bundle.ext; }
    const wxString& GetBundleDesc() const { return bundle.desc; }

    void Category_Add(uint32_t number, const wxString& name);
    wxString Category_GetName(uint32_t number) const;
    static wxString S_Category_GetName(int32_t category);
    const std::vector<FileManager::SCat>& GetCategories() const { return m_categories; }

    // Fills the configuration of the partition's views from this description, what the
    // instrument reported of the partition and the file-transfer protocol version.
    void GetConfig(const Protocol::FileTransfer::CPartInfo& info, uint32_t protocolVersion,
                   FileManager::View::SConfig& config) const;

    CFileSpecList fileSpecs;
    CFileSpecList transcodeSpecs;
    CCheckList checks;
    bool acceptsAnyFile = false;
    bool isBackedUp = false;
    bool isHidden = true;
    bool dazuzezoHack = false;
    bool bankTranslation = false;
    std::array<uint32_t, 6> bankTable{};
    bool hasSecondPane = true;
    bool hasDedicatedBanks = false;
    bool showColExtra = false;
    bool showColDate = true;
    bool showColCategory = true;
    bool showColVersion = true;
    bool allowsMixedTypes = false;
    bool isDependencyTarget = false;
    bool isReferenced = false;
    bool isDateComparable = false;
    CBundleInfo bundle;
    CDepInfo depInfo;
    uint32_t programConvertVersion = 0;
    bool categoryLocked = false;

private:
    void AddDependencyName(const SPartition& used);

    EPartitionType m_type;
    wxString m_name;
    wxString m_desc;
    wxString m_entityName;
    wxString m_referenceNames;
    wxString m_dependencyNames;
    wxString m_referenceNamesPlural;
    wxString m_dependencyNamesPlural;
    std::vector<FileManager::SCat> m_categories;
    std::map<uint32_t, wxString> m_categoryNames;
};

} // namespace Quarn::Product
