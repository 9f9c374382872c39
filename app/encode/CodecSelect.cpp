/*
 * Holds the codec table in one lazily built object and answers from it by row. The row number is
 * the project's output-codec value, so the rows must stay in the order of that enumeration.
 * Destroying the object invalidates the pointers and codec references handed out before.
 */
#include "app/encode/CodecSelect.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<CCodecSelect>& Self() {
    static std::unique_ptr<CCodecSelect> s_pSelf;
    return s_pSelf;
}

} // namespace

CCodecSelect::CCodecSelect() {
    using namespace Dufa::VeskSmp;
    using Quarn::Codec::SCodec;
    m_entries = {
        {"NOT DONE - v2 A (vsmp)", SCodec(kFormat2, kSubFormatA, kMetric24, 0)},
        {"NOT DONE - v2 B (vsmp)", SCodec(kFormat2, kSubFormatB, kMetric24, 0)},
        {"v3 A (vsmp3)", SCodec(kFormat3, kSubFormatA, kMetric32, 12)},
        {"v3 B (vsmp3)", SCodec(kFormat3, kSubFormatB, kMetric32, 12)},
        {"v4 (vsmp4)", SCodec(kFormat4, kSubFormatA, kMetric32, 5)},
    };
}

CCodecSelect* CCodecSelect::S_Get() {
    if (!Self())
        Self().reset(new CCodecSelect);
    return Self().get();
}

void CCodecSelect::S_Destroy() {
    Self().reset();
}

const Quarn::Codec::SCodec& CCodecSelect::GetCodec(Project::EOutputCodec codec) const {
    const auto row = static_cast<size_t>(static_cast<uint32_t>(codec));
    // A negative value has become a huge row by now, so this one test covers both ends.
    if (row >= m_entries.size())
        throw std::out_of_range("vector");
    return m_entries[row].m_codec;
}

void CCodecSelect::GetStrings(wxArrayString& strings) const {
    strings.Clear();
    for (const SCodecEntry& entry : m_entries)
        strings.Add(entry.m_label);
}
