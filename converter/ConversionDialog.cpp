/*
 * Builds the message boxes shown after a conversion and the question asked before a download. Both
 * forms of CreatePostConvertDialog let BuildPostConvertDialog show the counts and act on the
 * button id it returns: one opens a report that already exists, the other exports it from the
 * reports in memory. Message boxes go through the application's dialog service, and each has a
 * fallback for when no answer comes back. The question before a download is a dialog of its own,
 * whose checkbox is read through getHandleSamples.
 */
#include "converter/ConversionDialog.h"

#include "app/core/DialogService.h"
#include "converter/htmlReport.h"
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/product/Product.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace programConverter {

namespace {

const char* Plural(size_t count) {
    return count == 1 ? "" : "s";
}

// The toolkit's id of the button behind a message-box answer.
int ButtonId(int answer) {
    // Message boxes answer with wxYES and its kin, which are different numbers from the wxID_
    // values the callers compare with. Anything not listed counts as OK.
    switch (answer) {
    case wxYES:
        return wxID_YES;
    case wxNO:
        return wxID_NO;
    case wxCANCEL:
        return wxID_CANCEL;
    default:
        return wxID_OK;
    }
}

void ShowFileError(const wxString& message) {
    Quarn::AppLoops()
        .Dialogs(nullptr)
        .MessageBox(message, "File Error", wxOK | wxICON_ERROR)
        .value_or(Quarn::SafeAnswer(wxOK | wxICON_ERROR));
}

} // namespace

wxWindow* TopWindow() {
    return wxApp::GetMainTopWindow();
}

int BuildPostConvertDialog(const wxString& kind, size_t total, size_t withIssues) {
    // The -1 matches no button id, so the overload with a report path answers 1 for an empty
    // conversion, and the one with reports reaches its default case and answers 0.
    if (total == 0)
        return -1;
    wxString message = "Done!\n\n";
    // With total 5 and withIssues 2 the text says 3 converted with no issues, then 2 with minor
    // issues. If all had issues the first sentence is left out. withIssues must not exceed total,
    // or the unsigned subtraction wraps.
    if (total != withIssues) {
        const size_t clean = total - withIssues;
        message += wxString::Format("%zu %s%s converted with no issues.\n", clean, kind, Plural(clean));
    }
    const Quarn::CDialogsOf dialogs = Quarn::AppLoops().Dialogs(TopWindow());
    if (withIssues == 0)
        return ButtonId(dialogs.MessageBox(message, "Program Converter", wxOK).value_or(wxOK));
    message += wxString::Format("%zu %s%s converted with minor issues.\n\nView log for details", withIssues,
                                kind, Plural(withIssues));
    // The Yes button reads "View Log" and the No button "Ok", so wxID_YES means the log is wanted.
    // A missing answer counts as cancel.
    return ButtonId(
        dialogs.MessageBoxWithLabels(message, "Program Converter", wxYES_NO | wxCANCEL, "View Log", "Ok")
            .value_or(wxCANCEL));
}

int CreatePostConvertDialog(const wxString& kind, const wxString& reportPath, size_t total,
                            size_t withIssues) {
    if (BuildPostConvertDialog(kind, total, withIssues) != wxID_YES)
        return 1;
    htmlReport::OpenDocument(reportPath);
    return 0;
}

int CreatePostConvertDialog(const wxString& kind, std::vector<SProgramReport>& reports,
                            EConversionResult result) {
    if (result == EConversionResult_Corrupted) {
        ShowFileError("Program file is corrupted.");
        return 1;
    }
    if (result == EConversionResult_Error) {
        ShowFileError("There was an issue loading a program.");
        return 1;
    }
    switch (BuildPostConvertDialog(kind, reports.size(), GetIssueCount(reports))) {
    case wxID_CANCEL:
        return 1;
    case wxID_YES:
        // Layers are unified before the export, the same order ConvertBundle uses for its report,
        // and just when the log is asked for.
        UnifyLayers(reports);
        // A log that cannot be written opens nothing; the conversion stands all the same.
        htmlReport::exportReport(reports);
        return 0;
    default:
        return 0;
    }
}

CPreConvertDialog::CPreConvertDialog(const wxString& extension,
                                     const Quarn::FileManager::CLocalFileCollection& files, bool isBundle)
    : wxDialog(TopWindow(), wxID_ANY, "Program Converter", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    // The format string supplies the dot, so extension is passed without one.
    wxString message =
        wxString::Format("%s does not support %s in .%s format.\n\n", Quarn::Product::Get()->GetName(),
                         isBundle ? "bundles" : "programs", extension);
    if (files.GetCnt() == 1)
        message += wxString::Format("Do you want to convert \"%s\"", files.Get(0)->GetName());
    else
        message +=
            wxString::Format("Do you want to convert these %d programs", static_cast<int>(files.GetCnt()));
    message += " to the supported format before download?";

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, message), 0, wxALL, 10);
    // The dialog owns its child controls and deletes them with itself; m_handleSamples is a plain
    // pointer for reading the checkbox later.
    m_handleSamples = new wxCheckBox(this, wxID_ANY, "Upgrade samples to newest version");
    m_handleSamples->SetValue(true);
    content->Add(m_handleSamples, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    content->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(content, 1, wxEXPAND | wxALL, 5);
    SetSizer(outer);

    // Its first and smallest size; the layout may ask for more.
    const wxSize initial(500, 200);
    SetSize(initial);
    SetMinSize(initial);
    Fit();
    Centre(wxBOTH);
    Raise();
}

// Reads the live control, so it must be called while the dialog object still exists, for instance
// right after its modal loop ends.
bool CPreConvertDialog::getHandleSamples() const {
    return m_handleSamples->GetValue();
}

} // namespace programConverter
