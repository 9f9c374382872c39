#include "lib/product/ProductBase.h"

#include "lib/foundation/util/String.h"
#include "lib/product/SanityCheck.h"

namespace Quarn::Product {

using FileSystem::CFileExtension;
using FileSystem::CFileType;

const wxString kPartitionNamePiano("Zezud");
const wxString kPartitionNameSampLib("Samp Lib");

const SPartition g_dummyPart(kPartitionNative, wxString(), "file");
SPartition g_dummyPartNonConst(kPartitionNative, wxString(), "file");

namespace {

wxString UpdateSentence() {
    return wxString("\n\nDownload the latest software from ") + kMakerWebAddress + ".";
}

wxString ContentMismatch(const wxString& what, uint32_t archiveVersion, uint32_t instrumentVersion) {
    return S_ContentMismatchText(what, wxString::Format(" (archive is v%d, instrument is v%d)",
                                                        static_cast<int>(archiveVersion),
                                                        static_cast<int>(instrumentVersion)));
}

} // namespace

wxString S_NewerOsBackupText(const wxString& modelName) {
    return "The backup archive you have selected was created with a more recent " + modelName +
           " OS version than you have installed.\n\nTo use this backup archive, please update your " +
           modelName + " OS." + UpdateSentence();
}

wxString S_ContentMismatchText(const wxString& what, const wxString& detail) {
    return "The " + what +
           " you have selected does not match the content version of the connected instrument" + detail +
           ".\n\nMake sure you are using the latest version of both Vesk Sound Manager and the instrument "
           "OS." +
           UpdateSentence();
}

CProductBase::CProductBase(const wxString& name, const SCaps& caps) : caps(caps), m_name(name) {}

const SPartition* CProductBase::GetPartitionByName(const wxString& name) const {
    const auto found = partitions.find(name);
    return found == partitions.end() ? &g_dummyPartNonConst : found->second.get();
}

const SPartition* CProductBase::GetPartition(uint32_t index) const {
    return index < partitionLookup.size() ? partitionLookup[index] : &g_dummyPart;
}

bool CProductBase::IsPartitionSupported(const wxString& name) const {
    return partitions.count(name) > 0;
}

int CProductBase::BankToCategories(ECategoryIntrumentType, uint32_t,
                                   std::vector<SoundLibrary::CategoryID>& categories) const {
    categories.clear();
    categories.push_back(0xFFFFFFFF);
    return 0;
}

const SSetListInfo& CProductBase::GetSetListInfo() const {
    static const SSetListInfo s_none;
    return s_none;
}

int CProductBase::Archive_OnPostUnZip(EArchive kind, const FileSystem::CFolder& folder,
                                      uint32_t contentVersion) {
    archiveResult.clear();
    const int result = OnArchivePostUnZip(kind, folder, contentVersion);
    if (result == 0)
        archiveResult = "Success";
    else if (archiveResult.empty())
        archiveResult =
            "The archive you have selected cannot be used with the connected instrument." + UpdateSentence();
    return result;
}

int CProductBase::OnArchivePostUnZip(EArchive kind, const FileSystem::CFolder&, uint32_t archiveVersion) {
    if (kind == kArchiveBundle && archiveVersion == kNoContentVersion)
        return 0;
    if (ContentVersion_IsSupported(archiveVersion))
        return 0;
    if (kind == kArchiveBundle)
        archiveResult = ContentMismatch("bundle", archiveVersion, contentVersion);
    else
        archiveResult = ContentMismatch("backup archive", archiveVersion, contentVersion);
    return 1;
}

void CProductBase::Add(std::unique_ptr<SPartition> partition) {
    const wxString name = partition->GetName();
    partitions.emplace(name, std::move(partition));
}

SPartition* CProductBase::Get(const wxString& name) {
    const auto found = partitions.find(name);
    return found == partitions.end() ? &g_dummyPartNonConst : found->second.get();
}

bool CProductBase::IsSamplesSupported() const {
    return IsPartitionSupported(kPartitionNamePiano) || IsPartitionSupported(kPartitionNameSampLib);
}

wxString CProductBase::GetFileDesc(const CFileExtension& ext) const {
    for (const auto& [name, partition] : partitions) {
        const wxString noun = Util::String::ToMixCase(partition->GetEntityName());
        if (partition->fileSpecs.GetSupported(ext) == CFileSpecList::kSupported)
            return GetName() + " " + noun;
        if (partition->IsBundleSupported() && partition->GetBundleExt() == ext)
            return GetName() + " " + noun + " Bundle";
    }
    if (ext == backupExt)
        return GetName() + " Backup";
    return "Unsupported File Extension: " + ext.GetString();
}

wxString CProductBase::GetFileDesc(const CFileType& type) const {
    for (const auto& [name, partition] : partitions)
        if (partition->fileSpecs.GetSupported(type) == CFileSpecList::kSupported)
            return GetName() + " " + partition->GetEntityName();
    return "Unknown File Type: " + type.GetString();
}

bool CProductBase::SetExtensionVersion(const wxString& partitionName, const CFileExtension& ext,
                                       uint32_t versionMin, uint32_t versionMax, const wxString& label) {
    const auto found = partitions.find(partitionName);
    if (found == partitions.end())
        return false;
    CFileSpecList& specs = found->second->fileSpecs;
    const CFileType type(ext.GetString());
    if (specs.GetSupported(ext) == CFileSpecList::kSupported)
        specs.Remove(CFileSpec(ext, type));
    specs.Add(CFileSpec(ext, type, versionMin, versionMax, label));
    return true;
}

void CProductBase::CreatePartitionLookup(const FileManager::ICommandEx& connection) {
    partitionLookup.clear();
    const uint32_t count = connection.GetPartitionCnt();
    for (uint32_t index = 0; index < count; ++index) {
        const auto found = partitions.find(connection.GetPartitionConst(index)->GetName());
        partitionLookup.push_back(found == partitions.end() ? &g_dummyPartNonConst : found->second.get());
    }
}

} // namespace Quarn::Product
