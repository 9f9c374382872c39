#pragma once

#include "app/audio/AData.h"

#include <wx/string.h>

#include <cstdint>

namespace Project {
class CMediaFile;
}

namespace VAudio {

class CMediaBuffer;

// A whole media file read straight from its media buffer, without a chain;
// its virtual frames are the file's frames.
class CAFile : public CAData {
public:
    explicit CAFile(const Project::CMediaFile& media);
    // Shares the buffer, taking a reference.
    CAFile(const CAFile& other);
    CAFile& operator=(const CAFile&) = delete;
    ~CAFile() override;

    uint32_t GetID() const { return m_id; }
    // False when the file is missing, damaged or shorter than its header says: the
    // reader then has no frames and reads silence.
    bool IsReadable() const { return m_valid; }

    void InitBufferRead(int32_t format, int32_t position) override;
    void EndBufferRead() override {}
    int GetNextBuffer(int32_t count, float* out) override;
    int GetNextMinMax(double frames, float* lowest, float* highest) override;
    virtual int GetMinMax_(const SFrmRange& range, float* lowest, float* highest);
    int32_t GetBegin() const override { return 0; }
    int32_t GetLength() const override { return m_length; }
    double GetSampleRate() const override;
    int32_t GetChannelCount() const override { return m_channels; }
    int32_t GetRootKeyCycle() const override { return -1; }
    float GetMaxMagnitude() override;
    float GetMaxMagnitudeInRange(const SFrmRange& range) override { return GetMaxMagnitude_(range); }
    int32_t Media2VirtualPos(double position) const override { return static_cast<int32_t>(position); }
    double Virtual2MediaPos(int32_t frame) const override { return frame; }

    void RenderZero(int32_t n, float*& out);
    void RenderSample(int32_t n, float*& out);
    int ReadMinMax(const SFrmRange& range, float* lowest, float* highest) const;
    float GetMaxMagnitude_(const SFrmRange& range);

protected:
    struct SDeferLoad {};
    // Reads only the file's header; its frames are loaded by the first read that
    // needs them.
    CAFile(const Project::CMediaFile& media, SDeferLoad);
    // Whether the frames of the range are audio of the file.
    virtual bool IsAudio(const SFrmRange& range) const;
    // The file turned out not to be readable: no frames, silence.
    void SetUnreadable() const;
    const wxString& GetFileName() const;

private:
    void EnsureLoaded() const;

    uint32_t m_id;
    // Loading the frames later may switch to the cache's newer buffer of the file.
    mutable CMediaBuffer* m_buffer;
    mutable bool m_deferred = false;
    mutable bool m_valid = false;
    mutable int32_t m_length = 0;
    mutable int32_t m_channels = 0;
    CReadPos m_pos;
    float m_peak = -1.0f;
    bool m_peakKnown = false;
};

} // namespace VAudio
