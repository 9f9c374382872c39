/*
 * Turns the suggested deletions into an HTML table, one row per file with the programs and presets
 * that use it, and opens the page for the user. GenerateAutoDeleteReport prepares the path, has
 * WriteRows fill the stream, and treats a thrown Format::EResult and a failed close alike. Product
 * lookups go through ReportPartition, which yields null without a model; its callers then fall
 * back to empty text. CapitalizeEntities stands apart and shares only the Capitalized helper.
 */
#include "lib/filemanager/repair/AutoDeleteReport.h"

#include "app/core/DialogService.h"
#include "converter/htmlReport.h"
#include "lib/filemanager/repair/SuggestedFileList.h"
#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/TempFolder.h"
#include "lib/foundation/html/FormatStreamHTML.h"
#include "lib/product/Product.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

namespace Quarn::FileManager::Util {
namespace {

const Product::SPartition* ReportPartition(uint32_t index) {
    const Product::CProductBase* model = Product::Get();
    return model ? model->GetPartition(index) : nullptr;
}

wxString SoundType(uint32_t partition) {
    const Product::SPartition* description = ReportPartition(partition);
    const wxString name = description ? description->GetName() : wxString();
    return name.Lower() == "samp lib" ? wxString("Sample") : name;
}

void WriteRows(Format::CFormatStreamHTML& page, const CSuggestedFileList& list) {
    page.WriteBegin();
    page.WriteRowStart();
    for (const char* title : {"Sound Type", "Name", "Size", "Affected Programs", "Affected Presets"})
        page.WriteColumn(title);
    page.WriteRowEnd();
    for (const SDependency& entry : list) {
        const FileStream::CMetaData& meta = entry.m_file->GetMetaData();
        wxString programs;
        wxString presets;
        // Each reference lands in one of two cells: those of program partitions in the first,
        // everything else, an unknown partition included, in the second.
        for (const SReference& reference : entry.m_references) {
            const Product::SPartition* description = ReportPartition(reference.m_spec.partition);
            const bool program = description && (description->GetType() == Product::kPartitionProgram ||
                                                 description->GetType() == Product::kPartitionProgramEx);
            wxString& text = program ? programs : presets;
            // Program banks are lettered from A and the others numbered from 1, so bank 2 is shown
            // as "C:" for a program and "3:" for a preset.
            const wxString line = wxString::Format(
                "%c:%s %s", wxChar((program ? 'A' : '1') + reference.m_spec.bank),
                description ? description->FormatEntry(reference.m_spec.location) : wxString(),
                reference.m_name);
            text += text.empty() ? line : "\n" + line;
        }
        page.WriteRowStart();
        page.WriteColumn(SoundType(entry.m_file->GetPartition()));
        page.WriteColumn(meta.GetName());
        page.WriteColumn(wxString::Format("%.1f MB", double(meta.GetSize()) / 1048576.0));
        page.WriteColumn(programs);
        page.WriteColumn(presets);
        page.WriteRowEnd();
    }
    page.WriteEnd();
}

wxString Capitalized(const wxString& text) {
    return text.empty() ? text : text.Left(1).Upper() + text.Mid(1).Lower();
}

} // namespace

void GenerateAutoDeleteReport(const CSuggestedFileList& list, const CDialogsOf& dialogs) {
    const FileSystem::CTempFolder folder(FileSystem::CTempFolder::ELifeSpan_App);
    const wxString path = folder.GetDir() + wxFileName::GetPathSeparator() + "Auto-Remove-Report.html";
    if (FileSystem::Fix_DoesFileExist(path))
        FileSystem::Fix_RemoveFile(path);
    // The inner block ends the log silence and destroys the stream before the file is removed or
    // opened.
    bool written = false;
    {
        wxLogNull quiet; // a file that cannot be created shows nothing
        wxFileOutputStream stream(path);
        if (!stream.IsOk())
            return;
        Format::CFormatStreamHTML page(stream, "Auto Delete List");
        try {
            WriteRows(page, list);
            // A failed close counts as a failed write, since a write error can surface as late as
            // that.
            written = stream.Close();
        } catch (Format::EResult) {
            stream.Close();
        }
    }
    if (!written) {
        FileSystem::Fix_RemoveFile(path);
        dialogs.MessageBox("Unable to write the Auto Delete List to " + path, "Auto Delete List",
                           wxOK | wxICON_ERROR);
        return;
    }
    programConverter::htmlReport::OpenDocument(path);
}

// Each pass cuts the text at one separator, capitalises the pieces and puts the separator back.
// For "samp lib" the first call gives "Samp lib", the "/" pass is skipped, and the " " pass joins
// "Samp " and "Lib".
wxString CapitalizeEntities(wxString text) {
    text = Capitalized(text);
    for (const wxString separator : {"/", " "}) {
        if (!text.Contains(separator))
            continue;
        wxString result;
        wxString rest = text;
        while (rest.Contains(separator)) {
            result += Capitalized(rest.BeforeFirst(separator[0])) + separator;
            rest = rest.AfterFirst(separator[0]);
        }
        text = result + Capitalized(rest);
    }
    return text;
}

} // namespace Quarn::FileManager::Util
