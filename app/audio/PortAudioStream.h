#pragma once

#include "app/audio/PortAudioSpec.h"

#include <wx/string.h>
#include <wx/thread.h>

#include <cstdint>

namespace Quarn {

// Converts 3-byte little-endian signed samples to floating point in [-1, 1).
template <typename T> void TplConvert2Float(const void* source, int count, T* dest) {
    const auto* bytes = static_cast<const unsigned char*>(source);
    for (int i = 0; i < count; ++i, bytes += 3) {
        const int32_t value =
            int32_t(uint32_t(bytes[0]) << 8 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 24) >> 8;
        dest[i] = T(value) * T(1.0 / 8388608.0);
    }
}

namespace Audio {

class CInputRing;
class CStreamBase;

// The receiver of a stream's buffers. OnAudio runs on the audio thread; input
// or output is null when the stream lacks that direction.
class ICallback {
public:
    virtual int OnAudio(CStreamBase* stream, const void* input, void* output, int frames) = 0;
    virtual void OnDone(CStreamBase* stream) = 0;
    // The stream is going; forget it (SetCallback(nullptr) is allowed here).
    virtual void OnStreamDelete(CStreamBase* stream) = 0;
    virtual ~ICallback() = default;
};

// One open audio-library stream. The audio thread hands every buffer to the
// callback and pushes the input into the attached input ring (InputRing.h says
// why nothing else crosses to the main thread per block). It never waits for
// the locks the main thread takes to swap either: while the callback is being
// swapped the buffer plays silence, and while the ring is, its input is skipped.
class CStreamBase {
public:
    explicit CStreamBase(const CStreamDuplexSpec& spec);
    virtual ~CStreamBase();
    CStreamBase(const CStreamBase&) = delete;
    CStreamBase& operator=(const CStreamBase&) = delete;

    virtual void ProcessAudio(const void* input, void* output, unsigned long frames);
    virtual void Finished();

    // The ring stays attached until replaced; its owner detaches it before it goes.
    CInputRing* SetInputRing(CInputRing* ring);
    ICallback* SetCallback(ICallback* callback);
    void SetFinishedCallback();

    int Start();
    int Stop();
    int Abort();
    int Close();
    void Dispose() { Close(); }
    int IsActive() const;
    int IsStopped() const;
    const PaStreamInfo* GetInfo() const;
    double GetTime() const;
    double GetCpuLoad() const;
    int Read(void* buffer, unsigned long frames);
    int Write(const void* buffer, unsigned long frames);
    long GetReadAvailable() const;
    long GetWriteAvailable() const;

    unsigned long GetSampleFormat(EStreamDirection dir) const { return m_spec.GetParams(dir).GetFormat(); }
    int GetSampleSize(EStreamDirection dir) const;
    int GetChannelCnt(EStreamDirection dir) const { return m_spec.GetParams(dir).GetChannelCnt(); }
    double GetLatencyTime(EStreamDirection dir) const { return m_spec.GetParams(dir).GetLatencyTime(); }
    double GetSampleRate() const { return m_spec.GetSampleRate(); }

    static int S_GetLastError() { return gErr; }
    wxString GetLastError() const;

    void Convert2Float(EStreamDirection dir, const void* source, int frames, float* dest) const;
    void Convert2Double(EStreamDirection dir, const void* source, int frames, double* dest) const;
    void TracePaError(int) const {}

protected:
    // A stream that opens nothing in the audio library; buffers are handed to
    // ProcessAudio by its owner (used where no device may be touched).
    struct SUnopened {};
    CStreamBase(const CStreamDuplexSpec& spec, SUnopened);

private:
    void Create(const CStreamDuplexSpec& spec);
    template <typename T> void Convert(EStreamDirection dir, const void* source, int frames, T* dest) const;

    static int gErr;

    PaStream* m_stream = nullptr;
    CStreamDuplexSpec m_spec;
    CInputRing* m_inputRing = nullptr;
    ICallback* m_callback = nullptr;
    wxMutex m_lock;
    wxMutex m_ringLock;
};

class CStreamDuplex : public CStreamBase {
public:
    using CStreamBase::CStreamBase;
};

} // namespace Audio
} // namespace Quarn
