/*
 * Derives a sample file's output path and its name parts from a folder and a name. Both
 * constructors end in Init, which needs the codec reference already set, as the extension depends
 * on the format.
 */
#include "app/encode/EncodeName.h"

#include "lib/codec/SampleName.h"
#include "lib/foundation/filesystem/SafeName.h"

#include <wx/filename.h>

namespace Codec {

CEncodeName::CEncodeName(const Quarn::Codec::SCodec& codec, const wxString& folder, bool projectOnDisk,
                         const wxString& projectName)
    : m_codec(codec) {
    if (projectOnDisk) {
        // For a project file C:\Work\Piano.prj this gives the folder C:\Work, drive included, and
        // the name Piano.
        const wxFileName file(projectName);
        Init(file.GetPath(wxPATH_GET_VOLUME), file.GetName());
    } else {
        Init(folder, projectName);
    }
}

CEncodeName::CEncodeName(const Quarn::Codec::SCodec& codec, const wxString& folder, const wxString& name)
    : m_codec(codec) {
    Init(folder, name);
}

void CEncodeName::Init(const wxString& folder, const wxString& name) {
    m_format = 0;
    m_revision = 0;
    wxString base;
    // On failure the path and the name parts stay empty and format and revision stay 0; callers
    // can tell by the empty path.
    if (!Quarn::FileSystem::JoinSafeName(folder, name, base))
        return;
    // The sample name is the file's name as it will be written, without the folder.
    const wxString sampleName = wxFileName(base).GetFullName();
    Quarn::Codec::Util::SmpName_Split(sampleName, m_main, m_sub, m_aux, m_format, m_revision);
    m_path = wxString::Format("%s.%s", base, S_GetExtension(m_codec));
}

wxString CEncodeName::S_GetExtension(const Quarn::Codec::SCodec& codec) {
    switch (codec.m_format) {
    case Dufa::VeskSmp::kFormat3:
        return "vsmp3";
    case Dufa::VeskSmp::kFormat4:
        return "vsmp4";
    default:
        return "vsmp";
    }
}

} // namespace Codec
