#include "lib/protocol/filetransfer/WireName.h"

#include <wx/strconv.h>

namespace Quarn::Protocol::FileTransfer {

void ToWireName(const wxString& name, char (&field)[Dufa::Protocol::FileTransfer::kNameSize]) {
    wxString text = name;
    wxCharBuffer converted = text.mb_str(wxConvLibc);
    while (converted.length() >= Dufa::Protocol::FileTransfer::kNameSize && !text.empty()) {
        text.RemoveLast();
        converted = text.mb_str(wxConvLibc);
    }
    Dufa::Protocol::FileTransfer::SetName(field, converted.data() ? converted.data() : "");
}

wxString KeptName(const wxString& name) {
    char field[Dufa::Protocol::FileTransfer::kNameSize];
    ToWireName(name, field);
    return wxString(field, wxConvLibc);
}

} // namespace Quarn::Protocol::FileTransfer
