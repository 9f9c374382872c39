/*
 * Wraps one audio-library stream and passes its buffers from the library's thread to a replaceable
 * callback and an optional input ring. Create opens the stream with this object as user data, so
 * the two free functions can find their way back to ProcessAudio and Finished. Two mutexes guard
 * the callback and the ring separately; the audio path only tries them, while swapping waits for
 * them. Results of opening, starting, stopping, closing, reading and writing go to an error code
 * shared by all streams, so it has to be read before another stream is used.
 */
#include "app/audio/PortAudioStream.h"

#include "app/audio/InputRing.h"

#include <algorithm>
#include <cstring>

namespace Quarn::Audio {

int CStreamBase::gErr = 0;

namespace {

int PaStreamCallback(const void* input, void* output, unsigned long frames, const PaStreamCallbackTimeInfo*,
                     PaStreamCallbackFlags, void* user) {
    // What OnAudio returns is not passed on: the stream keeps running until it is stopped, aborted
    // or closed.
    static_cast<CStreamBase*>(user)->ProcessAudio(input, output, frames);
    return paContinue;
}

void PaStreamFinishedCallback(void* user) {
    static_cast<CStreamBase*>(user)->Finished();
}

// Holds the lock when it could be taken; on the thread that already holds it
// (a callback's OnStreamDelete during destruction) it proceeds without.
class CMainLock {
public:
    explicit CMainLock(wxMutex& lock) : m_lock(lock), m_taken(lock.Lock() == wxMUTEX_NO_ERROR) {}
    ~CMainLock() {
        // A nested instance that failed to lock must not release the lock held by the outer one.
        if (m_taken)
            m_lock.Unlock();
    }
    CMainLock(const CMainLock&) = delete;
    CMainLock& operator=(const CMainLock&) = delete;

private:
    wxMutex& m_lock;
    bool m_taken;
};

} // namespace

CStreamBase::CStreamBase(const CStreamDuplexSpec& spec) : m_spec(spec) {
    try {
        Create(spec);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so cleaning up is
        // done here. After a failed open m_stream is null, and Dispose leaves the error code as it
        // is for CFactory::Open to read.
        Dispose();
        throw;
    }
}

// With m_stream left null, no call here reaches a device: queries give their idle values, and Read
// and Write return paBadStreamPtr.
CStreamBase::CStreamBase(const CStreamDuplexSpec& spec, SUnopened) : m_spec(spec) {}

// The stream is closed without the lock: closing a running stream ends it, and the audio
// library's thread tells that end under the lock.
CStreamBase::~CStreamBase() {
    {
        CMainLock lock(m_lock);
        if (m_callback)
            m_callback->OnStreamDelete(this);
        // Cleared before Close, so an end reported while closing finds no callback and OnDone is
        // not called on a receiver that was told to forget the stream.
        m_callback = nullptr;
    }
    Close();
}

void CStreamBase::Create(const CStreamDuplexSpec& spec) {
    m_spec = spec;
    const CStreamParameters& in = spec.GetParams(kInput);
    const CStreamParameters& out = spec.GetParams(kOutput);
    gErr = Pa_OpenStream(&m_stream, in.GetDeviceId() != -1 ? &in.GetPaParams() : nullptr,
                         out.GetDeviceId() != -1 ? &out.GetPaParams() : nullptr, spec.GetSampleRate(),
                         static_cast<unsigned long>(spec.GetFramesPerBufferCnt()), paNoFlag,
                         &PaStreamCallback, this);
    if (gErr != paNoError) {
        m_stream = nullptr;
        // The thrown value carries no detail; the reason is in gErr.
        throw -1;
    }
    // The library accepts this callback only while the stream is stopped, so it is set before
    // anyone can call Start.
    SetFinishedCallback();
}

void CStreamBase::ProcessAudio(const void* input, void* output, unsigned long frames) {
    bool played = false;
    // Waiting here could make the device run dry, so a lock held elsewhere costs this buffer its
    // callback instead.
    if (m_lock.TryLock() == wxMUTEX_NO_ERROR) {
        if (m_callback) {
            m_callback->OnAudio(this, input, output, static_cast<int>(frames));
            played = true;
        }
        m_lock.Unlock();
    }
    // The device's buffer holds whatever it last held until it is written.
    if (!played && output)
        std::memset(output, 0,
                    frames * size_t(GetSampleSize(kOutput)) * size_t(std::max(GetChannelCnt(kOutput), 0)));
    // The ring has a lock of its own, so that a callback swapped as a take records costs the take
    // no block; the ring is only swapped as a recorder comes or goes, with no take running.
    if (input && m_ringLock.TryLock() == wxMUTEX_NO_ERROR) {
        if (m_inputRing)
            m_inputRing->Push(input, static_cast<int>(frames));
        m_ringLock.Unlock();
    }
}

// On the audio library's thread; under the lock, so that no end reaches a callback SetCallback
// has replaced.
void CStreamBase::Finished() {
    CMainLock lock(m_lock);
    if (m_callback)
        m_callback->OnDone(this);
}

// Push runs under the same lock, so once this returns the audio thread no longer uses the previous
// ring and its owner may destroy it.
CInputRing* CStreamBase::SetInputRing(CInputRing* ring) {
    CMainLock lock(m_ringLock);
    CInputRing* previous = m_inputRing;
    m_inputRing = ring;
    return previous;
}

// Waits for a running OnAudio or OnDone on another thread to finish; afterwards that thread no
// longer calls the previous receiver. Called from OnStreamDelete, it goes ahead without the lock,
// which the destructor already holds.
ICallback* CStreamBase::SetCallback(ICallback* callback) {
    CMainLock lock(m_lock);
    ICallback* previous = m_callback;
    m_callback = callback;
    return previous;
}

void CStreamBase::SetFinishedCallback() {
    if (m_stream)
        gErr = Pa_SetStreamFinishedCallback(m_stream, &PaStreamFinishedCallback);
}

int CStreamBase::Start() {
    if (m_stream)
        gErr = Pa_StartStream(m_stream);
    return gErr;
}

// Lets buffers already queued play out, whereas Abort drops them. The end may be reported through
// Finished, which takes m_lock, so do not call this while holding that lock.
int CStreamBase::Stop() {
    if (IsActive() > 0)
        gErr = Pa_StopStream(m_stream);
    return gErr;
}

int CStreamBase::Abort() {
    if (IsActive() > 0)
        gErr = Pa_AbortStream(m_stream);
    return gErr;
}

int CStreamBase::Close() {
    if (!m_stream)
        return gErr;
    gErr = Pa_CloseStream(m_stream);
    // On failure the handle is kept, so Close can be tried again; after success further calls do
    // nothing.
    if (gErr == paNoError)
        m_stream = nullptr;
    return gErr;
}

// Besides 1 and 0 the library can return a negative error code, which is why callers compare with
// > 0.
int CStreamBase::IsActive() const {
    return m_stream ? Pa_IsStreamActive(m_stream) : 0;
}

int CStreamBase::IsStopped() const {
    return m_stream ? Pa_IsStreamStopped(m_stream) : 1;
}

const PaStreamInfo* CStreamBase::GetInfo() const {
    return m_stream ? Pa_GetStreamInfo(m_stream) : nullptr;
}

double CStreamBase::GetTime() const {
    return m_stream ? Pa_GetStreamTime(m_stream) : 0.0;
}

double CStreamBase::GetCpuLoad() const {
    return m_stream ? Pa_GetStreamCpuLoad(m_stream) : 0.0;
}

int CStreamBase::Read(void* buffer, unsigned long frames) {
    gErr = m_stream ? Pa_ReadStream(m_stream, buffer, frames) : int(paBadStreamPtr);
    return gErr;
}

int CStreamBase::Write(const void* buffer, unsigned long frames) {
    gErr = m_stream ? Pa_WriteStream(m_stream, buffer, frames) : int(paBadStreamPtr);
    return gErr;
}

long CStreamBase::GetReadAvailable() const {
    return m_stream ? Pa_GetStreamReadAvailable(m_stream) : int(paBadStreamPtr);
}

long CStreamBase::GetWriteAvailable() const {
    return m_stream ? Pa_GetStreamWriteAvailable(m_stream) : int(paBadStreamPtr);
}

int CStreamBase::GetSampleSize(EStreamDirection dir) const {
    const PaError size = Pa_GetSampleSize(GetSampleFormat(dir));
    // An error code is negative and would turn into a huge byte count in ProcessAudio, so it
    // becomes 0.
    return size > 0 ? size : 0;
}

wxString CStreamBase::GetLastError() const {
    return wxString::Format("%s", wxString::FromUTF8(Pa_GetErrorText(gErr)));
}

template <typename T>
void CStreamBase::Convert(EStreamDirection dir, const void* source, int frames, T* dest) const {
    // Channels are interleaved, so dest needs room for frames times channels values. Formats
    // without a case below leave dest untouched.
    const int count = frames * GetChannelCnt(dir);
    // The first argument only selects the source type; its value is not used.
    const auto scaled = [&](auto sample, double scale) {
        const auto* in = static_cast<const decltype(sample)*>(source);
        for (int i = 0; i < count; ++i)
            dest[i] = T(in[i]) * T(scale);
    };
    switch (GetSampleFormat(dir)) {
    case paInt32:
        // In float the largest samples round up, so 2147483647 gives exactly 1.0; in double it
        // stays below.
        scaled(int32_t(), 1.0 / 2147483648.0);
        break;
    case paInt24:
        // Three-byte samples have no native type to index by: the bytes 00 00 40 give 4194304 /
        // 8388608 = 0.5.
        TplConvert2Float(source, count, dest);
        break;
    case paInt16:
        // 16384 becomes 0.5 and -32768 becomes -1.0, while the largest sample, 32767, stays just
        // under 1.
        scaled(int16_t(), 1.0 / 32768.0);
        break;
    case paInt8:
        scaled(int8_t(), 1.0 / 128.0);
        break;
    default:
        break;
    }
}

void CStreamBase::Convert2Float(EStreamDirection dir, const void* source, int frames, float* dest) const {
    Convert(dir, source, frames, dest);
}

void CStreamBase::Convert2Double(EStreamDirection dir, const void* source, int frames, double* dest) const {
    Convert(dir, source, frames, dest);
}

} // namespace Quarn::Audio
