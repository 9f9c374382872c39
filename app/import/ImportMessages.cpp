#include "app/import/ImportMessages.h"

#include "app/core/DialogService.h"

#include <wx/defs.h>
#include <wx/filename.h>

namespace ImportMessages {

namespace {

void ShowError(const wxString& text, const wxString& caption) {
    // Without a parent the toolkit places the box over the application's top window.
    Quarn::AppLoops()
        .Dialogs(nullptr)
        .MessageBox(text, caption, wxOK | wxICON_ERROR)
        .value_or(Quarn::SafeAnswer(wxOK | wxICON_ERROR));
}

} // namespace

void UnableToOpen(const wxString& path) {
    ShowError(wxString::Format("Unable to open %s.", path), "Unable to open audio file");
}

void UnsupportedFormat(const wxString& text) {
    ShowError(text, "Unsupported Audio File Format");
}

wxString FormatNotSupported(const wxString& path) {
    return wxString::Format("Format of %s is not supported:", wxFileName(path).GetFullName());
}

void TooManyChannels(const wxString& path, int channels) {
    UnsupportedFormat(
        FormatNotSupported(path) +
        wxString::Format("\nNumber of channels is %d.\n\nThe supported channel counts are 1 and 2.",
                         channels));
}

void NothingToAssign(const wxString& path, const wxString& why) {
    ShowError(wxString::Format("Nothing to assign from %s:\n%s", wxFileName(path).GetFullName(), why),
              "Nothing to assign");
}

} // namespace ImportMessages
