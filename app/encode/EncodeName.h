#pragma once

#include "lib/codec/Codec.h"

#include <wx/string.h>

#include <cstdint>

namespace Codec {

// Where a generated sample file is written and the sample name it carries: the output path (the
// name with the extension of the format generation appended: Name.wav gives Name.wav.vsmp) and
// the name split into main, sub and aux parts, format and revision by the codec's splitter. The
// name joins its folder only through the file-name sanitiser, so the output path always lies
// directly in that folder, whatever the name holds. The codec description is held by reference
// and must outlive the naming.
class CEncodeName {
public:
    // Named after the project, as the project manager reports it: a project on disk after its
    // file, in the file's folder (the folder given is not used); otherwise after the project's
    // name in the folder given.
    CEncodeName(const Quarn::Codec::SCodec& codec, const wxString& folder, bool projectOnDisk,
                const wxString& projectName);
    // Named after the sample name (the instrument's name) in the folder.
    CEncodeName(const Quarn::Codec::SCodec& codec, const wxString& folder, const wxString& name);

    // The output path; empty when no name fits the folder.
    wxString GetInstrumentName() const { return m_path; }
    wxString VSMP_GetMainName() const { return m_main; }
    wxString VSMP_GetSubName() const { return m_sub; }
    wxString VSMP_GetAuxName() const { return m_aux; }
    uint32_t VSMP_GetFormat() const { return m_format; }
    uint32_t VSMP_GetRevision() const { return m_revision; }

    // "vsmp3" and "vsmp4" for generations 3 and 4, "vsmp" for every other.
    static wxString S_GetExtension(const Quarn::Codec::SCodec& codec);

private:
    void Init(const wxString& folder, const wxString& name);

    const Quarn::Codec::SCodec& m_codec;
    wxString m_path;
    wxString m_main;
    wxString m_sub;
    wxString m_aux;
    uint32_t m_format = 0;
    uint32_t m_revision = 0;
};

} // namespace Codec
