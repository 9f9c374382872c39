#pragma once

#include <wx/string.h>

// Why an audio file cannot be opened, in the user's words: it is missing, a folder or
// unreadable, empty, no WAV or AIFF file, a WAV file of a layout or sample format the editor
// does not read, or its header is damaged. Judged from the file's first bytes and, for a
// WAV file, its format record.
namespace ReadFailure {

wxString Why(const wxString& path);

} // namespace ReadFailure
