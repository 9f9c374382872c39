#include "lib/filemanager/Rules.h"

#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/base/PartitionFlags.h"
#include "lib/product/Product.h"
#include "lib/protocol/filetransfer/FileTransferTypes.h"

namespace Quarn::FileManager {

namespace {

using Dufa::Protocol::FileTransfer::kNone;

const char* const kAdviceRetry = "Please use a file of correct type, and try again.";

// The advice at the end of a version text.
wxString VersionAdvice(const FileSystem::CFileExtension& ext, const Product::CFileSpec& spec,
                       uint32_t version) {
    wxString library;
    if (ext == FileSystem::CFileExtension("vpno"))
        library = "Vesk Zezud Library";
    else if (ext == FileSystem::CFileExtension("vsmp") || ext == FileSystem::CFileExtension("vsmp3") ||
             ext == FileSystem::CFileExtension("vsmp4"))
        library = "Vesk Sample Library";
    else
        return "Please find a file of correct version, and try again.";
    wxString advice =
        wxString::Format("Please use a version %s file from the %s", spec.GetVersionInfo(), library);
    if (spec.GetVersionMax() < version)
        advice << wxString::Format(
            " or check the Vesk Keyboards website for a %s compatible OS update for your unit.",
            wxString::Format("version %d.x", static_cast<int>(version / 100)));
    else
        advice << ", and try again.";
    return advice;
}

} // namespace

const Product::SPartition* CRules::Description(uint32_t partition) const {
    return Product::Get()->GetPartition(partition);
}

bool CRules::IsNoRules(uint32_t partition) const {
    return FileManager::IsNoRules(m_command.GetPartitionConst(partition)->GetProps());
}

wxString CRules::BankName(uint32_t partition, uint32_t bank) const {
    const CPartProps& props = m_command.GetPartitionConst(partition)->GetProps();
    return bank < props.banks.size() ? props.banks[bank].GetBankName_UI() : wxString();
}

wxString CRules::GetPartitionName(uint32_t partition) const {
    return m_command.GetPartitionConst(partition)->GetName();
}

uint32_t CRules::GetPartitionID(const wxString& name) const {
    for (uint32_t i = 0; i < m_command.GetPartitionCnt(); ++i)
        if (m_command.GetPartitionConst(i)->GetName() == name)
            return i;
    return 0;
}

bool CRules::IsExtOk(uint32_t partition, const FileSystem::CFileExtension& ext) const {
    const Product::SPartition* description = Description(partition);
    return description->acceptsAnyFile || description->GetFileExtensionSupported(ext) == Product::kSupportOk;
}

bool CRules::IsTypeOk(uint32_t partition, const FileSystem::CFileType& type) const {
    const Product::SPartition* description = Description(partition);
    return description->acceptsAnyFile || description->GetFileTypeSupported(type) == Product::kSupportOk;
}

bool CRules::GetSupportedPartition(const FileSystem::CFileExtension& ext, wxString& name) const {
    for (uint32_t i = 0; i < m_command.GetPartitionCnt(); ++i)
        if (!IsNoRules(i) && IsExtOk(i, ext)) {
            name = GetPartitionName(i);
            return true;
        }
    return false;
}

bool CRules::GetSupportedPartition(const FileSystem::CFileType& type, wxString& name) const {
    for (uint32_t i = 0; i < m_command.GetPartitionCnt(); ++i)
        if (!IsNoRules(i) && IsTypeOk(i, type)) {
            name = GetPartitionName(i);
            return true;
        }
    return false;
}

bool CRules::IsBundleExt(const FileSystem::CFileExtension& ext, uint32_t* partition) const {
    for (const auto& [name, description] : Product::Get()->GetPartitions()) {
        if (description->GetBundleExt() != ext)
            continue;
        if (partition) {
            *partition = 0;
            for (uint32_t i = 0; i < m_command.GetPartitionCnt(); ++i)
                if (GetPartitionName(i) == name) {
                    *partition = i;
                    break;
                }
        }
        return true;
    }
    return false;
}

bool CRules::IsStreamTypeValid(FileStream::EStreamType type, wxString& text) {
    if (type == FileStream::EStreamType_TBIN || type == FileStream::EStreamType_TVSP)
        return true;
    text = wxString::Format("Unknown file stream type: %d", static_cast<int>(type));
    return false;
}

ICommand::SDownloadSpec CRules::PreDownload_GetSpec(const ICommand::SDownloadSpec& spec) const {
    ICommand::SDownloadSpec result = spec;
    if (result.spec.bank == kAllBanks)
        result.spec.bank = kNone;
    if (Description(spec.spec.partition)->hasDedicatedBanks && result.spec.location == kNone)
        result.spec.bank = kNone;
    return result;
}

void CRules::GetError(uint32_t partition, const wxString& what, const wxString& value,
                      const wxString& fileName, const wxString& list, bool fits, const wxString& fittingName,
                      wxString& text) const {
    text = what + "\"" + fileName + "\" (" + value;
    if (fits)
        text << ") is not supported in this partition. " << GetPartitionName(partition)
             << " partition supports files of type " << list << ".\n\n"
             << "The file you are trying to download belongs in the " << fittingName << " partition.\n\n";
    else
        text << ") is not supported by this instrument.\n\n";
    text << kAdviceRetry;
}

void CRules::GetError_FileExt(uint32_t partition, const FileSystem::CFileExtension& ext,
                              const wxString& fileName, wxString& text) const {
    const Product::SPartition* description = Description(partition);
    wxString list;
    for (const auto& spec : description->fileSpecs)
        list << (list.empty() ? "" : ", ") << spec->GetExt().GetString();
    if (m_command.GetPartitionConst(partition)->GetProps().depsSupported && description->IsBundleSupported())
        list << (list.empty() ? "" : ", ") << description->GetBundleExt().GetString();
    wxString fitting;
    const bool fits = GetSupportedPartition(ext, fitting);
    GetError(partition, "File extension for ", ext.GetString(), fileName, list, fits, fitting, text);
}

void CRules::GetError_FileType(uint32_t partition, const FileSystem::CFileType& type,
                               const wxString& fileName, wxString& text) const {
    wxString list;
    for (const auto& spec : Description(partition)->fileSpecs)
        list << (list.empty() ? "" : ", ") << spec->GetType().GetString();
    wxString fitting;
    const bool fits = GetSupportedPartition(type, fitting);
    GetError(partition, "File type for ", type.GetString(), fileName, list, fits, fitting, text);
}

void CRules::GetError_FileVersion(uint32_t partition, const FileSystem::CFileExtension& ext, uint32_t version,
                                  const wxString& fileName, wxString& text) const {
    const Product::SPartition* description = Description(partition);
    const wxString versionText =
        version == kNone ? wxString("undefined version") : wxString::Format("version %.2f", version / 100.0);
    for (const auto& spec : description->fileSpecs)
        if (spec->GetExt() == ext)
            text = wxString::Format(
                "The file \"%s\" has %s. The OS currently installed in your %s only supports %ss of version "
                "%s.\n\n%s",
                fileName, versionText, Product::Get()->GetName(), description->GetEntityName(),
                spec->GetVersionInfo(), VersionAdvice(ext, *spec, version));
}

bool CRules::IsExtsOk(uint32_t partition, const CLocalFileCollection& files, wxString& text) const {
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        const CLocalFilePtr& file = files.Get(i);
        if (!IsExtOk(partition, file->GetExtension())) {
            GetError_FileExt(partition, file->GetExtension(), file->GetName(), text);
            return false;
        }
    }
    return true;
}

bool CRules::IsMoveOk(const std::vector<SFileSpec>& from, const std::vector<SFileSpec>& to,
                      wxString& text) const {
    if (Product::IsAllFileVersionsAllowed() || from.empty() ||
        !Description(from[0].partition)->hasDedicatedBanks)
        return true;
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i].bank == to[i].bank)
            continue;
        const CPartition* partition = m_command.GetPartitionConst(from[i].partition);
        wxString name;
        for (const CFile& file : *partition)
            if (file.GetSpec().bank == from[i].bank && file.GetSpec().location == from[i].location)
                name = file.GetMetaData().GetName();
        text = wxString::Format("The file \"%s\" is not allowed to be moved from bank \"%s\".", name,
                                BankName(from[i].partition, from[i].bank));
        return false;
    }
    return true;
}

ICommand::EResult CRules::IsDownloadOk(const SFileSpec& target, const CLocalFileCollection& files,
                                       wxString& text) const {
    if (IsNoRules(target.partition))
        return ICommand::kSuccess;
    const Product::SPartition* description = Description(target.partition);
    ICommand::EResult result = ICommand::kSuccess;
    for (uint32_t i = 0; i < files.GetCnt(); ++i) {
        CLocalFilePtr file = files.Get(i);
        FileStream::EResult opened = FileStream::EResult_Success;
        FileStream::CVeskFileInputStreamBase* stream = file->Open(&opened, FileStream::EVerify_Open);
        if (!stream || opened != FileStream::EResult_Success) {
            text = file->GetErrorStringLong();
            return opened == FileStream::EResult_Checksum  ? ICommand::kChecksumError
                   : opened == FileStream::EResult_Version ? ICommand::kVersionError
                                                           : ICommand::kLocalFileError;
        }
        const FileStream::EStreamType streamType = stream->GetStreamType();
        const FileStream::CMetaData meta = file->GetMetaData();
        file->Close();
        if (!IsStreamTypeValid(streamType, text))
            return ICommand::kLocalFileError;
        if (!description->acceptsAnyFile &&
            description->GetFileTypeSupported(meta.GetFileType()) != Product::kSupportOk) {
            GetError_FileType(target.partition, meta.GetFileType(), file->GetFullName(), text);
            return ICommand::kTypeError;
        }
        if (!Product::IsAllFileVersionsAllowed()) {
            switch (description->GetFileTypeSupported(meta.GetFileType(), meta.GetVersion())) {
            case Product::kSupportOk: {
                wxString message;
                if (description->IsFileSupportedEx(meta, *file, message) != 0) {
                    result = ICommand::kVersionError;
                    text = message;
                }
                break;
            }
            case Product::kSupportVersionNotAccepted:
                GetError_FileVersion(target.partition, file->GetExtension(), meta.GetVersion(),
                                     meta.GetName(), text);
                return ICommand::kVersionError;
            case Product::kSupportNotAccepted:
                GetError_FileExt(target.partition, file->GetExtension(), meta.GetName(), text);
                return ICommand::kTypeError;
            default:
                text = "Internal error";
                return ICommand::kLocalFileError;
            }
        }
        if (description->hasDedicatedBanks && target.bank != kNone && target.bank != kAllBanks &&
            meta.GetBank() != kNone && meta.GetBank() != target.bank) {
            text = wxString::Format(
                "The file \"%s\" can only be downloaded to bank \"%s\".\n\nPlease try again with the correct "
                "target bank.",
                file->GetName(), BankName(target.partition, meta.GetBank()));
            return ICommand::kNotAllowed;
        }
    }
    return result;
}

} // namespace Quarn::FileManager
