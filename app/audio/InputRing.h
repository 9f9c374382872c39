#pragma once

#include "app/audio/RingBuffer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Quarn::Audio {

// The hand-over of a stream's input from the audio thread to the main thread.
//
// The rule for every thread that runs at a device's pace (audio callbacks,
// USB event threads, downloads, workers): it never queues an event per block.
// What it hands over goes into a bounded structure the main thread drains
// (this ring for input), or is one event per operation (a playback's end, a
// transfer's result), or is coalesced so that at most one event is pending.
// A device that calls back faster than real time, such as ALSA's null
// device, or a main thread held by a long step then costs no memory and
// never keeps a close or a signal waiting behind queued events.
//
// The audio thread pushes whole blocks (no allocation, no lock, no event);
// what does not fit is counted as lost. The recorder's timer pops what came
// and takes the count.
class CInputRing {
public:
    CInputRing(int channels, size_t sampleSize, size_t frames);

    // Audio thread.
    void Push(const void* samples, int frames);

    // Main thread. Counts are samples (frames times channels).
    size_t AvailForGet() const { return m_ring.AvailForGet(); }
    size_t Pop(void* destination, size_t count) { return m_ring.Get(destination, count); }
    // The samples lost since the last call.
    int64_t TakeLost() { return m_lost.exchange(0, std::memory_order_relaxed); }
    int GetChannelCnt() const { return m_channels; }

private:
    CRingBuffer m_ring;
    const int m_channels;
    std::atomic<int64_t> m_lost{0};
};

} // namespace Quarn::Audio
