/*
 * Packs the embedded-name bit and the source format of a sample into one flag word, and copies a
 * program's name and data into storage the attributes own.
 */
#include "lib/codec/Attributes.h"

#include <algorithm>
#include <cstring>

namespace Quarn::Codec {

void SCommonAttributes::SetName(const wxString& name1, const wxString& name2, const wxString& name3,
                                bool embedded) {
    m_name1 = name1;
    m_name2 = name2;
    m_name3 = name3;
    UseEmbeddedName(embedded);
}

void SCommonAttributes::UseEmbeddedName(bool embedded) {
    m_flags = embedded ? m_flags | kFlagEmbeddedName : m_flags & ~kFlagEmbeddedName;
}

void SCommonAttributes::SetConvertedFromFormat(Dufa::VeskSmp::EFormat format) {
    // Formats 1, 2 and 3 are stored as 3, 2 and 1, which leaves zero bits to mean no conversion;
    // any other format clears them.
    const uint32_t bits = format >= 1 && format <= 3 ? 4 - format : 0;
    m_flags = (m_flags & ~kConvertedMask) | (bits << kConvertedShift);
}

Dufa::VeskSmp::EFormat SCommonAttributes::GetConvertedFromFormat() const {
    const uint32_t bits = (m_flags & kConvertedMask) >> kConvertedShift;
    return bits == 0 ? Dufa::VeskSmp::kFormatNone : Dufa::VeskSmp::EFormat(4 - bits);
}

SProgramAttributes::SProgramAttributes() {
    SetName("unnamed");
}

void SProgramAttributes::SetName(const std::string& name) {
    const size_t n = std::min<size_t>(name.size(), kNameSize - 1);
    std::memcpy(m_name.data(), name.data(), n);
    // The last byte is left out, so termination rests on the zero from the member initializer.
    std::fill(m_name.begin() + static_cast<std::ptrdiff_t>(n), m_name.end() - 1, '\0');
}

void SProgramAttributes::SetBinary(const uint8_t* bytes, uint32_t count) {
    m_data.assign(bytes, bytes + count);
    m_dataSize = static_cast<int32_t>(count);
}

} // namespace Quarn::Codec
