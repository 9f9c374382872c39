#pragma once

#include "converter/conversion_report.h"
#include "lib/foundation/html/FormatStreamHTML.h"

#include <wx/string.h>

#include <functional>
#include <vector>

// The log of a conversion as one HTML page: a row per program, a column per layer, each
// cell listing that layer's issues. Programs converted without issues carry a class that a
// switch in the page's header hides.
namespace programConverter::htmlReport {

// The page writer: the foundation's table page with the rules, script and switch that hide
// the clean programs.
class CReportStream : public Quarn::FileManager::Format::CFormatStreamHTML {
public:
    explicit CReportStream(wxOutputStream& stream);

protected:
    void AdditionalStyle() override;
    void AdditionalScript() override;
    void RightSideHeader() override;
};

// Writes the page for the reports, whose layers must be unified, to the path, replacing what
// was there. False when the file cannot be written; a write that fails part way removes what
// it wrote.
bool generateReport(std::vector<SProgramReport>& reports, const wxString& path);

// Writes the page as "Conversion-Report.html" into a new temporary folder that lives until
// the program exits, and opens it with the default application for it.
bool exportReport(std::vector<SProgramReport>& reports);

// Opens a file with the system's default application for its type; true when that was asked.
using FOpenDocument = std::function<bool(const wxString& path)>;
bool OpenDocument(const wxString& path);
// Replaces how documents are opened (tests record the request); an empty function goes back
// to the toolkit's launcher.
void SetDocumentOpener(FOpenDocument opener);

} // namespace programConverter::htmlReport
