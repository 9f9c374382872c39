#pragma once

#include "lib/foundation/BitStream.h"

#include <cstddef>
#include <cstdint>

namespace Dufa::Port {

// Reads the fields of a received body, never past its end: the two-byte epilog that
// closes both framings. The first field that does not fit refuses the body; from then
// on every read answers 0 and moves nothing.
class CFieldReader {
public:
    explicit CFieldReader(const CBitStreamI& in);

    bool Ok() const { return m_ok; }
    // Makes the body refused (a value the fields cannot hold).
    void Refuse() { m_ok = false; }
    unsigned int GetRemaining() const;

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    // A boolean byte: any non-zero value is true.
    bool Flag() { return U8() != 0; }
    // A u32 length n and n bytes. The field (size bytes) keeps at most size - 1 of them
    // and a terminating zero; all n are consumed, so the next field stays aligned.
    void Text(char* field, size_t size);
    // A data block of length bytes left in the received buffer; null when it does not fit.
    const unsigned char* Data(uint32_t length);

private:
    bool Have(unsigned int bytes);

    const CBitStreamI& m_in;
    unsigned int m_end; // in bits
    bool m_ok = true;
};

// Writes a u32 length n and n bytes: the text in a field of size bytes up to its
// terminating zero, but at most maxLength bytes.
void WriteText(CBitStreamO* out, const char* field, size_t size, unsigned int maxLength);

// Writes length bytes as they are; nothing when there are none or they do not fit the
// stream's buffer.
void WriteBytes(CBitStreamO* out, const unsigned char* bytes, uint32_t length);

} // namespace Dufa::Port
