#pragma once

#include "lib/foundation/riff/SampleForm.h"

#include <memory>

namespace Quarn::RIFF {

enum EFormatCode { FormatCode_kPCM = 1, FormatCode_kIEEE_FLOAT = 3 };

// The "fmt " chunk and its 16-byte format record.
class CWaveFmt : public CChunk {
public:
    static constexpr int kRecordSize = 16;

    struct SHdr {
        SHdr() = default;
        SHdr(int channels, int bytesPerSample, unsigned sampleRate, EFormatCode formatCode);

        uint16_t formatCode = FormatCode_kPCM;
        uint16_t channels = 1;
        uint32_t sampleRate = 44100;
        uint32_t bytesPerSecond = 88200;
        uint16_t blockAlign = 2;
        uint16_t bitsPerSample = 16;
    };

    // Reads the chunk at the parent's position and its record.
    explicit CWaveFmt(CMedia* parent);
    // Creates a "fmt " chunk at the parent's position with the record built from the arguments.
    CWaveFmt(CMedia* parent, int channels, int bytesPerSample, unsigned sampleRate, EFormatCode formatCode);

    const SHdr& GetHdr() const { return m_hdr; }
    // False when the chunk is too short to hold the whole record.
    bool IsComplete() const { return m_complete; }

    void ReadFromMedia(CMedia* parent) override;
    void WriteToMedia(CMedia* parent) override;

private:
    void ReadRecord();
    void WriteRecord();

    SHdr m_hdr;
    bool m_complete = false;
};

// The "data" chunk: its node position is the read and write position in the samples.
// Read from a file, it holds no more than the file does, and all the file holds after
// it when its length was never written.
class CWaveData : public CChunk {
public:
    // Reads the chunk at the parent's position, in a form that ends at formEnd.
    CWaveData(CMedia* parent, int64_t formEnd) : CChunk(Endian_kLittle, parent) {
        TakeUnwrittenLength(formEnd);
        BoundByFile();
    }
    // Creates a "data" chunk holding length zero bytes.
    CWaveData(CMedia* parent, int length);

    void WriteToMedia(CMedia* parent) override;

private:
    void WriteZeros(int length);
};

// The "WAVE" form: reads a file's format and sample data, or lays down a new one.
class CWave : public CSampleForm {
public:
    static constexpr uint32_t kIdWAVE = MakeId("WAVE");
    static constexpr uint32_t kIdFmt = MakeId("fmt ");
    static constexpr uint32_t kIdData = MakeId("data");

    explicit CWave(CMedia* parent);
    CWave(CMedia* parent, int channels, int bytesPerSample, unsigned sampleRate, EFormatCode formatCode);
    ~CWave() override;

    bool IsValid() const override { return m_fmt && m_data && m_result == 0; }
    int GetResult() const { return m_result; }
    wxString GetErrorString() const { return m_message; }
    int GetFormatCode() const { return m_fmt ? m_fmt->GetHdr().formatCode : 0; }

    int GetChannelCnt() const override { return m_fmt ? m_fmt->GetHdr().channels : 0; }
    unsigned GetSampleRate() const override { return m_fmt ? m_fmt->GetHdr().sampleRate : 0; }
    int GetBitResolution() const override { return m_fmt ? m_fmt->GetHdr().bitsPerSample : 0; }
    int GetFrameByteSize() const override { return m_fmt ? m_fmt->GetHdr().blockAlign : 0; }
    int GetFrameCnt() const override;

    // Write at the data position: overwrite inside the data, append past its
    // end; every append brings both length fields up to date. Bytes written.
    int WriteSamplesRaw(const void* data, int frames);
    int WriteSamples(const int* data, int frames);
    int WriteSamples(const float* data, int frames);
    int WriteSamples(const double* data, int frames);

    // Reads the form again and repeats the chunk search.
    void ReadFromMedia(CMedia* parent) override;

protected:
    CChunk* GetSoundChunk() const override { return m_data.get(); }
    SampleFormat::SFormat GetStoredFormat() const override;

private:
    void Search();
    void Fail(const wxString& message);
    template <class T> int WriteConverted(const T* data, int frames);

    std::unique_ptr<CWaveFmt> m_fmt;
    std::unique_ptr<CWaveData> m_data;
    int m_result = 5;
    wxString m_message = "Unknown";
};

// A WAV file opened for reading, or created for writing a take.
class CWaveFile : public CSampleFile {
public:
    CWaveFile(const wxString& path, const char* mode);
    // Reads a WAV file held in memory; name stands in for the path.
    CWaveFile(std::unique_ptr<IByteStore> store, const wxString& name);
    CWaveFile(const wxString& path, int channels, int bytesPerSample, unsigned sampleRate,
              EFormatCode formatCode);
    ~CWaveFile() override;

    bool IsOk() const override { return CSampleFile::IsOk() && m_result == 0; }
    int GetResult() const { return m_result; }
    wxString GetErrorString() const { return m_message; }
    int GetFormatCode() const { return m_wave ? m_wave->GetFormatCode() : 0; }

    // Each write reaches the file before it returns, so the take on disk is
    // complete and valid after every call.
    int WriteSamplesRaw(const void* data, int frames);
    template <class T> int WriteSamples(const T* data, int frames) {
        return Written(IsOk() ? m_wave->WriteSamples(data, frames) : 0);
    }

protected:
    CSampleForm* GetForm() const override { return m_wave.get(); }

private:
    bool CheckOpened();
    void OpenForReading();
    int Written(int bytes);

    std::unique_ptr<CWave> m_wave;
    int m_result = 5;
    wxString m_message = "Unknown";
};

} // namespace Quarn::RIFF
