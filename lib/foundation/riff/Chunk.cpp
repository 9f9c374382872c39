/*
 * Reads, writes and walks chunks through the file access of their parent node. A chunk takes its
 * place from the parent's position at the moment it is attached, so the parent must be positioned
 * first; a form's 4-byte type follows right after the header. The iterator relies on seeks passing
 * up the tree: moving the current sub-chunk also moves the form, and the next one is built at that
 * spot.
 */
#include "lib/foundation/riff/Chunk.h"

#include "lib/foundation/riff/Bytes.h"

#include <algorithm>

namespace Quarn::RIFF {

CChunk::CChunk(EEndian endian, CMedia* parent) : m_endian(endian) {
    AttachForReading(parent);
    ReadHeader();
}

CChunk::CChunk(EEndian endian, CMedia* parent, uint32_t id) : CChunk(endian, parent, id, 0) {}

// The size is the extent with its 8 header bytes: 24 writes a length field of 16. With 0 the chunk
// starts empty and its length grows as data is appended.
CChunk::CChunk(EEndian endian, CMedia* parent, uint32_t id, int64_t size) : m_endian(endian), m_id(id) {
    m_size = size;
    SetParent(parent);
    WriteHeader();
}

CChunk::CChunk(EEndian endian, uint32_t id) : CChunk(endian, id, 0) {}

CChunk::CChunk(EEndian endian, uint32_t id, int64_t size) : m_endian(endian), m_id(id) {
    m_size = size;
}

void CChunk::BoundByFile() {
    // Taken before the cut: a chunk at 36 stating 1000 data bytes in a 500-byte file keeps 1000
    // here, while m_size drops from 1008 to 464.
    m_statedSize = GetSize();
    m_size = std::min(m_size, std::max<int64_t>(8, FileLength() - m_base));
}

void CChunk::HoldRestOfFile() {
    m_size = std::max<int64_t>(8, FileLength() - m_base);
}

// m_length is the raw field, so a length with its top bit set, which also gives a size of 8, is
// not mistaken for 0.
void CChunk::TakeUnwrittenLength(int64_t formEnd) {
    if (m_headerComplete && m_length == 0 && !IsChunkAt(m_base + 8, formEnd))
        HoldRestOfFile();
}

bool CChunk::IsChunkAt(int64_t position, int64_t formEnd) {
    uint8_t header[8];
    if (position + 8 > formEnd || RdAt(position, header, 8) != 8)
        return false;
    if (!std::all_of(header, header + 4, [](uint8_t c) { return c >= 0x20 && c <= 0x7E; }))
        return false;
    uint32_t length = LoadLE32(header + 4);
    if (m_endian != Endian_kLittle)
        FlipLong(length);
    return position + 8 + int64_t(length) <= formEnd;
}

bool CChunk::IsFormId(uint32_t id) {
    return id == kIdRIFF || id == kIdLIST || id == kIdFORM || id == kIdAIFF;
}

void CChunk::AttachForReading(CMedia* parent) {
    SetParent(parent);
    m_pos = 0;
    m_size = 0;
}

void CChunk::ReadHeader() {
    uint8_t header[8];
    SeekHdr();
    m_headerComplete = Read_(header, 8) == 8;
    if (!m_headerComplete)
        return; // the file ended inside the header: an empty chunk that ends any walk
    m_id = LoadLE32(header);
    uint32_t length = LoadLE32(header + 4);
    if (m_endian != Endian_kLittle)
        FlipLong(length);
    m_length = length;
    // Any other length with its top bit set would reach past 2 GiB: the chunk counts as empty.
    if (length == kUnknownLength)
        HoldRestOfFile();
    else
        m_size = static_cast<int32_t>(length) > 0 ? int64_t(length) + 8 : 8;
}

void CChunk::WriteHeader() {
    uint8_t header[8];
    StoreLE32(header, m_id);
    StoreLE32(header + 4, static_cast<uint32_t>(m_size > 8 ? m_size - 8 : 0));
    m_pos = 0;
    m_headerComplete = Write_(header, 8) == 8;
}

void CChunk::ReadFromMedia(CMedia* parent) {
    AttachForReading(parent);
    ReadHeader();
}

void CChunk::WriteToMedia(CMedia* parent) {
    SetParent(parent);
    WriteHeader();
}

CForm::CForm(EEndian endian, CMedia* parent) : CChunk(endian, parent) {
    ReadFormType();
}

CForm::CForm(EEndian endian, CMedia* parent, uint32_t formType, uint32_t id)
    : CChunk(endian, parent, id), m_formType(formType) {
    uint8_t type[4];
    StoreLE32(type, m_formType);
    Write_(type, 4);
}

CForm::CForm(EEndian endian, uint32_t formType, uint32_t id) : CChunk(endian, id), m_formType(formType) {}

// Needs the position ReadHeader leaves, just past the 8 header bytes. A missing type clears
// m_headerComplete, so such a form counts as cut off.
void CForm::ReadFormType() {
    if (!m_headerComplete)
        return;
    uint8_t type[4];
    m_headerComplete = Read_(type, 4) == 4;
    if (m_headerComplete)
        m_formType = LoadLE32(type);
}

void CForm::ReadFromMedia(CMedia* parent) {
    CChunk::ReadFromMedia(parent);
    ReadFormType();
}

void CForm::WriteToMedia(CMedia* parent) {
    CChunk::WriteToMedia(parent);
    uint8_t type[4];
    StoreLE32(type, m_formType);
    Write_(type, 4);
}

CForm::Iterator CForm::Begin() {
    return Iterator(this, false);
}

CForm::Iterator CForm::End() {
    return Iterator(this, true);
}

void CForm::PushBack(CChunk& chunk) {
    SeekEnd();
    chunk.WriteToMedia(this);
}

void CForm::PushFront(CChunk& chunk) {
    SeekBeg();
    chunk.WriteToMedia(this);
}

void CForm::Insert(Iterator& at, CChunk& chunk) {
    at.Insert(chunk);
}

CForm::Iterator::Iterator(CForm* form, bool atEnd) : m_form(form) {
    if (atEnd)
        return;
    m_form->SeekBeg();
    CreateCurrent();
}

void CForm::Iterator::CreateCurrent() {
    m_current.reset();
    if (m_form->m_pos >= m_form->m_size)
        return;
    auto chunk = std::make_unique<CChunk>(m_form->m_endian, m_form);
    if (chunk->IsHeaderComplete() && chunk->IsForm()) {
        // Reading the header moved the form's position 8 bytes on; without this step back, CForm
        // would take its base from inside the chunk's data.
        chunk->SeekHdr();
        chunk.reset();
        chunk = std::make_unique<CForm>(m_form->m_endian, m_form);
    }
    // A header cut off by the end of the file ends the walk.
    if (chunk->IsHeaderComplete())
        m_current = std::move(chunk);
}

CForm::Iterator& CForm::Iterator::operator++() {
    if (m_current) {
        const int64_t length = m_current->GetSize();
        // The pad byte of an odd length is skipped too: a sub-chunk at 12 with 5 data bytes sends
        // the form to absolute position 12 + 8 + 6 = 26.
        m_current->Seek(length + (length & 1));
        CreateCurrent();
    }
    return *this;
}

// The iterator stays on the outer form even inside a container: sub-chunks and then the
// container's siblings follow one another in the file, so no stack is needed.
void CForm::Iterator::Advance(int mode) {
    if (mode == Mode_kDescend && m_current && m_current->IsForm()) {
        m_current->SeekBeg();
        CreateCurrent();
    } else {
        ++*this;
    }
}

CForm::Iterator::operator CMedia*() {
    if (m_current)
        m_current->SeekHdr();
    return m_form;
}

// The new chunk lands before the current one, or at the form's end when the walk is over.
void CForm::Iterator::Insert(CChunk& chunk) {
    if (m_current)
        m_current->SeekHdr();
    else
        m_form->SeekEnd();
    chunk.WriteToMedia(m_form);
}

} // namespace Quarn::RIFF
