/*
 * Declares a stroke's audio source, which is set up from project data, given a render state and
 * then read in sequence or queried for peaks. The positions returned by the inline getters are
 * copies taken by Resolve, so they are as recent as the last OnSynchronize or SetRenderState that
 * led to it. Reading is stateful: reads and min/max queries share one position, which makes an
 * instance unsuited to two readers at once; Clone gives a second reader its own chain and
 * position.
 */
#pragma once

#include "app/audio/AData.h"
#include "app/audio/RealTimePlayer.h"
#include "app/audio/Types.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

namespace Project {
class CProject;
class CStroke;
class CSync;
} // namespace Project

namespace VAudio {

// Only declared here, so anything that needs the full types, including destroying the unique_ptr
// members, belongs in the source file.
class CVectorMedia;
class CVectorResample;
class CVectorEqualizer;
class CVectorFade;

// The rendering of one project stroke: a chain of media, resampling,
// equaliser and fade vectors, plus silence before the begin and after the
// end, the repeated loop with its decay, channel selection, the play-position
// link and peak magnitudes. Virtual frame 0 is the stroke's start point.
class CAStroke : public CAData {
public:
    // Largest number of frames requested from the chain in one go while its caches may grow.
    static constexpr int32_t kChunk = 5952000;
    static constexpr int32_t kChunkNoGrow = 8192;
    // Block size of ReadMinMax and of its static buffer, which has room for two channels. It lies
    // below kChunkNoGrow, so GetNextBuffer never splits such a block.
    static constexpr int32_t kMinMaxFrames = 4096;

    CAStroke(const Project::CProject& project, const Project::CStroke* stroke, const char* owner);
    CAStroke(const CAStroke& other);
    CAStroke& operator=(const CAStroke&) = delete;
    ~CAStroke() override;
    // A deep copy made by the copy constructor; the name has no influence on it.
    std::shared_ptr<CAStroke> Clone(const char* name) const;

    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync);
    // Like OnSynchronize, but tells whether the sync affected this stroke's rendering.
    bool OnSynchronizeEx(const Project::CProject& project, const Project::CSync& sync);
    bool IsSync(const Project::CSync& sync) const;
    // Does nothing when the state equals the current one.
    void SetRenderState(const SRenderState& state);
    const SRenderState& GetState() const { return m_state; }
    void Resolve();

    void InitBufferRead(int32_t format, int32_t position) override;
    // Position and length are virtual frames at the chain's sample rate. A null notifier makes it
    // the same as InitBufferRead.
    void InitBufferReadRealtime(int32_t format, int32_t position, IRealTimeNotify* notifier, int32_t length);
    void EndBufferRead() override {}
    int GetNextBuffer(int32_t count, float* out) override;
    int GetNextMinMax(double frames, float* lowest, float* highest) override;
    int GetMinMax_(const SFrmRange& range, float* lowest, float* highest) {
        return ReadMinMax(range, lowest, highest);
    }

    void DisableCacheGrow();
    void Invalidate();
    int32_t GetMaxBufferSize() const { return m_noGrow ? kChunkNoGrow : kChunk; }

    uint32_t GetId() const { return m_id; }
    int32_t GetBegin() const override { return m_begin; }
    int32_t GetStart2nd() const;
    int32_t GetStop() const { return m_stop; }
    int32_t GetEnd() const { return m_end; }
    // Counted from virtual frame 0, so the silence before m_begin is included. Reads may go beyond
    // it: they give silence or, with an active loop, further repeats.
    int32_t GetLength() const override { return m_end; }
    int32_t GetLoopBegin() const { return m_loopBegin; }
    int32_t GetLoopLength() const { return m_loopLength; }
    int32_t GetXFadeLength() const;
    int32_t GetLengthActive() const;
    bool GetLoopEnable() const { return m_loopActive; }
    bool IsDecayActive() const { return m_decayActive; }
    double GetDecayFactor() const { return m_decayFactor; }

    double GetSampleRate() const override;
    int32_t Media_GetSampleRate() const;
    unsigned Media_GetBitDepth() const;
    int32_t GetChannelCount() const override { return m_channels; }

    double Virtual2MediaPos(int32_t frame) const override;
    int32_t Media2VirtualPos(double position) const override;
    double Virtual2MediaLength(int32_t length) const;
    int32_t Media2VirtualLength(double length) const;

    int32_t TellReadPosition() const { return m_pos.Tell(); }
    // Unlike InitBufferRead, leaves the realtime player as it is.
    void SeekReadPosition(int32_t position) { m_pos.Seek(position); }

    double GetRootKeyFreq() const { return m_rootKeyFreq; }
    int32_t GetRootKeyCycle() const override;

    float GetMaxMagnitude() override;
    float GetMaxMagnitudeInRange(const SFrmRange& range) override;
    float Media_GetMaxMagnitude() const;
    float Media_GetMaxMagnitudeInRange(const SFrmRange& range) const;
    unsigned GetMemSize() const;

    bool IsMediaValid() const;
    const CVectorResample& GetResampleVector() const { return *m_resample; }
    const CVectorEqualizer& GetEqualizerVector() const { return *m_equalizer; }
    const CVectorFade& GetFadeVector() const { return *m_fade; }

    // Helpers of a read; positions are virtual frames and advance by what they write.
    void RenderZero(int32_t mask, int32_t n, int32_t& position, float*& out) const;
    // Expects the range to lie between m_begin and m_end, or ahead of the loop; _GetNextBuffer
    // cuts it that way.
    void RenderSample(int32_t mask, int32_t n, int32_t& position, float*& out);
    void RenderLoop(int32_t mask, int32_t n, int32_t& position, float*& out);
    void RenderLoopOne(int32_t mask, int32_t k, int32_t& position, float*& out);
    void RenderLoopRange(int32_t mask, const SFrmRange& range, float*& out);
    void GetSplitRange(SFrmRange range, SFrmRange& a, SFrmRange& b) const;
    SFrmRange GetModuloRange(const SFrmRange& range) const;
    int32_t GetModuloPos(int32_t position) const;
    double GetLoopDecay(int32_t position) const;
    int ReadMinMax(const SFrmRange& range, float* lowest, float* highest);

private:
    // Measures anew and stores the value in the given cache; callers check that cache first.
    float _GetMaxMagnitudeInRange(const SFrmRange& range, CMagnitudeCache& cache);
    // Handles one chunk; n must be above zero and no more than GetMaxBufferSize.
    int _GetNextBuffer(CReadPos& pos, int32_t n, float* out, const CRealTimePlayer& player);
    // Copies the selected channels of one frame; advances out.
    void CopyFrame(int32_t mask, const SFrameValue& frame, float*& out) const;

    uint32_t m_id;
    // Zero until the constructor's end, where it is taken from the media vector.
    int32_t m_channels = 0;
    // The chain in the order of its data flow. Keep this order of declaration: each vector takes
    // the one above it as its constructor argument.
    std::unique_ptr<CVectorMedia> m_media;
    std::unique_ptr<CVectorResample> m_resample;
    std::unique_ptr<CVectorEqualizer> m_equalizer;
    std::unique_ptr<CVectorFade> m_fade;
    // Resolve reads the decay mode from here, so store a new state before calling it.
    SRenderState m_state;
    CRealTimePlayer m_player;
    // Shared by reads, min/max and peak queries.
    CReadPos m_pos;
    CMagnitudeCache m_magnitudeAll;
    CMagnitudeCache m_magnitudeRange;
    // From here to m_loopLength, virtual frames copied from the fade's resolved parameters; set
    // them only through Resolve.
    int32_t m_begin = 0;
    int32_t m_stop = 0;
    int32_t m_end = 0;
    int32_t m_loopBegin = 0;
    int32_t m_loopLength = 0;
    double m_rootKeyFreq = 440.0;
    bool m_fadeOutActive = false;
    bool m_loopActive = false;
    // Derived in Resolve from m_decayEnabled, the render state and the loop; m_decayEnabled alone
    // does not make a loop fade.
    bool m_decayActive = false;
    bool m_decayEnabled = false;
    // Gain per frame after the loop begin; 1.0 means no decay.
    double m_decayFactor = 1.0;
    bool m_noGrow = false;
    // Set by OnSynchronize and cleared only by OnSynchronizeEx, so after a plain OnSynchronize it
    // may stem from an earlier call.
    bool m_changed = false;
};

} // namespace VAudio
