/*
 * Packs dragged rows into a block of bytes and unpacks them again, refusing a block whose row
 * count and length disagree.
 */
#include "lib/filemanager/gui/ListDataObject.h"

#include "lib/foundation/BitStream.h"

#include <climits>

namespace Quarn::FileManager::View {

namespace {
// Two 32-bit words: the size of the header and also of each row.
constexpr size_t kUnitBytes = 8;
} // namespace

IDListDataObject::IDListDataObject() : IDListDataObject(0xFFFFFFFF) {}

IDListDataObject::IDListDataObject(unsigned partition)
    : m_format(wxString(kListDataFormatId)), m_partition(partition) {
    SetFormat(m_format);
}

void IDListDataObject::Add(unsigned bank, unsigned location) {
    m_specs.emplace_back(m_partition, bank, location);
}

size_t IDListDataObject::GetDataSize() const {
    return kUnitBytes * (m_specs.size() + 1);
}

bool IDListDataObject::GetDataHere(void* buf) const {
    Dufa::CBitStreamO out(buf, static_cast<unsigned int>(GetDataSize() * CHAR_BIT));
    out.Wr_U32(m_partition);
    out.Wr_U32(static_cast<unsigned int>(m_specs.size()));
    for (const SFileSpec& spec : m_specs) {
        out.Wr_U32(spec.bank);
        out.Wr_U32(spec.location);
    }
    return true;
}

bool IDListDataObject::SetData(size_t len, const void* buf) {
    m_specs.clear();
    if (len < kUnitBytes)
        return false;
    const Dufa::CBitStreamI head(buf, kUnitBytes * CHAR_BIT);
    m_partition = head.Rd_U32();
    const uint32_t count = head.Rd_U32();
    // A length of 20 holds two whole units, so the count must be 1. A bare header of 8 bytes with
    // count 0 is accepted as an empty list.
    if (count != static_cast<uint32_t>(len / kUnitBytes) - 1)
        return false;
    // A block beyond what a bit position can address is no list of rows.
    if (count >= UINT_MAX / (kUnitBytes * CHAR_BIT) - 1)
        return false;
    const Dufa::CBitStreamI in(buf, static_cast<unsigned int>(kUnitBytes * (count + 1) * CHAR_BIT));
    // Skips the header, which was read through the other stream.
    in.SetPos(kUnitBytes * CHAR_BIT);
    m_specs.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Read into a variable first: the evaluation order of function arguments is unspecified,
        // so two reads in one call could swap bank and location.
        const uint32_t bank = in.Rd_U32();
        m_specs.emplace_back(m_partition, bank, in.Rd_U32());
    }
    m_valid = true;
    return true;
}

bool IDListDataObject::IsValid() {
    const bool valid = m_valid;
    m_valid = false;
    return valid;
}

} // namespace Quarn::FileManager::View
