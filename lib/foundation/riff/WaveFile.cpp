/*
 * Reads, creates and extends WAV files as a form with one format chunk and one data chunk. Opening
 * a file builds a CWave, whose Search finds and checks both chunks, and then moves to frame 0.
 * Creating one lays down the format chunk and an empty data chunk behind it, ready for samples to
 * be appended. CWaveFile copies the form's result and message when it is constructed, and its
 * reads and writes go ahead only while that result is 0. Writes pass from CWaveFile through CWave
 * to the data chunk and end with a flush.
 */
#include "lib/foundation/riff/WaveFile.h"

#include "lib/foundation/riff/Bytes.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Quarn::RIFF {

namespace {

// Stores field by field at fixed offsets, so neither struct padding nor the host's byte order
// reaches the file. The record must have room for kRecordSize bytes.
void EncodeRecord(const CWaveFmt::SHdr& hdr, uint8_t* record) {
    StoreLE16(record, hdr.formatCode);
    StoreLE16(record + 2, hdr.channels);
    StoreLE32(record + 4, hdr.sampleRate);
    StoreLE32(record + 8, hdr.bytesPerSecond);
    StoreLE16(record + 12, hdr.blockAlign);
    StoreLE16(record + 14, hdr.bitsPerSample);
}

} // namespace

// Derives the dependent fields: 2 channels of 3 bytes at 48000 Hz give 288000 bytes per second, a
// block align of 6 and 24 bits. Inside the parentheses, channels and sampleRate mean the
// parameters, not the members.
CWaveFmt::SHdr::SHdr(int channels, int bytesPerSample, unsigned sampleRate, EFormatCode code)
    : formatCode(static_cast<uint16_t>(code)), channels(static_cast<uint16_t>(channels)),
      sampleRate(sampleRate),
      bytesPerSecond(static_cast<uint32_t>(channels) * static_cast<uint32_t>(bytesPerSample) * sampleRate),
      blockAlign(static_cast<uint16_t>(channels * bytesPerSample)),
      bitsPerSample(static_cast<uint16_t>(bytesPerSample * 8)) {}

CWaveFmt::CWaveFmt(CMedia* parent) : CChunk(Endian_kLittle, parent) {
    ReadRecord();
}

CWaveFmt::CWaveFmt(CMedia* parent, int channels, int bytesPerSample, unsigned sampleRate,
                   EFormatCode formatCode)
    : CChunk(Endian_kLittle, MakeId("fmt ")), m_hdr(channels, bytesPerSample, sampleRate, formatCode) {
    SetParent(parent);
    // The header goes first so that the 16-byte record lands behind it as the chunk's data.
    WriteHeader();
    WriteRecord();
}

void CWaveFmt::ReadRecord() {
    // Bytes a short read leaves behind keep the default record's values.
    uint8_t record[kRecordSize];
    EncodeRecord(SHdr(), record);
    // The size is tested before the read, so a chunk that is too short is not read at all and
    // m_hdr takes the defaults. Bytes after the first 16 of a longer chunk are ignored.
    m_complete = IsHeaderComplete() && GetSize() >= kRecordSize && Read_(record, kRecordSize) == kRecordSize;
    m_hdr.formatCode = LoadLE16(record);
    m_hdr.channels = LoadLE16(record + 2);
    m_hdr.sampleRate = LoadLE32(record + 4);
    m_hdr.bytesPerSecond = LoadLE32(record + 8);
    m_hdr.blockAlign = LoadLE16(record + 12);
    m_hdr.bitsPerSample = LoadLE16(record + 14);
}

void CWaveFmt::WriteRecord() {
    uint8_t record[kRecordSize];
    EncodeRecord(m_hdr, record);
    m_complete = Write_(record, kRecordSize) == kRecordSize;
}

// The base reads the chunk header first; ReadRecord needs its size and the position behind it.
void CWaveFmt::ReadFromMedia(CMedia* parent) {
    CChunk::ReadFromMedia(parent);
    ReadRecord();
}

void CWaveFmt::WriteToMedia(CMedia* parent) {
    CChunk::WriteToMedia(parent);
    WriteRecord();
}

// The type of the second argument picks the constructor: an int creates a chunk, an int64_t reads
// an existing one.
CWaveData::CWaveData(CMedia* parent, int length) : CChunk(Endian_kLittle, parent, MakeId("data")) {
    WriteZeros(length);
}

void CWaveData::WriteZeros(int length) {
    if (length > 0) {
        const std::vector<uint8_t> zeros(static_cast<size_t>(length));
        // RIFF chunks are padded to an even length, hence the word alignment.
        Write(zeros.data(), length, AlignMode_kWord);
    }
}

// Writes silence of the old length, not the old samples. The size is saved and cleared before the
// header is written, so that WriteZeros builds it up again from an empty chunk. Lengths over
// INT_MAX are cut to it.
void CWaveData::WriteToMedia(CMedia* parent) {
    const int64_t length = GetSize();
    m_size = 0;
    CChunk::WriteToMedia(parent);
    WriteZeros(static_cast<int>(std::min<int64_t>(length, INT_MAX)));
}

CWave::CWave(CMedia* parent) : CSampleForm(Endian_kLittle, parent) {
    Search();
}

CWave::CWave(CMedia* parent, int channels, int bytesPerSample, unsigned sampleRate, EFormatCode formatCode)
    : CSampleForm(Endian_kLittle, parent, kIdWAVE, kIdRIFF) {
    // The format chunk must be created before the data chunk, which then stays last and can grow
    // as samples are appended.
    m_fmt = std::make_unique<CWaveFmt>(this, channels, bytesPerSample, sampleRate, formatCode);
    m_data = std::make_unique<CWaveData>(this, 0);
    m_result = 0;
    m_message.clear();
}

CWave::~CWave() {
    // Releases the format chunk first; implicit destruction would take the two in the opposite
    // order.
    m_fmt.reset();
    m_data.reset();
}

// The chunks found so far are kept, so the getters still report header values while IsValid() is
// false.
void CWave::Fail(const wxString& message) {
    m_result = 2;
    m_message = message;
}

// Drops the chunks of an earlier search first, so a second read cannot mix old and new ones. The
// result goes from 5 to 0 once the form type matches, and to 2 through Fail.
void CWave::Search() {
    m_fmt.reset();
    m_data.reset();
    m_result = 5;
    m_message = "Unknown";
    if (!IsForm() || m_formType != kIdWAVE) {
        Fail(wxString::Format("Format is not supported. Expected '%s', got '%s'.", Id2Str(kIdWAVE),
                              GetFormIdStr()));
        return;
    }
    m_result = 0;
    // Must come before the loop, because WrittenEnd() uses the flag it sets.
    TakeUnwrittenFormLength();
    // Stops as soon as both chunks are found, in either order. The first of each kind counts, and
    // later chunks are not visited.
    for (Iterator it = Begin(), end = End(); it != end && !(m_fmt && m_data); ++it) {
        if (it->GetChunkId() == kIdFmt && !m_fmt)
            m_fmt = std::make_unique<CWaveFmt>(it);
        else if (it->GetChunkId() == kIdData && !m_data)
            m_data = std::make_unique<CWaveData>(it, WrittenEnd());
    }
    // The missing-chunk test comes first since the others dereference m_fmt. A record that was too
    // short holds the default PCM code, so it passes the format test and gets the message about
    // its length. The block align is refused at 0 because frame counts divide by it. An
    // unsupported bit depth is not refused here: it only stops converted access.
    if (!m_fmt || !m_data)
        Fail("Did not find both kIdFmt and kIdData chunks.");
    else if (m_fmt->GetHdr().formatCode != FormatCode_kPCM &&
             m_fmt->GetHdr().formatCode != FormatCode_kIEEE_FLOAT)
        Fail("Audio format was not FormatCode_kPCM or FormatCode_kIEEE_FLOAT which is required.");
    else if (!m_fmt->IsComplete())
        Fail("The kIdFmt chunk is shorter than its 16-byte record.");
    else if (m_fmt->GetHdr().blockAlign == 0)
        Fail("The kIdFmt chunk has a block align of 0.");
}

void CWave::ReadFromMedia(CMedia* parent) {
    CForm::ReadFromMedia(parent);
    Search();
}

// A trailing partial frame is not counted: 1003 bytes of 4-byte frames are 250 frames.
int CWave::GetFrameCnt() const {
    const int frameBytes = GetFrameByteSize();
    return m_data && frameBytes > 0
               ? static_cast<int>(std::min<int64_t>(m_data->GetSize() / frameBytes, INT_MAX))
               : 0;
}

SampleFormat::SFormat CWave::GetStoredFormat() const {
    return m_fmt ? SampleFormat::ForWave(m_fmt->GetHdr().formatCode, m_fmt->GetHdr().bitsPerSample)
                 : SampleFormat::SFormat();
}

int CWave::WriteSamplesRaw(const void* data, int frames) {
    const int64_t bytes = int64_t(frames) * GetFrameByteSize();
    // A request over INT_MAX bytes is refused whole, not shortened. The test for bytes <= 0 also
    // covers a negative frame count and a frame size of 0.
    if (!m_data || bytes <= 0 || bytes > INT_MAX)
        return 0;
    return m_data->Write_(data, static_cast<int>(bytes));
}

template <class T> int CWave::WriteConverted(const T* data, int frames) {
    const int64_t bytes = int64_t(frames) * GetFrameByteSize();
    // IsConvertible() makes the byte count match what Encode stores: 1000 stereo 24-bit frames are
    // 6000 bytes, or 2000 samples of 3. It also rules out the unknown format that Encode would
    // refuse.
    if (!m_data || !IsConvertible() || bytes <= 0 || bytes > INT_MAX)
        return 0;
    std::vector<uint8_t> raw(static_cast<size_t>(bytes));
    SampleFormat::Encode(GetStoredFormat(), data, raw.data(),
                         size_t(frames) * static_cast<size_t>(GetChannelCnt()));
    return m_data->Write_(raw.data(), static_cast<int>(bytes));
}

int CWave::WriteSamples(const int* data, int frames) {
    return WriteConverted(data, frames);
}
int CWave::WriteSamples(const float* data, int frames) {
    return WriteConverted(data, frames);
}
int CWave::WriteSamples(const double* data, int frames) {
    return WriteConverted(data, frames);
}

CWaveFile::CWaveFile(const wxString& path, const char* mode) : CSampleFile(path, mode) {
    OpenForReading();
}

CWaveFile::CWaveFile(std::unique_ptr<IByteStore> store, const wxString& name)
    : CSampleFile(std::move(store), name) {
    OpenForReading();
}

// Opened for reading and writing: inserting in front of existing data reads the tail back.
CWaveFile::CWaveFile(const wxString& path, int channels, int bytesPerSample, unsigned sampleRate,
                     EFormatCode formatCode)
    : CSampleFile(path, "w+b") {
    if (!CheckOpened())
        return;
    m_wave = std::make_unique<CWave>(this, channels, bytesPerSample, sampleRate, formatCode);
    m_result = m_wave->GetResult();
    m_message = m_wave->GetErrorString();
    Flush();
}

CWaveFile::~CWaveFile() {
    // Reset by hand so that the flush follows the form's destruction; the member itself would be
    // destroyed only after this body.
    m_wave.reset();
    Flush();
}

bool CWaveFile::CheckOpened() {
    if (!IsOpened()) {
        m_result = 1;
        // The base class is named because a plain GetErrorString() would return this class's
        // m_message.
        m_message = "Could not open file: " + CFile::GetErrorString();
    }
    return IsOpened();
}

void CWaveFile::OpenForReading() {
    if (!CheckOpened())
        return;
    m_wave = std::make_unique<CWave>(this);
    m_result = m_wave->GetResult();
    m_message = m_wave->GetErrorString();
    // IsOk() tests m_result, so the form's result has to be copied before this point.
    if (IsOk())
        m_wave->SeekFrame(0);
}

// The write happens while the argument is evaluated, so the flush comes after it; it runs even
// when nothing was written.
int CWaveFile::Written(int bytes) {
    Flush();
    return bytes;
}

int CWaveFile::WriteSamplesRaw(const void* data, int frames) {
    return Written(IsOk() ? m_wave->WriteSamplesRaw(data, frames) : 0);
}

} // namespace Quarn::RIFF
