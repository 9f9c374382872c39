#pragma once

#include <wx/string.h>

// The message boxes of the importers: modal, OK button, error icon, over the
// application's top window, through the dialog service.
namespace ImportMessages {

// "Unable to open %s." with the path as given.
void UnableToOpen(const wxString& path);
// A refused audio format: the text is the whole message.
void UnsupportedFormat(const wxString& text);
// "Format of %s is not supported:" with the file's name and extension.
wxString FormatNotSupported(const wxString& path);
// That text followed by the file's channel count: the media pages hold one or two channels.
void TooManyChannels(const wxString& path, int channels);
// A file that gave no stroke: "Nothing to assign from %s:" with the file's name and
// extension, then why on a line of its own.
void NothingToAssign(const wxString& path, const wxString& why);

} // namespace ImportMessages
