#pragma once

#include <wx/string.h>

// The words of a failed save: why a file or folder could not be written, from the system's error
// number, and what the user can do about it.
namespace SaveFailure {

// Empty when the number (0: none known) adds nothing to what the program says itself. The place is
// the file or folder that was to be written.
wxString Reason(int error, const wxString& place);
// The fallback when no number is known.
wxString Advice(int error, const wxString& fallback);

} // namespace SaveFailure
