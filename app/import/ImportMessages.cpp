/*
 * Words the importers' messages about a file and passes them to the open import report, or to a
 * short-lived one that shows them at once. The functions differ in caption and text; Report makes
 * the choice between the two.
 */
#include "app/import/ImportMessages.h"

#include "app/import/ImportReport.h"
#include "app/import/ReadFailure.h"

#include <wx/filename.h>

namespace ImportMessages {

namespace {

// The open report, or a report of this message alone that says it at once.
template <class F> void Report(F&& add) {
    if (CImportReport* open = CImportReport::S_Open()) {
        add(*open);
        return;
    }
    // With no report open, this one becomes the open one, which Say requires. The null project
    // keeps it from counting strokes.
    CImportReport alone(nullptr);
    add(alone);
    alone.Say();
}

void Refuse(const wxString& caption, const wxString& headline, const wxString& reason) {
    Report([&](CImportReport& report) { report.Refuse(caption, headline, reason); });
}

} // namespace

void UnableToOpen(const wxString& path) {
    Refuse("Unable to open audio file", wxString::Format("Unable to open %s.", path), ReadFailure::Why(path));
}

void UnsupportedFormat(const wxString& path, const wxString& why) {
    Refuse("Unsupported Audio File Format",
           wxString::Format("Format of %s is not supported:", wxFileName(path).GetFullName()), why);
}

void TooManyChannels(const wxString& path, int channels) {
    // The count is part of the reason, and reports group by reason: files of 6 channels share one
    // entry, a file of 4 gets another.
    UnsupportedFormat(
        path,
        wxString::Format("Number of channels is %d.\n\nThe supported channel counts are 1 and 2.", channels));
}

void NothingToAssign(const wxString& path, const wxString& why) {
    Refuse("Nothing to assign",
           wxString::Format("Nothing to assign from %s:", wxFileName(path).GetFullName()), why);
}

void TakeCut(const wxString& path, double seconds) {
    Report([&](CImportReport& report) { report.Cut(path, seconds); });
}

void CutShort(const wxString& path, double heldSeconds, double statedSeconds) {
    Report([&](CImportReport& report) { report.Short(path, heldSeconds, statedSeconds); });
}

} // namespace ImportMessages
