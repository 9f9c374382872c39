/*
 * Turns reads and writes on a node into file work at absolute positions. Each call first seeks,
 * which passes from parent to parent up to the root's store and sets m_pos in the nodes below the
 * root, so a node and its ancestors agree on the place. Transfers take the same path, and appended
 * bytes also grow the nodes they pass.
 */
#include "lib/foundation/riff/Media.h"

#include "lib/foundation/riff/Bytes.h"

#include <wx/log.h>

#include <algorithm>
#include <vector>

namespace Quarn::RIFF {

wxString Id2Str(uint32_t id) {
    wxString text;
    for (int i = 0; i < 4; ++i)
        text += wxUniChar(static_cast<unsigned>((id >> (8 * i)) & 0xFF));
    return text;
}

int64_t CMedia::Skip(int64_t n) {
    Sk(m_base + m_pos + n);
    return n;
}

// The node's header lies wherever the parent stands now, so position the parent first. A CFile
// never moves its own m_pos, so a node attached straight to it starts at 0.
void CMedia::SetParent(CMedia* parent) {
    m_parent = parent;
    m_base = parent ? parent->m_base + parent->m_pos : 0;
}

int64_t CMedia::BytesAvailable() {
    return std::max<int64_t>(0, FileLength() - (m_base + m_pos));
}

int CMedia::Read(void* buffer, int count, EAlignMode mode) {
    if (count <= 0 || !Sk(m_base + m_pos))
        return 0;
    const int got = Rd(buffer, count);
    // The pad is read only after a full transfer and is left out of the count, while Write
    // includes it: 5 bytes return 5 here and 6 there.
    if (mode == AlignMode_kWord && (count & 1) && got == count) {
        uint8_t pad;
        Rd(&pad, 1);
    }
    return got;
}

int CMedia::Write(const void* data, int count, EAlignMode mode) {
    if (count < 0 || !Sk(m_base + m_pos))
        return 0;
    int written = Put(static_cast<const uint8_t*>(data), count);
    if (mode == AlignMode_kWord && (count & 1) && written == count) {
        const uint8_t pad = 0;
        written += Put(&pad, 1);
    }
    return written;
}

int CMedia::Put(const uint8_t* data, int count) {
    // With m_size 20 and m_pos 16, ten bytes split into 4 overwritten and 6 appended.
    const int inside = static_cast<int>(std::clamp<int64_t>(m_size - m_pos, 0, count));
    int done = inside > 0 ? Wr(data, inside) : 0;
    if (done == inside && count > inside)
        done += Ap(data + inside, count - inside);
    return done;
}

int CMedia::Rd(void* buffer, int count) {
    const int got = m_parent ? m_parent->Rd(buffer, count) : 0;
    m_pos += got;
    return got;
}

int CMedia::RdAt(int64_t position, void* buffer, int count) {
    return m_parent ? m_parent->RdAt(position, buffer, count) : 0;
}

int CMedia::Wr(const void* data, int count) {
    const int written = m_parent ? m_parent->Wr(data, count) : 0;
    m_pos += written;
    return written;
}

int CMedia::WrAt(int64_t position, const void* data, int count) {
    return m_parent ? m_parent->WrAt(position, data, count) : 0;
}

// Parents go first: the root inserts the bytes, then the nodes grow from the outside in.
int CMedia::Ap(const void* data, int count) {
    const int added = m_parent ? m_parent->Ap(data, count) : 0;
    m_pos += added;
    m_size += added;
    // Every enclosing node does the same, so all length fields stay true on disk.
    if (m_size >= 9) {
        uint8_t length[4];
        StoreLE32(length, static_cast<uint32_t>(m_size - 8));
        WrAt(m_base + 4, length, 4);
    }
    return added;
}

int64_t CMedia::Tl() {
    return m_parent ? m_parent->Tl() : -1;
}

bool CMedia::Sk(int64_t position) {
    m_pos = position - m_base;
    return m_parent && m_parent->Sk(position);
}

int64_t CMedia::FileLength() {
    return m_parent ? m_parent->FileLength() : 0;
}

void CMedia::OnForm(uint32_t id, uint32_t size, uint32_t formType) {
    if (m_parent)
        m_parent->OnForm(id, size, formType);
}

void CMedia::OnChunk(uint32_t id, uint32_t size) {
    if (m_parent)
        m_parent->OnChunk(id, size);
}

CFile::CFile(const wxString& path, const char* mode) {
    auto store = std::make_unique<CFileStore>(path, mode);
    m_openError = store->GetOpenError();
    m_store = std::move(store);
}

CFile::CFile(std::unique_ptr<IByteStore> store) : m_store(std::move(store)) {}

wxString CFile::GetErrorString() const {
    return wxSysErrorMsgStr(m_openError ? m_openError : wxSysErrorCode());
}

int CFile::Rd(void* buffer, int count) {
    return static_cast<int>(m_store->Read(buffer, count));
}

int CFile::Wr(const void* data, int count) {
    return static_cast<int>(m_store->Write(data, count));
}

int CFile::RdAt(int64_t position, void* buffer, int count) {
    const int64_t here = m_store->Tell();
    const int got = m_store->Seek(position) ? Rd(buffer, count) : 0;
    m_store->Seek(here);
    return got;
}

int CFile::WrAt(int64_t position, const void* data, int count) {
    const int64_t here = m_store->Tell();
    const int written = m_store->Seek(position) ? Wr(data, count) : 0;
    m_store->Seek(here);
    return written;
}

// Away from the end this needs a store that can read as well as write, and it holds the whole tail
// in memory. Inserting 8 bytes at 40 in a 100-byte file moves 60 bytes to 48.
int CFile::Ap(const void* data, int count) {
    const int64_t here = m_store->Tell();
    const int64_t end = m_store->Length();
    if (count <= 0 || here < 0 || here > end)
        return 0;
    if (here == end)
        return Wr(data, count);
    std::vector<uint8_t> tail(static_cast<size_t>(end - here));
    m_store->Seek(here);
    // Nothing has been overwritten yet, so a short read leaves the file as it was.
    if (m_store->Read(tail.data(), static_cast<int64_t>(tail.size())) != static_cast<int64_t>(tail.size()))
        return 0;
    m_store->Seek(here);
    const int written = Wr(data, count);
    m_store->Write(tail.data(), static_cast<int64_t>(tail.size()));
    // Ends behind the new bytes, not behind the tail, to match the m_pos that each node below
    // advances by the returned count.
    m_store->Seek(here + written);
    return written;
}

} // namespace Quarn::RIFF
