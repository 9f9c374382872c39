#pragma once

#include <wx/string.h>

// The messages of the importers about one file: gathered into the open import report
// (CImportReport), or without one shown at once in a modal box with an OK button, through the
// dialog service.
namespace ImportMessages {

// "Unable to open %s." with the path as given, and why the file cannot be opened.
void UnableToOpen(const wxString& path);
// A refused audio format: "Format of %s is not supported:" with the file's name and extension,
// then why.
void UnsupportedFormat(const wxString& path, const wxString& why);
// A refused format whose why is the file's channel count: the media pages hold one or two channels.
void TooManyChannels(const wxString& path, int channels);
// A file that gave no stroke: "Nothing to assign from %s:" with the file's name and
// extension, then why on a line of its own.
void NothingToAssign(const wxString& path, const wxString& why);
// A take of the file that lasted the seconds, cut to the instrument's limit.
void TakeCut(const wxString& path, double seconds);
// A file that holds fewer seconds than its header gives.
void CutShort(const wxString& path, double heldSeconds, double statedSeconds);

} // namespace ImportMessages
