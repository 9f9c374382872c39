/*
 * Feeds one stroke's rendering to the encoder's sample stream. The constructor copies the
 * properties while the rendering is at hand, Render fills the stream and drops the rendering, and
 * Release frees the samples after coding. A null rendering marks the work as done, so the methods
 * that use it test for that first.
 */
#include "app/encode/EncodeInput.h"

#include "app/audio/AData.h"
#include "app/audio/AStroke.h"
#include "app/encode/GenerationGate.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <algorithm>
#include <limits>

namespace Codec {

namespace {

// Frames as samples over all channels, saturating at the 32-bit range.
int32_t Samples(int32_t frames, int32_t channels) {
    // Multiplied in 64 bits: 1,500,000,000 frames of 2 channels would overflow 32 bits and are cut
    // to 2,147,483,647 instead.
    const int64_t samples = int64_t{frames} * channels;
    return static_cast<int32_t>(std::clamp<int64_t>(samples, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A rendering's media buffers belong to the media cache, which only the main thread touches: a
// rendering read on a worker is freed on the main thread.
void LetGoOnMainThread(std::shared_ptr<VAudio::CAStroke> rendering) {
    wxAppConsole* const app = wxAppConsole::GetInstance();
    if (!rendering || wxThread::IsMain() || !app)
        return;
    // The lambda carries a plain pointer because its copies may be destroyed on the worker; a
    // captured shared_ptr could then drop the last reference there.
    auto* held = new std::shared_ptr<VAudio::CAStroke>(std::move(rendering));
    app->CallAfter([held] { delete held; });
}

} // namespace

CEncodeInput::CEncodeInput(std::shared_ptr<VAudio::CAStroke> rendering,
                           Dufa::VeskSmp::EEmphasisMode emphasisMode)
    : CSmpStreamBridge(emphasisMode), m_rendering(std::move(rendering)) {
    // The base is built before m_rendering is set, so the properties can only be taken here.
    SetAttributes(Bridge_GetProps());
}

CEncodeInput::~CEncodeInput() {
    LetGoOnMainThread(std::move(m_rendering));
}

void CEncodeInput::Render() {
    if (!m_rendering)
        return;
    WaitAtGenerationGate();
    Populate();
    // The move leaves m_rendering null, which turns a second Render into a no-op and leaves the
    // destructor nothing to hand over.
    LetGoOnMainThread(std::move(m_rendering));
}

void CEncodeInput::Release() {
    Free();
}

Quarn::Codec::SSmpAttributes CEncodeInput::Bridge_GetProps() const {
    Quarn::Codec::SSmpAttributes props;
    if (!m_rendering)
        return props;
    const int32_t channels = m_rendering->GetChannelCount();
    props.m_sampleRate = static_cast<int32_t>(m_rendering->GetSampleRate());
    props.m_channelCnt = channels;
    props.m_srcBitDepth = static_cast<int32_t>(m_rendering->Media_GetBitDepth());
    props.m_secondStart = Samples(m_rendering->GetStart2nd(), channels);
    props.m_loopBegin = Samples(m_rendering->GetLoopBegin(), channels);
    props.m_loopEnd = Samples(m_rendering->GetLengthActive(), channels);
    return props;
}

bool CEncodeInput::Bridge_Read(float* buffer, unsigned frameCnt) const {
    if (!m_rendering)
        return false;
    // Each call starts again at frame 0, so the whole stroke has to be asked for in one call.
    m_rendering->InitBufferRead(m_rendering->GetChannelCount() == 1 ? VAudio::kReadCh0 : VAudio::kReadAll, 0);
    const int result = m_rendering->GetNextBuffer(static_cast<int32_t>(frameCnt), buffer);
    m_rendering->EndBufferRead();
    return result == VAudio::kReadOk;
}

} // namespace Codec
