#pragma once

// What the protocol manager asks of each feature, as the feature classes offer it. The
// feature handler reaches a feature object through the interface of its slot.

#include "lib/filemanager/LocalFile.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/base/Command.h"

#include <wx/string.h>

#include <vector>

namespace Quarn::FileManager::Feature {

class IBackup {
public:
    virtual int Backup() = 0;
    virtual int Restore() = 0;
    // Restores the instrument from the backup archive at the path.
    virtual int Restore(const wxString& path) = 0;

protected:
    ~IBackup() = default;
};

class IBundle {
public:
    // Both answer 0 when the job runs, else why it did not start or has already ended.
    virtual int Upload(const std::vector<SFileSpec>& files, const CLocalFilePtr& file, uint32_t bank) = 0;
    // The collection is filled with the files the bundle brought.
    virtual int Download(const CLocalFilePtr& file, const SFileSpec& target, CLocalFileCollection& files) = 0;

protected:
    ~IBundle() = default;
};

class IReplace {
public:
    virtual void Replace(const SFileSpec& file) = 0;
    virtual void Replace(const SFileSpec& file, const CLocalFilePtr& local) = 0;
    virtual void Relink(const SFileSpec& file) = 0;
    virtual void RelinkDep(const std::vector<SFileSpec>& files, uint32_t mode) = 0;

protected:
    ~IReplace() = default;
};

class IExport {
public:
    virtual void Export() = 0;

protected:
    ~IExport() = default;
};

class IProgramConvert {
public:
    virtual int Convert(const std::vector<uint32_t>& programs) = 0;

protected:
    ~IProgramConvert() = default;
};

class IBank {
public:
    // The bank-download dialog: 0 when a whole-bank download was queued or the dialog was
    // left, 1 in add mode (the caller then downloads the chosen files into the chosen
    // bank), 3 when the queued download was refused.
    virtual int Download(const CLocalFileCollection& files, const SFileSpec& target) = 0;
    // The chosen bank, -1 when none.
    virtual uint32_t GetDestination() const = 0;
    virtual const CLocalFileCollection& GetFileList() const = 0;

protected:
    ~IBank() = default;
};

} // namespace Quarn::FileManager::Feature
