/*
 * Writes conversion reports as an HTML table and opens the page through a replaceable opener.
 * exportReport picks the path and calls generateReport, which opens the file and lets WriteTable
 * send the rows through a CReportStream. The stream's overrides add the style, the script and the
 * switch that work together on two class names: "hide" on the rows of programs converted without
 * issues and "hide-ok" on the body. The opener is shared state, set through SetDocumentOpener and
 * used by each later OpenDocument call.
 */
#include "converter/htmlReport.h"

#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/TempFolder.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <utility>

namespace programConverter::htmlReport {

namespace {

// The initializer_list does not own its strings. This works because the rules are static objects,
// whose backing arrays live as long as they do; a rule that outlived its list would point at
// nothing.
struct SReportRule {
    const char* selector;
    std::initializer_list<const char*> declarations;
};

// The second rule hides rows once the script has put "hide-ok" on the body. The switch sizes
// depend on each other: a 26px knob with 4px around it fills the 34px height, and moving it by
// 26px ends it at 4 + 26 + 26 = 56px, again 4px short of the 60px width.
const SReportRule kReportRules[] = {
    {".header > div:nth-child(2)", {"flex-direction: column", "justify-content: end"}},
    {"body.hide-ok .hide", {"display: none"}},
    {".switch", {"position: relative", "display: inline-block", "width: 60px", "height: 34px"}},
    {".switch input", {"opacity: 0", "width: 0", "height: 0"}},
    {".slider",
     {"position: absolute", "cursor: pointer", "top: 0", "left: 0", "right: 0", "bottom: 0",
      "background-color: #ccc", "border-radius: 34px"}},
    {".slider:before",
     {"position: absolute", "content: \"\"", "height: 26px", "width: 26px", "left: 4px", "bottom: 4px",
      "background-color: white", "border-radius: 50%"}},
    {"input:checked + .slider", {"background-color: #8c1a11"}},
    {"input:checked + .slider:before",
     {"-webkit-transform: translateX(26px)", "-ms-transform: translateX(26px)",
      "transform: translateX(26px)"}},
};

// Texts of the reports are in the C library's multibyte encoding.
wxString FromLibc(const std::string& text) {
    // The result depends on the C locale in force, and bytes that are not valid in it give an
    // empty string.
    return wxString(text.c_str(), wxConvLibc);
}

// Issues "a" and "b" become "a, b". A layer without issues gives an empty string, which is still
// written as a cell so that the later columns stay in place.
wxString JoinedIssues(const SLayerReport& layer) {
    wxString cell;
    for (const std::string& issue : layer) {
        if (!cell.empty())
            cell += ", ";
        cell += FromLibc(issue);
    }
    return cell;
}

// No reports give a table without rows, and the test also guards the call to front().
void WriteTable(CReportStream& page, const std::vector<SProgramReport>& reports) {
    page.WriteBegin();
    if (!reports.empty()) {
        page.WriteRowStart();
        page.WriteColumn("Program");
        // The headings come from the first program alone. The other programs' cells are written by
        // position, so their layers must match in number and order or the cells land under the
        // wrong heading.
        for (const SLayerReport& layer : reports.front())
            page.WriteColumn(FromLibc(layer.m_name));
        page.WriteRowEnd();
        for (const SProgramReport& program : reports) {
            // A plain success alone gets the class; programs with issues or failures stay visible
            // whatever the switch says.
            page.WriteRowStart(program.m_result == EConversionResult_Converted ? "hide" : "");
            page.WriteColumn(FromLibc(program.m_name));
            for (const SLayerReport& layer : program)
                page.WriteColumn(JoinedIssues(layer));
            page.WriteRowEnd();
        }
    }
    page.WriteEnd();
}

bool LaunchWithToolkit(const wxString& path) {
    return wxLaunchDefaultApplication(path);
}

// The static inside the function is built on first use, so it is ready whenever it is called.
// Returning a reference lets SetDocumentOpener assign to it.
FOpenDocument& DocumentOpener() {
    static FOpenDocument opener = LaunchWithToolkit;
    return opener;
}

} // namespace

CReportStream::CReportStream(wxOutputStream& stream)
    : CFormatStreamHTML(stream, "Program Conversion Report") {}

// Adds the braces and semicolons itself, so the entries in kReportRules must not carry them.
void CReportStream::AdditionalStyle() {
    for (const SReportRule& rule : kReportRules) {
        Write(wxString("    ") + rule.selector + " {\n");
        for (const char* declaration : rule.declarations)
            Write(wxString("      ") + declaration + ";\n");
        Write("    }\n");
    }
}

// Checked means that all programs show, so the class is taken off then and put on otherwise. The
// function name must match the onclick of the checkbox in RightSideHeader.
void CReportStream::AdditionalScript() {
    Write("  <script>\n");
    Write("    function toggleState(invoker) {\n");
    Write("      var body = document.getElementsByTagName(\"body\")[0];\n");
    Write("      if (invoker.checked) {\n");
    Write("        body.classList.remove(\"hide-ok\");\n");
    Write("      } else {\n");
    Write("        body.classList.add(\"hide-ok\");\n");
    Write("      }\n");
    Write("    }\n");
    Write("  </script>\n");
}

// The checkbox starts checked, which agrees with a body that has no "hide-ok" class. The span has
// to follow the input directly, as the "+" selectors in the rules draw the knob from that.
void CReportStream::RightSideHeader() {
    Write("      <div>\n");
    Write("        <h3>All programs</h3>\n");
    Write("        <label class=\"switch\">\n");
    Write("          <input type=\"checkbox\" checked onclick=\"toggleState(this)\">\n");
    Write("          <span class=\"slider\"></span>\n");
    Write("        </label>\n");
    Write("      </div>\n");
}

// An old page is removed before the new one is opened, so a failure to open leaves no page at the
// path if that removal worked.
bool generateReport(std::vector<SProgramReport>& reports, const wxString& path) {
    using namespace Quarn::FileSystem;
    if (Fix_DoesFileExist(path))
        Fix_RemoveFile(path);
    wxLogNull quiet; // a file that cannot be written is answered with false
    // The block closes and destroys the stream before the removal below, since Windows generally
    // refuses to delete a file that is still open.
    bool written = false;
    {
        wxFileOutputStream stream(path);
        if (!stream.IsOk())
            return false;
        CReportStream page(stream);
        try {
            WriteTable(page, reports);
            // Close is part of the result: data still buffered may fail to reach the disk here,
            // and then the page counts as not written.
            written = stream.Close();
        } catch (Quarn::FileManager::Format::EResult) {
            stream.Close();
        }
    }
    if (!written)
        Fix_RemoveFile(path);
    return written;
}

// The answer tells whether the page was written; whether a viewer could be opened is not passed
// on.
bool exportReport(std::vector<SProgramReport>& reports) {
    const Quarn::FileSystem::CTempFolder folder(Quarn::FileSystem::CTempFolder::ELifeSpan_App);
    const wxString path = folder.GetDir() + wxFileName::GetPathSeparator() + "Conversion-Report.html";
    const bool ok = generateReport(reports, path);
    if (ok)
        OpenDocument(path);
    return ok;
}

bool OpenDocument(const wxString& path) {
    return DocumentOpener()(path);
}

// An empty function is replaced rather than stored, because calling an empty std::function in
// OpenDocument would throw.
void SetDocumentOpener(FOpenDocument opener) {
    DocumentOpener() = opener ? std::move(opener) : FOpenDocument(LaunchWithToolkit);
}

} // namespace programConverter::htmlReport
