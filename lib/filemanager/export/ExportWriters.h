#pragma once

// The sound list of one partition as a table: a header row, then one row per file of the
// cached partition with its bank, location, name, category, version, size, the files it
// uses and a short information text. The rows go to a table writer; CExportHTML writes
// them as an HTML page, CExportCSV as semicolon-separated text.

#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/html/FormatStream.h"

#include <wx/string.h>

#include <cstdint>

namespace Quarn::Product {
class SPartition;
}

namespace Quarn::FileManager::Feature::Export {

enum EResult : uint32_t {
    kSuccess = 0,
    kOpenError = 1,
    kWriteError = 2,
};

class CExportBase {
public:
    // The model must describe the partition.
    CExportBase(uint32_t partition, ICommandEx& command);

    EResult Export(Format::CFormatStreamBase& stream) const;

    wxString FormatEntry(uint32_t location) const;
    wxString FormatCategory(uint32_t partition, uint32_t category) const;
    static wxString FormatVersion(uint32_t version);
    static wxString FormatSize(uint32_t size, const CPartition& partition);
    wxString FormatDep(const SDepSpec& dep, const wxString& partitionName) const;
    wxString FormatInfo(const CFile& file) const;
    static wxString FormatFileStatus(uint32_t status);
    static wxString GetErrorString(EResult result);

protected:
    uint32_t m_partition;
    ICommandEx& m_command;
    const Product::SPartition& m_description;

private:
    void WriteHeader(Format::CFormatStreamBase& stream, const CPartition& partition) const;
    void WriteFile(Format::CFormatStreamBase& stream, const CPartition& partition, const CFile& file) const;
};

class CExportHTML : public CExportBase {
public:
    using CExportBase::CExportBase;
    EResult Export(const wxString& path) const;
    static wxString GetExtension() { return "html"; }
    static wxString GetExtensionName() { return "Hypertext Markup Language"; }
};

class CExportCSV : public CExportBase {
public:
    // A cell is the text between double quotes followed by a semicolon; a double quote
    // inside the text is doubled so that the cell reads back as written.
    class CFormatStreamCSV : public Format::CFormatStreamBase {
    public:
        using CFormatStreamBase::CFormatStreamBase;
        void WriteBegin() override {}
        void WriteEnd() override {}
        void WriteRowStart() override {}
        void WriteColumn(const wxString& text) override;
        void WriteRowEnd() override;
        void Write(const wxString& text) override;
    };

    using CExportBase::CExportBase;
    EResult Export(const wxString& path) const;
    static wxString GetExtension() { return "csv"; }
    static wxString GetExtensionName() { return "Comma Separated Value"; }
};

} // namespace Quarn::FileManager::Feature::Export
