#pragma once

#include "lib/protocol/filetransfer/FileSpec.h"

#include <wx/string.h>

namespace Quarn::Protocol::FileTransfer {

// A name as the instrument takes it: in the C library's multibyte encoding (empty when
// the text cannot be converted), cut to what the field holds without splitting a character.
void ToWireName(const wxString& name, char (&field)[Dufa::Protocol::FileTransfer::kNameSize]);

// The name the instrument keeps of a name sent to it: cut as the field cuts it.
wxString KeptName(const wxString& name);

} // namespace Quarn::Protocol::FileTransfer
