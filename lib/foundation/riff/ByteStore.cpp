/*
 * Both stores move a single position with each transfer: the file store leaves it to the C stream,
 * the memory store keeps it as an index that may lie past the end. Counts of zero or less transfer
 * nothing. The file store also tracks the direction of its last transfer, which its seeking calls
 * reset.
 */
#include "lib/foundation/riff/ByteStore.h"

#include <wx/filefn.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Quarn::RIFF {

CFileStore::CFileStore(const wxString& path, const char* mode) {
    // wxFopen converts the path with the toolkit's file-name conversion; opening
    // through it (instead of wxFFile::Open) keeps errno for the caller's message
    // and keeps the toolkit's log quiet.
    errno = 0;
    FILE* fp = wxFopen(path, mode);
    if (fp)
        m_file.Attach(fp, path);
    else
        m_openError = errno;
}

// A store that did not open counts as failed; that test comes first because ferror needs a stream.
bool CFileStore::HasError() const {
    return !m_file.IsOpened() || std::ferror(m_file.fp()) != 0;
}

// The seek goes to where the stream already stands, so the position is unchanged; a run of
// transfers in one direction skips it.
void CFileStore::SwitchTo(ELastOp op) {
    // The C library needs a seek between reading and writing the same stream.
    if (m_lastOp != ELastOp::kNone && m_lastOp != op)
        fseeko(m_file.fp(), ftello(m_file.fp()), SEEK_SET);
    m_lastOp = op;
}

int64_t CFileStore::Read(void* buffer, int64_t count) {
    if (!m_file.IsOpened() || count <= 0)
        return 0;
    SwitchTo(ELastOp::kRead);
    return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), m_file.fp()));
}

int64_t CFileStore::Write(const void* data, int64_t count) {
    if (!m_file.IsOpened() || count <= 0)
        return 0;
    SwitchTo(ELastOp::kWrite);
    return static_cast<int64_t>(std::fwrite(data, 1, static_cast<size_t>(count), m_file.fp()));
}

bool CFileStore::Seek(int64_t position) {
    if (!m_file.IsOpened() || position < 0)
        return false;
    // The fseeko below already separates reading from writing, so the next transfer may go either
    // way without another seek.
    m_lastOp = ELastOp::kNone;
    return fseeko(m_file.fp(), static_cast<off_t>(position), SEEK_SET) == 0;
}

int64_t CFileStore::Tell() const {
    return m_file.IsOpened() ? static_cast<int64_t>(ftello(m_file.fp())) : -1;
}

int64_t CFileStore::Length() {
    if (!m_file.IsOpened())
        return 0;
    const int64_t here = Tell();
    fseeko(m_file.fp(), 0, SEEK_END);
    const int64_t length = Tell();
    fseeko(m_file.fp(), static_cast<off_t>(here), SEEK_SET);
    m_lastOp = ELastOp::kNone;
    return length;
}

void CFileStore::Flush() {
    if (m_file.IsOpened())
        std::fflush(m_file.fp());
}

CMemoryStore::CMemoryStore(const void* data, size_t size)
    : m_bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size) {}

int64_t CMemoryStore::Read(void* buffer, int64_t count) {
    const int64_t size = Length();
    if (count <= 0 || m_pos >= size)
        return 0;
    const int64_t n = std::min(count, size - m_pos);
    std::memcpy(buffer, m_bytes.data() + m_pos, static_cast<size_t>(n));
    m_pos += n;
    return n;
}

int64_t CMemoryStore::Write(const void* data, int64_t count) {
    if (count <= 0)
        return 0;
    // After a seek past the end, resize fills the gap with zeros: with 4 bytes held and position
    // 10, writing 2 gives 12 bytes, of which 4 to 9 are zero.
    if (m_pos + count > Length())
        m_bytes.resize(static_cast<size_t>(m_pos + count));
    std::memcpy(m_bytes.data() + m_pos, data, static_cast<size_t>(count));
    m_pos += count;
    return count;
}

bool CMemoryStore::Seek(int64_t position) {
    if (position < 0)
        return false;
    // Positions past the end are accepted: Read then returns 0 and Write grows the block.
    m_pos = position;
    return true;
}

} // namespace Quarn::RIFF
