#pragma once

#include "lib/codec/vz1/SectionBase.h"

#include <string>

namespace Quarn::Codec::VZ1 {

// The file header section at offset 0: the generation by tag and version; in generations 3 and 4 also
// the metric identifier and the codec revision.
class CSectionVSMP : public CSectionGBase {
public:
    using CSectionGBase::CSectionGBase;

    const Dufa::VeskSmp::SSectionHeader& GetHdr(const SCodec& codec) const;
    unsigned Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) override;
    void Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const override;
};

// The common section "hdr": editor and transcode builds, revision, flags and the three name parts.
class CSectionCommon : public CSectionGBase {
public:
    static constexpr uint32_t kNameFieldSize = 33;

    explicit CSectionCommon(const CAttributes& attributes) : CSectionGBase(attributes) {}
    CSectionCommon(const SDecodeAttributes& decode, CAttributes* attributes)
        : CSectionGBase(attributes), m_fileName(decode.m_fileName) {}

    const Dufa::VeskSmp::SSectionHeader& GetHdr(const SCodec& codec) const;
    unsigned Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) override;
    void Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const override;

    // A 33-byte name field: at most 32 ASCII characters (others become "_"), zero-filled.
    static void S_WriteNameStr(DOdiStream& stream, const wxString& name);
    // Reads a 33-byte name field; the text ends at its first zero byte and at 32 characters.
    static std::string S_ReadNameStr(const DOdiStream& stream);

private:
    wxString m_fileName;
};

} // namespace Quarn::Codec::VZ1
