/*
 * Implements reads and writes on byte vectors that stop short at a limit, so tests can bring about
 * short transfers.
 */
#include "tests/support/siminstrument/MemoryStreams.h"

#include <algorithm>
#include <cstring>

namespace TestSupport::Sim {

CMemoryInput::CMemoryInput(std::vector<uint8_t> bytes, size_t limit)
    : m_bytes(std::move(bytes)), m_limit(limit) {}

unsigned long CMemoryInput::Read(void* buffer, unsigned long size) {
    const size_t end = std::min(m_bytes.size(), m_limit);
    // With 10 bytes, limit 6 and position 4, a read of 5 gives 2. A position beyond the limit
    // gives 0, where the plain subtraction would wrap around.
    m_lastRead = static_cast<unsigned long>(std::min<size_t>(size, end > m_pos ? end - m_pos : 0));
    if (m_lastRead > 0)
        std::memcpy(buffer, m_bytes.data() + m_pos, m_lastRead);
    m_pos += m_lastRead;
    return m_lastRead;
}

long long CMemoryInput::SetPos(long long pos) {
    if (pos < 0 || static_cast<size_t>(pos) > m_bytes.size())
        return -1;
    m_pos = static_cast<size_t>(pos);
    return pos;
}

unsigned long CMemoryOutput::Write(const void* data, unsigned long size) {
    // The inner minimum keeps the subtraction from wrapping if a test has grown bytes past the
    // limit.
    m_lastWrite =
        static_cast<unsigned long>(std::min<size_t>(size, m_limit - std::min(m_limit, bytes.size())));
    const auto* first = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + m_lastWrite);
    return m_lastWrite;
}

} // namespace TestSupport::Sim
