#pragma once

#include "lib/foundation/riff/SampleForm.h"

#include <memory>

namespace Quarn::RIFF {

// The sample rate of an 80-bit extended-precision value, in whole Hz (a half rounds up).
uint32_t ConvertFloat(const uint8_t extended[10]);

// The "COMM" chunk: channels, frames, sample size and the sample rate.
class CChunkComm : public CChunk {
public:
    static constexpr int kRecordSize = 18;

    struct SHdr {
        int16_t channels = 0;
        uint32_t sampleFrames = 0;
        int16_t sampleSize = 0;
        uint8_t sampleRate[10] = {};
    };

    explicit CChunkComm(CMedia* parent);

    const SHdr& GetHdr() const { return m_hdr; }
    uint32_t GetSampleRate() const { return m_sampleRate; }
    // False when the chunk is too short to hold the whole record.
    bool IsComplete() const { return m_complete; }

private:
    SHdr m_hdr;
    uint32_t m_sampleRate = 0;
    bool m_complete = false;
};

// The "SSND" chunk. Its positions count from the first byte of sound data:
// past the offset and block-size fields and the offset they announce. It holds no
// more than the file does, and all the file holds after it when its length was never
// written.
class CChunkSnd : public CChunk {
public:
    static constexpr int kFieldsSize = 8;

    // Reads the chunk at the parent's position, in a form that ends at formEnd.
    CChunkSnd(CMedia* parent, int64_t formEnd);

    bool Seek(int64_t n) override { return SeekData(n + kFieldsSize + m_offset); }
    int64_t Tell() const override { return CChunk::Tell() - kFieldsSize - m_offset; }

    uint32_t GetOffset() const { return m_offset; }
    uint32_t GetBlockSize() const { return m_blockSize; }
    bool IsComplete() const { return m_complete; }
    // Bytes of sound data the chunk announces.
    int64_t GetSoundSize() const;

private:
    uint32_t m_offset = 0;
    uint32_t m_blockSize = 0;
    bool m_complete = false;
};

// The "AIFF" form of a big-endian "FORM" file.
class CAIFF : public CSampleForm {
public:
    static constexpr uint32_t kIdCOMM = MakeId("COMM");
    static constexpr uint32_t kIdSSND = MakeId("SSND");

    explicit CAIFF(CMedia* parent);
    ~CAIFF() override;

    // Both chunks found, whole, and describing frames of at least one byte.
    bool IsValid() const override;
    int GetChannelCnt() const override { return m_comm ? m_comm->GetHdr().channels : 0; }
    unsigned GetSampleRate() const override { return m_comm ? m_comm->GetSampleRate() : 0; }
    int GetBitResolution() const override { return m_comm ? m_comm->GetHdr().sampleSize : 0; }
    int GetFrameByteSize() const override;
    // The "COMM" frame count, bounded by the frames the "SSND" chunk holds; those frames
    // when the count is 0, as a recorder stopped before it wrote it leaves.
    int GetFrameCnt() const override;

    // Reads the form again and repeats the chunk search.
    void ReadFromMedia(CMedia* parent) override;

protected:
    CChunk* GetSoundChunk() const override { return m_snd.get(); }
    SampleFormat::SFormat GetStoredFormat() const override;

private:
    void Search();

    std::unique_ptr<CChunkComm> m_comm;
    std::unique_ptr<CChunkSnd> m_snd;
};

// An AIFF file opened for reading.
class CAIFFFile : public CSampleFile {
public:
    CAIFFFile(const wxString& path, const char* mode);
    // Reads an AIFF file held in memory; name stands in for the path.
    CAIFFFile(std::unique_ptr<IByteStore> store, const wxString& name);
    ~CAIFFFile() override;

protected:
    CSampleForm* GetForm() const override { return m_aiff.get(); }

private:
    void Open();

    std::unique_ptr<CAIFF> m_aiff;
};

} // namespace Quarn::RIFF
