#pragma once

#include "converter/conversion_report.h"

#include <wx/dialog.h>

#include <cstddef>
#include <vector>

class wxCheckBox;

namespace Quarn::FileManager {
class CLocalFileCollection;
}

// What the user is told after a conversion on the computer, with the log of its issues, and
// the question whether files should be converted before a download. Every box goes through
// the program's dialog service.
namespace programConverter {

// The application's top window, the parent of the dialogs; none without a window application.
wxWindow* TopWindow();

// "Done!" with the number of items (kind is their singular noun) converted without and with
// issues; with issues the user may ask for the log ("View Log"), go on ("Ok") or cancel.
// Answers the toolkit's id of the button pressed, or -1 when total is 0 and nothing was shown.
int BuildPostConvertDialog(const wxString& kind, size_t total, size_t withIssues);

// For a conversion whose log is already a file: 0 when the user chose "View Log" and the file
// was opened, 1 otherwise.
int CreatePostConvertDialog(const wxString& kind, const wxString& reportPath, size_t total,
                            size_t withIssues);

// For a conversion whose reports are at hand: results 4 and 5 are told as file errors and
// answer 1; otherwise the counts are shown and "View Log" writes and opens the log. 1 when the
// user cancelled or an error was shown, 0 otherwise.
int CreatePostConvertDialog(const wxString& kind, std::vector<SProgramReport>& reports,
                            EConversionResult result);

// Asks whether files the connected instrument cannot take in their format should be
// converted before the download, and whether their samples should be upgraded too.
class CPreConvertDialog : public wxDialog {
public:
    CPreConvertDialog(const wxString& extension, const Quarn::FileManager::CLocalFileCollection& files,
                      bool isBundle);

    // True when the samples are to be upgraded to their newest versions as well.
    bool getHandleSamples() const;

private:
    wxCheckBox* m_handleSamples = nullptr;
};

} // namespace programConverter
