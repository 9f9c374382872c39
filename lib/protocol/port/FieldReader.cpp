/*
 * Reads byte-aligned fields from a received body and writes text and raw bytes to an outgoing one.
 * Every read passes through Have, which checks the room left and keeps a failure for good, so a
 * caller can read all fields and ask Ok once.
 */
#include "lib/protocol/port/FieldReader.h"

#include <algorithm>
#include <cstring>

namespace Dufa::Port {

namespace {

constexpr unsigned int kEpilogBits = 16;

} // namespace

// A stream shorter than the epilog gets an end of 0, which avoids unsigned wrap. With 80 bits the
// body ends at bit 64.
CFieldReader::CFieldReader(const CBitStreamI& in)
    : m_in(in), m_end(in.GetSize() >= kEpilogBits ? in.GetSize() - kEpilogBits : 0) {}

unsigned int CFieldReader::GetRemaining() const {
    const unsigned int pos = m_in.GetPos();
    return m_ok && pos <= m_end ? (m_end - pos) / 8 : 0;
}

bool CFieldReader::Have(unsigned int bytes) {
    if (m_ok && (m_in.GetPos() % 8 != 0 || GetRemaining() < bytes))
        m_ok = false;
    return m_ok;
}

uint8_t CFieldReader::U8() {
    return Have(1) ? m_in.Rd_U8() : 0;
}

uint16_t CFieldReader::U16() {
    return Have(2) ? m_in.Rd_U16() : 0;
}

uint32_t CFieldReader::U32() {
    return Have(4) ? m_in.Rd_U32() : 0;
}

void CFieldReader::Text(char* field, size_t size) {
    const uint32_t length = U32();
    const unsigned char* bytes = Data(length);
    // With a field of 8 bytes and a length of 10, 7 bytes are kept and 10 consumed. The field
    // needs at least one byte, as the zero is written even when the text is refused.
    const size_t kept = bytes ? std::min<size_t>(length, size - 1) : 0;
    if (kept > 0)
        std::memcpy(field, bytes, kept);
    field[kept] = '\0';
}

const unsigned char* CFieldReader::Data(uint32_t length) {
    if (!Have(length))
        return nullptr;
    const unsigned char* bytes = m_in.GetBuffer() + m_in.GetPos() / 8;
    m_in.SetPos(m_in.GetPos() + length * 8);
    return bytes;
}

void WriteText(CBitStreamO* out, const char* field, size_t size, unsigned int maxLength) {
    const size_t length = std::min<size_t>(strnlen(field, size), maxLength);
    out->Wr_U32(static_cast<unsigned int>(length));
    WriteBytes(out, reinterpret_cast<const unsigned char*>(field), static_cast<uint32_t>(length));
}

void WriteBytes(CBitStreamO* out, const unsigned char* bytes, uint32_t length) {
    const unsigned int pos = out->GetPos();
    // The position is compared with the size first, so the subtraction cannot wrap.
    if (length == 0 || bytes == nullptr || pos % 8 != 0 || pos > out->GetSize() ||
        (out->GetSize() - pos) / 8 < length)
        return;
    std::memcpy(out->GetBuffer() + pos / 8, bytes, length);
    out->SetPos(pos + length * 8);
}

} // namespace Dufa::Port
