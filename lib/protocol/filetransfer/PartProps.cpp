#include "lib/protocol/filetransfer/PartProps.h"

#include "lib/foundation/filesystem/SafeName.h"

namespace Quarn::Protocol::FileTransfer {

void CBankProps::SetBankName(const wxString& name) {
    m_nameUI = name;
    m_nameFS = name;
    S_MakeNameFS(m_nameFS);
}

void CBankProps::S_MakeNameFS(wxString& name) {
    name = FileSystem::MakeSafeName(name);
}

} // namespace Quarn::Protocol::FileTransfer
