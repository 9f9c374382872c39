/*
 * Writes and reads the payload of a sample file within its container. On the way out, adjoining
 * writes gather in a hold-back buffer, go to a temporary file and reach the target only through
 * Close; a failed write is remembered and makes Close refuse. On the way in, the file is opened
 * with its checksum still untested, and ReadAll tests it while it copies the payload.
 */
#include "lib/codec/util/VeskFile.h"

#include "lib/codec/LargeArray.h"
#include "lib/foundation/CRC.h"

#include <wx/filename.h>

#include <algorithm>

namespace Quarn::Codec::Util {

using namespace FileStream;

DOdiOutputVeskFile::DOdiOutputVeskFile(const wxString& path, const FileSystem::CFileType& type,
                                       unsigned headerVersion, unsigned category)
    : m_file(path), m_meta(CMetaData::kUnknown, CMetaData::kUnknown, wxFileName(path).GetName(),
                           CMetaData::kUnknown, 0, type, wxDateTime::Now(), headerVersion, category) {
    // After a failed open m_writer stays null, so IsOpened answers false and a later write only
    // marks the output as failed.
    if (m_file.Open(true) != FileSystem::CAtomicFile::kOk)
        return;
    m_writer = std::make_unique<DODIFileOutputStream>(m_file.GetTempPath(), m_meta,
                                                      DODIFileOutputStream::EVersion_1);
    m_pending = std::make_unique_for_overwrite<uint8_t[]>(kPendingMax);
}

DOdiOutputVeskFile::~DOdiOutputVeskFile() {
    Discard();
}

void DOdiOutputVeskFile::Discard() {
    // The writer works on the temporary file, so it goes before that file is discarded.
    m_writer.reset();
    m_file.Discard();
}

bool DOdiOutputVeskFile::IsOpened() const {
    return m_writer && m_writer->IsOk() && m_writer->GetResult() == EResult_Success && !m_failed;
}

uint32_t DOdiOutputVeskFile::GetSize() const {
    // The writer doesn't know the bytes still held back. This call from a const method is why
    // Flush and Write are const and their state is mutable.
    Flush();
    return m_writer ? static_cast<uint32_t>(m_writer->GetSize()) : 0;
}

void DOdiOutputVeskFile::WriteBuffer(const uint8_t* bytes, uint32_t count, uint32_t offset) {
    if (!IsOpened()) {
        m_failed = true;
        return;
    }
    // Bytes that start inside or right after the held-back ones join them (a section's size written back
    // into its header lands there too); any other offset starts a new run.
    const uint64_t pendingEnd = uint64_t{m_pendingAt} + m_pendingSize;
    // With 100 bytes held from offset 0, 4 bytes at offset 8 overwrite part of the run, 4 at
    // offset 100 extend it to 104, and 4 at offset 200 flush it and start anew. The sum is taken
    // in 64 bits so that an offset near the 32-bit end can't wrap.
    if (offset < m_pendingAt || offset > pendingEnd || uint64_t{offset} + count - m_pendingAt > kPendingMax) {
        Flush();
        m_pendingAt = offset;
    }
    // A run as long as the whole hold-back buffer is written as it is.
    if (m_pendingSize == 0 && count >= kPendingMax) {
        Write(bytes, count, offset);
        // The empty run now starts behind these bytes, so the next write in a row can join it.
        m_pendingAt = offset + count;
        return;
    }
    const uint32_t at = offset - m_pendingAt;
    std::copy_n(bytes, count, m_pending.get() + at);
    m_pendingSize = std::max(m_pendingSize, at + count);
    if (m_pendingSize >= kPendingMax)
        Flush();
}

void DOdiOutputVeskFile::Write(const uint8_t* bytes, uint32_t count, uint32_t offset) const {
    // The flag is never cleared: one missed position or short write spoils the whole output.
    if (!m_writer || m_writer->SetPos(offset) != offset || m_writer->Write(bytes, count) != count)
        m_failed = true;
}

void DOdiOutputVeskFile::Flush() const {
    if (m_pendingSize == 0)
        return;
    Write(m_pending.get(), m_pendingSize, m_pendingAt);
    m_pendingAt += m_pendingSize;
    m_pendingSize = 0;
}

bool DOdiOutputVeskFile::Close() {
    if (!IsOpened())
        return false;
    // Flush follows Commit because bytes that reach WriteBuffer may still be held back.
    Commit();
    Flush();
    const bool written = !m_failed && m_writer->Close();
    // The writer is released before the temporary file takes the target's place.
    m_writer.reset();
    if (!written || m_file.Commit() != FileSystem::CAtomicFile::kOk) {
        Discard();
        return false;
    }
    return true;
}

bool DOdiInputVeskFile::Open(const wxString& path) {
    m_meta = CMetaData();
    // The checksum is tested while the payload is read: the file is read once, not twice.
    m_reader = std::make_unique<DODIFileInputStream>(path, m_meta, EVerify_Deferred);
    return IsOpened();
}

bool DOdiInputVeskFile::IsOpened() const {
    return m_reader && m_reader->GetResult() == EResult_Success;
}

uint32_t DOdiInputVeskFile::GetSize() const {
    return IsOpened() ? static_cast<uint32_t>(m_reader->GetSize()) : 0;
}

uint32_t DOdiInputVeskFile::Get(uint8_t* bytes, uint32_t count) {
    return IsOpened() ? static_cast<uint32_t>(m_reader->Read(bytes, count)) : 0;
}

bool DOdiInputVeskFile::ReadAll(uint8_t* bytes) {
    if (!IsOpened())
        return false;
    const uint32_t size = GetSize();
    const DODIHeader& header = m_reader->GetHeader();
    // Only a version-1 checksum covers the payload alone; the older one covers the whole file.
    if (header.m_headerVersion != 1 && !m_reader->VerifyCRC())
        return false;
    // Earlier calls of Get may have moved the position.
    if (size > 0 && m_reader->SetPos(0) < 0)
        return false;
    // Each piece is summed while it is still in the cache.
    constexpr uint32_t kPiece = 1u << 20;
    Dufa::CRC::CCRC32X crc;
    for (uint32_t done = 0; done < size;) {
        // A payload of 2.5 MiB is read as 1, 1 and 0.5 MiB.
        const uint32_t piece = std::min(kPiece, size - done);
        if (Get(bytes + done, piece) != piece)
            return false;
        crc.CalcBuffer(bytes + done, piece);
        done += piece;
    }
    // Other header versions passed VerifyCRC above, so the sum made here doesn't count for them.
    // An empty payload of version 1 is still compared, with the sum of no bytes.
    return header.m_headerVersion != 1 || crc.Get() == header.m_crc;
}

bool DOdiInputVeskFile::ReadPayload(std::vector<uint8_t>& payload) {
    payload.resize(GetSize());
    if (ReadAll(payload.data()))
        return true;
    // A payload that failed halfway is emptied, so the caller never sees part of one.
    payload.clear();
    return false;
}

std::unique_ptr<DOdiStreamMemory> DOdiInputVeskFile::ReadPayload() {
    const uint32_t size = GetSize();
    CLargeArray<uint8_t> bytes = MakeFilledLargeArray<uint8_t>(size);
    if (!ReadAll(bytes.get()))
        return nullptr;
    return std::make_unique<DOdiStreamMemory>(std::move(bytes), size);
}

} // namespace Quarn::Codec::Util
