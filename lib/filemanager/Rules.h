#pragma once

// Which files the partitions of the connected instrument accept, and what the user is
// told when a file does not fit. The rules come from the current instrument model's
// partition descriptions; the partitions themselves from the file manager's cache.

#include "lib/filemanager/base/Command.h"
#include "lib/foundation/filestream/VeskFileStream.h"
#include "lib/foundation/filesystem/FileExtension.h"
#include "lib/foundation/filesystem/FileType.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace Quarn::Product {
class SPartition;
}

namespace Quarn::FileManager {

class CRules {
public:
    explicit CRules(ICommandEx& command) : m_command(command) {}

    // Lookups
    wxString GetPartitionName(uint32_t partition) const;
    // The first cached partition of that name; 0 when none has it.
    uint32_t GetPartitionID(const wxString& name) const;
    bool IsExtOk(uint32_t partition, const FileSystem::CFileExtension& ext) const;
    bool IsTypeOk(uint32_t partition, const FileSystem::CFileType& type) const;
    // The first partition open to rules that takes the extension (type); its name.
    bool GetSupportedPartition(const FileSystem::CFileExtension& ext, wxString& name) const;
    bool GetSupportedPartition(const FileSystem::CFileType& type, wxString& name) const;
    bool IsBundleExt(const FileSystem::CFileExtension& ext, uint32_t* partition = nullptr) const;
    static bool IsStreamTypeValid(FileStream::EStreamType type, wxString& text);
    ICommand::SDownloadSpec PreDownload_GetSpec(const ICommand::SDownloadSpec& spec) const;

    // Texts
    void GetError_FileExt(uint32_t partition, const FileSystem::CFileExtension& ext, const wxString& fileName,
                          wxString& text) const;
    void GetError_FileType(uint32_t partition, const FileSystem::CFileType& type, const wxString& fileName,
                           wxString& text) const;
    void GetError_FileVersion(uint32_t partition, const FileSystem::CFileExtension& ext, uint32_t version,
                              const wxString& fileName, wxString& text) const;

    // Checks
    bool IsExtsOk(uint32_t partition, const CLocalFileCollection& files, wxString& text) const;
    bool IsMoveOk(const std::vector<SFileSpec>& from, const std::vector<SFileSpec>& to, wxString& text) const;
    bool IsCopyOk(const std::vector<SFileSpec>&, const std::vector<SFileSpec>&, wxString&) const {
        return true;
    }
    // The checks before a download, in a fixed order: readable with a valid checksum,
    // an instrument container, the file type, the version, the model's own check and
    // the bank.
    ICommand::EResult IsDownloadOk(const SFileSpec& target, const CLocalFileCollection& files,
                                   wxString& text) const;

private:
    const Product::SPartition* Description(uint32_t partition) const;
    bool IsNoRules(uint32_t partition) const;
    wxString BankName(uint32_t partition, uint32_t bank) const;
    // The two forms of the "not supported" text around the partition's list of kinds.
    void GetError(uint32_t partition, const wxString& what, const wxString& value, const wxString& fileName,
                  const wxString& list, bool fits, const wxString& fittingName, wxString& text) const;

    ICommandEx& m_command;
};

} // namespace Quarn::FileManager
