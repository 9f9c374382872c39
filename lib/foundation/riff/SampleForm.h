#pragma once

#include "lib/foundation/riff/Chunk.h"
#include "lib/foundation/riff/SampleFormat.h"

namespace Quarn::RIFF {

// The reading side that WAV and AIFF forms share: interleaved frames of one
// stored format in a sound-data chunk, served raw or converted, for all or
// some channels, and scanned for levels. Every read is bounded by the frame
// count and by the bytes the file really holds.
class CSampleForm : public CForm {
public:
    using CForm::CForm;

    virtual bool IsValid() const = 0;
    virtual int GetChannelCnt() const = 0;
    virtual unsigned GetSampleRate() const = 0;
    virtual int GetBitResolution() const = 0;
    virtual int GetFrameByteSize() const = 0;
    virtual int GetFrameCnt() const = 0;
    // The frames the file's header gives, more than GetFrameCnt() in a file cut short.
    int GetStatedFrameCnt() const;

    bool SeekFrame(int frame);
    int TellFrame() const;

    int ReadSamplesRaw(void* buffer, int frames);
    int ReadSamples(int* buffer, int frames);
    int ReadSamples(float* buffer, int frames);
    int ReadSamples(double* buffer, int frames);
    // Only the channels whose flag is set, interleaved over those channels.
    int ReadSamplesMask(int* buffer, int frames, const bool* mask);
    int ReadSamplesMask(float* buffer, int frames, const bool* mask);
    int ReadSamplesMask(double* buffer, int frames, const bool* mask);
    // Per-channel minima then maxima (2 x channels values, starting at 0.0).
    int ReadMinMax(float* minMax, int frames);

protected:
    // The chunk whose data positions are sample-data positions (frame 0 at 0).
    virtual CChunk* GetSoundChunk() const = 0;
    virtual SampleFormat::SFormat GetStoredFormat() const = 0;
    // Whole frames of the stored format: the converters accept the data.
    bool IsConvertible() const;
    // Before the chunk search of a form read from a file: a length that cannot be right
    // (all ones, or too short to hold the form type, as a recorder stopped before it
    // wrote its sizes leaves) was never written, and the form holds the rest of the file.
    void TakeUnwrittenFormLength();
    // Where the form ends as its length has it; at its own header when that length was
    // never written, so that a sound-data chunk of length 0 then holds the rest of the file.
    int64_t WrittenEnd() const { return m_lengthUnwritten ? m_base : m_base + m_size; }

private:
    int FramesToRead(int frames) const;
    template <class T> int ReadConverted(T* buffer, int frames);
    template <class T> int ReadMasked(T* buffer, int frames, const bool* mask);

    bool m_lengthUnwritten = false;
};

// The root of an audio file: forwards to its form once the file is usable.
class CSampleFile : public CFile {
public:
    CSampleFile(const wxString& path, const char* mode) : CFile(path, mode), m_fileName(path) {}
    CSampleFile(std::unique_ptr<IByteStore> store, const wxString& name)
        : CFile(std::move(store)), m_fileName(name) {}

    virtual bool IsOk() const;
    wxString GetFileName() const { return m_fileName; }

    int GetChannelCnt() const { return GetForm() ? GetForm()->GetChannelCnt() : 0; }
    unsigned GetSampleRate() const { return GetForm() ? GetForm()->GetSampleRate() : 0; }
    int GetBitResolution() const { return GetForm() ? GetForm()->GetBitResolution() : 0; }
    int GetFrameByteSize() const { return GetForm() ? GetForm()->GetFrameByteSize() : 0; }
    int GetFrameCnt() const { return GetForm() ? GetForm()->GetFrameCnt() : 0; }
    int GetStatedFrameCnt() const { return GetForm() ? GetForm()->GetStatedFrameCnt() : 0; }

    bool SeekFrame(int frame) { return IsOk() && GetForm()->SeekFrame(frame); }
    int TellFrame() const { return IsOk() ? GetForm()->TellFrame() : 0; }
    int ReadSamplesRaw(void* buffer, int frames) {
        return IsOk() ? GetForm()->ReadSamplesRaw(buffer, frames) : 0;
    }
    template <class T> int ReadSamples(T* buffer, int frames) {
        return IsOk() ? GetForm()->ReadSamples(buffer, frames) : 0;
    }
    template <class T> int ReadSamplesMask(T* buffer, int frames, const bool* mask) {
        return IsOk() ? GetForm()->ReadSamplesMask(buffer, frames, mask) : 0;
    }
    int ReadMinMax(float* minMax, int frames) { return IsOk() ? GetForm()->ReadMinMax(minMax, frames) : 0; }

    void PushBack(CChunk& chunk);
    void PushFront(CChunk& chunk);

protected:
    // Null when the file did not open.
    virtual CSampleForm* GetForm() const = 0;

private:
    wxString m_fileName;
};

} // namespace Quarn::RIFF
