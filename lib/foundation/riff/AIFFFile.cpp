/*
 * Reads an AIFF file by finding its COMM and SSND chunks and deriving the format, frame size and
 * frame count from them. CAIFFFile opens the form, whose Search builds both chunk objects; each
 * records whether its fixed fields could be read, and IsValid combines those results. Frame counts
 * rest on the sound bytes held, not on COMM alone.
 */
#include "lib/foundation/riff/AIFFFile.h"

#include "lib/foundation/riff/Bytes.h"

#include <algorithm>
#include <climits>

namespace Quarn::RIFF {

// For 44100 Hz the low exponent byte is 14 and the mantissa 0xAC440000, so the shift is 16 and the
// result 0xAC44.
uint32_t ConvertFloat(const uint8_t extended[10]) {
    // Only the low exponent byte and the top 32 mantissa bits count.
    const uint8_t shift = static_cast<uint8_t>(30 - extended[1]);
    const uint32_t mantissa = LoadBE32(extended + 2);
    if (shift == 0)
        return mantissa;
    // A shift of 32 still goes on, since its rounding bit can yield 1; beyond that nothing is
    // left.
    if (shift >= 33)
        return 0;
    const uint64_t roundBit = (mantissa >> (shift - 1)) & 1u;
    // Widened to 64 bits because shifting a 32-bit value by 32 is undefined.
    return static_cast<uint32_t>((uint64_t(mantissa) >> shift) + roundBit);
}

CChunkComm::CChunkComm(CMedia* parent) : CChunk(Endian_kBig, parent) {
    uint8_t record[kRecordSize] = {};
    // A chunk that is too short is not read, so every header field and the rate come out as 0.
    m_complete = IsHeaderComplete() && GetSize() >= kRecordSize && Read_(record, kRecordSize) == kRecordSize;
    m_hdr.channels = static_cast<int16_t>(LoadBE16(record));
    m_hdr.sampleFrames = LoadBE32(record + 2);
    m_hdr.sampleSize = static_cast<int16_t>(LoadBE16(record + 6));
    std::copy(record + 8, record + 18, m_hdr.sampleRate);
    m_sampleRate = ConvertFloat(m_hdr.sampleRate);
}

CChunkSnd::CChunkSnd(CMedia* parent, int64_t formEnd) : CChunk(Endian_kBig, parent) {
    // Both length corrections must precede the completeness test and field read, which rely on
    // GetSize.
    TakeUnwrittenLength(formEnd);
    BoundByFile();
    uint8_t fields[kFieldsSize] = {};
    m_complete = IsHeaderComplete() && GetSize() >= kFieldsSize && Read_(fields, kFieldsSize) == kFieldsSize;
    if (m_complete) {
        m_offset = LoadBE32(fields);
        m_blockSize = LoadBE32(fields + 4);
    }
}

int64_t CChunkSnd::GetSoundSize() const {
    // An offset beyond the chunk gives 0: size 100 with offset 200 would otherwise be -108.
    return std::max<int64_t>(0, GetSize() - kFieldsSize - m_offset);
}

CAIFF::CAIFF(CMedia* parent) : CSampleForm(Endian_kBig, parent) {
    Search();
}

CAIFF::~CAIFF() {
    m_comm.reset();
    m_snd.reset();
}

void CAIFF::Search() {
    m_comm.reset();
    m_snd.reset();
    if (m_id != kIdFORM || m_formType != kIdAIFF)
        return;
    TakeUnwrittenFormLength();
    // Stops once both are found, in either order; later duplicates are ignored.
    for (Iterator it = Begin(), end = End(); it != end && !(m_comm && m_snd); ++it) {
        if (it->GetChunkId() == kIdCOMM && !m_comm)
            m_comm = std::make_unique<CChunkComm>(it);
        else if (it->GetChunkId() == kIdSSND && !m_snd)
            m_snd = std::make_unique<CChunkSnd>(it, WrittenEnd());
    }
}

void CAIFF::ReadFromMedia(CMedia* parent) {
    CForm::ReadFromMedia(parent);
    Search();
}

bool CAIFF::IsValid() const {
    return m_comm && m_snd && m_comm->IsComplete() && m_snd->IsComplete() && m_comm->GetHdr().channels > 0 &&
           GetFrameByteSize() > 0;
}

int CAIFF::GetFrameByteSize() const {
    if (!m_comm || m_comm->GetHdr().channels <= 0 || m_comm->GetHdr().sampleSize <= 0)
        return 0;
    return m_comm->GetHdr().channels * m_comm->GetHdr().sampleSize / 8;
}

int CAIFF::GetFrameCnt() const {
    const int frameBytes = GetFrameByteSize();
    if (!m_snd || frameBytes <= 0)
        return 0;
    const int64_t held = m_snd->GetSoundSize() / frameBytes;
    const uint32_t stated = m_comm->GetHdr().sampleFrames;
    // With 400 frames held, a stated 500 gives 400, and a stated 0 also gives 400.
    return static_cast<int>(std::min({stated == 0 ? held : int64_t(stated), held, int64_t(INT_MAX)}));
}

SampleFormat::SFormat CAIFF::GetStoredFormat() const {
    return SampleFormat::ForAIFF(m_comm ? m_comm->GetHdr().sampleSize : 0);
}

CAIFFFile::CAIFFFile(const wxString& path, const char* mode) : CSampleFile(path, mode) {
    Open();
}

CAIFFFile::CAIFFFile(std::unique_ptr<IByteStore> store, const wxString& name)
    : CSampleFile(std::move(store), name) {
    Open();
}

CAIFFFile::~CAIFFFile() {
    m_aiff.reset();
}

void CAIFFFile::Open() {
    // A file that did not open leaves the form null, and GetForm then returns null.
    if (!IsOpened())
        return;
    m_aiff = std::make_unique<CAIFF>(this);
    if (m_aiff->IsValid())
        m_aiff->SeekFrame(0);
}

} // namespace Quarn::RIFF
