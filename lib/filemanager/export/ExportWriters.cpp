/*
 * Turns one cached partition into a table and streams it to a file. ExportToFile opens the path
 * and supplies the stream type, CExportBase::Export walks the partition and sends it the header
 * and the rows, and the Format helpers build most of the cell texts. Header and rows are written
 * by separate methods that test the same conditions, so a column added to one must be added to the
 * other at the same place. Stream failures arrive as thrown Format::EResult values and leave as
 * kWriteError.
 */
#include "lib/filemanager/export/ExportWriters.h"

#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/foundation/html/FormatStreamHTML.h"
#include "lib/product/Product.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <cmath>

namespace Quarn::FileManager::Feature::Export {

namespace {

// The location-counting flag: the partition's space is counted in locations, not bytes.
bool CountsLocations(const CPartition& partition) {
    return IsSlotCountMode(partition.GetProps());
}

// The header text of one dependency column: the used partition's name, and the slot's
// name when the description names its slots.
wxString DepColumnDesc(const Product::CDepInfo& info, uint32_t index) {
    const Product::CDepInfo::SEntry& entry = info.entries[index];
    wxString desc = info.partitionNames.at(entry.partitionIndex);
    if (info.hasSlotNames)
        desc += " " + info.slotNames.at(entry.slotIndex);
    return desc;
}

// Runs the writer on a file opened at the path; a partly written file is removed.
template <typename TStream> EResult ExportToFile(const CExportBase& table, const wxString& path) {
    EResult result = kOpenError;
    {
        const wxLogNull quiet; // the caller reports the failure
        wxFFileOutputStream out(path, "wb");
        if (!out.IsOk())
            return kOpenError;
        TStream stream(out);
        // The table is taken as CExportBase because the Export(path) of the derived classes hides
        // this overload.
        result = table.Export(stream);
        // Buffered bytes may reach the disk only on closing, so a full disk can show up here
        // first.
        if (result == kSuccess && !out.Close())
            result = kWriteError;
    }
    // The stream above must be gone by now, because Windows refuses to remove an open file. An
    // older file at the path is lost too, since opening it with "wb" truncated it.
    if (result != kSuccess && wxFileExists(path))
        wxRemoveFile(path);
    return result;
}

// The HTML table writer of a sound list, whose page has no title.
class CSoundListHTML : public Format::CFormatStreamHTML {
public:
    explicit CSoundListHTML(wxOutputStream& stream) : CFormatStreamHTML(stream, wxString()) {}
};

} // namespace

CExportBase::CExportBase(uint32_t partition, ICommandEx& command)
    : m_partition(partition), m_command(command), m_description(*Product::Get()->GetPartition(partition)) {}

EResult CExportBase::Export(Format::CFormatStreamBase& stream) const {
    // A hidden or uncached partition counts as success with nothing written, not even
    // WriteBegin(); CExport skips both before it gets here.
    if (m_description.isHidden)
        return kSuccess;
    const CPartition* partition = m_command.GetPartitionConst(m_partition);
    if (!partition)
        return kSuccess;
    try {
        stream.WriteBegin();
        WriteHeader(stream, *partition);
        for (const CFile& file : *partition)
            WriteFile(stream, *partition, file);
        stream.WriteEnd();
    } catch (Format::EResult) {
        return kWriteError;
    }
    return kSuccess;
}

void CExportBase::WriteHeader(Format::CFormatStreamBase& stream, const CPartition& partition) const {
    stream.WriteRowStart();
    for (const char* cell : {"Partition", "Bank", "Location", "Name"})
        stream.WriteColumn(cell);
    if (m_description.showColCategory)
        stream.WriteColumn("Category");
    stream.WriteColumn("Version");
    if (!CountsLocations(partition))
        stream.WriteColumn("Size");
    if (partition.GetProps().depsSupported) {
        const Product::CDepInfo& deps = m_description.GetDepInfo();
        for (uint32_t i = 0; i < deps.count; ++i)
            stream.WriteColumn(DepColumnDesc(deps, i));
    }
    stream.WriteColumn("Info");
    stream.WriteRowEnd();
}

void CExportBase::WriteFile(Format::CFormatStreamBase& stream, const CPartition& partition,
                            const CFile& file) const {
    const FileStream::CMetaData& meta = file.GetMetaData();
    const SFileSpec& spec = file.GetSpec();
    const CPartition* owner = m_command.GetPartitionConst(spec.partition);
    const wxString partitionName = owner ? owner->GetName() : partition.GetName();
    stream.WriteRowStart();
    stream.WriteColumn(partitionName);
    // An unknown bank still gets an empty cell, or the later cells would slide one column to the
    // left.
    stream.WriteColumn(spec.bank < partition.GetProps().banks.size()
                           ? partition.GetProps().banks[spec.bank].GetBankName_UI()
                           : wxString());
    stream.WriteColumn(FormatEntry(spec.location));
    stream.WriteColumn(meta.GetName());
    if (m_description.showColCategory)
        stream.WriteColumn(FormatCategory(spec.partition, meta.GetCategory()));
    stream.WriteColumn(FormatVersion(meta.GetVersion()));
    if (!CountsLocations(partition))
        stream.WriteColumn(FormatSize(meta.GetSize(), partition));
    // One cell per entry of the file's list, while the header counts the entries of the
    // description: both need the same number and order for Info to stay under its heading.
    if (partition.GetProps().depsSupported)
        for (const SDepSpec& dep : file.GetDeps())
            stream.WriteColumn(FormatDep(dep, partitionName));
    stream.WriteColumn(FormatInfo(file));
    stream.WriteRowEnd();
}

wxString CExportBase::FormatEntry(uint32_t location) const {
    return m_description.FormatEntry(location);
}

wxString CExportBase::FormatCategory(uint32_t partition, uint32_t category) const {
    return Product::Get()->GetPartition(partition)->FormatCategory(category);
}

// Versions from 100 up are shown as hundredths: 205 gives "2.05", while 99 gives "99". 0xFFFFFFFF
// leaves the cell empty.
wxString CExportBase::FormatVersion(uint32_t version) {
    if (version == 0xFFFFFFFF)
        return wxString();
    if (version >= 100)
        return wxString::Format("%u.%02u", version / 100, version % 100);
    return wxString::Format("%u", version);
}

// Shows the space taken in whole blocks, not the bare size. With a block size of 131072 and an
// overhead of 64, a size of 300000 makes 300064 / 131072 = 2.29, rounded up to 3 blocks or 393216
// bytes, shown as "0.4 MB".
wxString CExportBase::FormatSize(uint32_t size, const CPartition& partition) {
    const CPartProps& props = partition.GetProps();
    if (size == 0xFFFFFFFF || props.blockSize == 0)
        return wxString();
    const double blocks = std::ceil((double(size) + props.fileOverhead) / props.blockSize);
    const uint32_t bytes = static_cast<uint32_t>(blocks) * props.blockSize;
    return wxString::Format("%.1f MB", bytes / 1048576.0);
}

wxString CExportBase::FormatDep(const SDepSpec& dep, const wxString& partitionName) const {
    const Util::CDepSpec spec(m_command, dep, partitionName, "sound");
    // Only a slot in use can miss its file; an unused one shows its name without the prefix.
    const wxString prefix = spec.IsInUse() && !spec.DoesExist() ? "Not found: " : "";
    return prefix + spec.GetName();
}

wxString CExportBase::FormatInfo(const CFile& file) const {
    // The checks run by precedence: a nonzero status hides any dependency or usage text.
    if (file.GetStatus() != 0)
        return FormatFileStatus(file.GetStatus());
    const Product::SPartition& description = *Product::Get()->GetPartition(file.GetPartition());
    const Util::CDepWalker walker(m_command);
    const CPartition* partition = m_command.GetPartitionConst(file.GetPartition());
    if (partition && partition->GetProps().depsSupported) {
        // Until the dependencies are valid a search for missing files would mean nothing, so the
        // walker is not asked.
        if (file.GetDepState() != CFile::kDepsValid)
            return "WARNING: Sound dependencies not initialized!";
        std::vector<SDepSpec> existing, missing;
        walker.DoesDepsExist(file, existing, missing);
        if (!missing.empty())
            return wxString::Format("WARNING: %s is missing %d %s", description.GetEntityName(),
                                    static_cast<int>(missing.size()),
                                    description.GetEntityName_Dependency_Plural());
        return wxString();
    }
    // Reached by partitions without dependency support, whose files are judged by who uses them:
    // with the reference name "Program", one user gives "Used by 1 Program" and three give "Used
    // by 3 Programs".
    std::vector<SFileSpec> users;
    walker.GetReferences(file.GetSpec(), users);
    if (users.empty())
        return "Unused";
    return wxString::Format("Used by %d %s%s", static_cast<int>(users.size()),
                            description.GetEntityName_Reference(), users.size() == 1 ? "" : "s");
}

wxString CExportBase::FormatFileStatus(uint32_t status) {
    switch (status) {
    case 0:
        return wxString();
    case 1:
        return "Unknown file status";
    case 2:
        return "Invalid checksum";
    case 3:
        return "Unsupported version";
    case 4:
        return "Unsupported type";
    default:
        return "Unknown state";
    }
}

wxString CExportBase::GetErrorString(EResult result) {
    switch (result) {
    case kSuccess:
        return "Success";
    case kOpenError:
        return "Unable to open stream";
    case kWriteError:
        return "Unable to write to stream";
    default:
        return "Unknown error";
    }
}

EResult CExportHTML::Export(const wxString& path) const {
    return ExportToFile<CSoundListHTML>(*this, path);
}

EResult CExportCSV::Export(const wxString& path) const {
    return ExportToFile<CFormatStreamCSV>(*this, path);
}

void CExportCSV::CFormatStreamCSV::WriteColumn(const wxString& text) {
    wxString quoted = text;
    quoted.Replace("\"", "\"\"");
    // The text 5" Kick becomes "5"" Kick"; and the last cell of a row ends in a semicolon too.
    Write("\"" + quoted + "\";");
}

void CExportCSV::CFormatStreamCSV::WriteRowEnd() {
    // ExportToFile opens the file in binary mode, so rows end in a bare line feed on Windows as
    // well.
    WriteBytes("\n", 1);
}

void CExportCSV::CFormatStreamCSV::Write(const wxString& text) {
    // The bytes follow the C library's current locale; the length must come from the converted
    // buffer, as one character can take several bytes.
    const wxCharBuffer bytes = text.mb_str(wxConvLibc);
    WriteBytes(bytes.data(), bytes.length());
}

} // namespace Quarn::FileManager::Feature::Export
