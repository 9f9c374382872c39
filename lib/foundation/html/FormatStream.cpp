/*
 * Passes bytes to the stream and turns a short write into an exception; a zero-byte write succeeds
 * untried.
 */
#include "lib/foundation/html/FormatStream.h"

#include <wx/stream.h>

namespace Quarn::FileManager::Format {

void CFormatStreamBase::WriteBytes(const void* data, size_t count) {
    if (count > 0 && m_stream.Write(data, count).LastWrite() != count) {
        m_lastError = EResult_kWriteError;
        throw m_lastError;
    }
    m_lastError = EResult_kNoError;
}

} // namespace Quarn::FileManager::Format
