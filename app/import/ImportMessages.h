#pragma once

#include <wx/string.h>

// The message boxes of the importers: modal, OK button, error icon, over the
// application's top window, through the dialog service.
namespace ImportMessages {

// "Unable to open %s." with the path as given.
void UnableToOpen(const wxString& path);
// A refused audio format: the text is the whole message.
void UnsupportedFormat(const wxString& text);

} // namespace ImportMessages
