/*
 * Serves requests counted in frames from a sound chunk that works in bytes. A read is first
 * clipped by FramesToRead, then fetched by ReadSamplesRaw, and the converting readers hand the
 * bytes to SampleFormat::Decode. The chunk's own position is the one cursor, so raw, converted,
 * masked and level reads continue from each other and SeekFrame moves it for them all. The format,
 * frame size and frame count come from the derived form, and CSampleFile passes calls on to that
 * form.
 */
#include "lib/foundation/riff/SampleForm.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace Quarn::RIFF {

namespace {
// Caps the memory of a level scan: 32768 stereo frames take 262144 bytes as floats.
constexpr int kMinMaxBlockFrames = 32768;
}

// Requires frames without padding. Stereo 24-bit samples need 6-byte frames; with 8-byte frames
// this returns false and converted reads give 0, while raw reads still work. ReadConverted relies
// on the equality when it sizes its memory.
bool CSampleForm::IsConvertible() const {
    const int channels = GetChannelCnt();
    return GetStoredFormat().IsKnown() && channels > 0 &&
           GetFrameByteSize() == channels * GetStoredFormat().Width();
}

void CSampleForm::TakeUnwrittenFormLength() {
    // Assigned on both outcomes, so a form that is read again drops the flag of its earlier
    // header; WrittenEnd() depends on it.
    m_lengthUnwritten = IsHeaderComplete() && (m_length == kUnknownLength || m_length < 4);
    if (m_lengthUnwritten)
        HoldRestOfFile();
}

int CSampleForm::GetStatedFrameCnt() const {
    const CChunk* sound = GetSoundChunk();
    const int frameBytes = GetFrameByteSize();
    // The stated size counts only when it exceeds what is held. With 4-byte frames, 4000 bytes
    // stated and 1000 held, the result is 1000 frames rather than 250.
    if (!sound || frameBytes <= 0 || sound->GetStatedSize() <= sound->GetSize())
        return GetFrameCnt();
    return static_cast<int>(std::min<int64_t>(sound->GetStatedSize() / frameBytes, INT_MAX));
}

bool CSampleForm::SeekFrame(int frame) {
    CChunk* sound = GetSoundChunk();
    const int frameBytes = GetFrameByteSize();
    if (!sound || frameBytes <= 0 || frame < 0)
        return false;
    // Widened before multiplying, since frame 1000000000 at 4 bytes does not fit an int. The frame
    // count is not checked here; FramesToRead gives 0 for a position past the end.
    return sound->Seek(int64_t(frame) * frameBytes);
}

int CSampleForm::TellFrame() const {
    CChunk* sound = GetSoundChunk();
    const int frameBytes = GetFrameByteSize();
    if (!sound || frameBytes <= 0)
        return 0;
    // Rounds down inside a frame: byte 10 of 4-byte frames is frame 2. A negative position counts
    // as 0.
    return static_cast<int>(std::max<int64_t>(0, sound->Tell()) / frameBytes);
}

int CSampleForm::FramesToRead(int frames) const {
    CChunk* sound = GetSoundChunk();
    const int frameBytes = GetFrameByteSize();
    if (!sound || frameBytes <= 0 || frames <= 0)
        return 0;
    const int64_t left = std::max(0, GetFrameCnt() - TellFrame());
    const int64_t held = sound->BytesAvailable() / frameBytes;
    // The smallest limit wins: asked for 1000 at frame 100 of 600, with 1600 bytes held and 4-byte
    // frames, the result is min(1000, 500, 400) = 400. The last limit keeps the byte count in
    // ReadSamplesRaw within an int.
    return static_cast<int>(std::min({int64_t(frames), left, held, int64_t(INT_MAX / frameBytes)}));
}

int CSampleForm::ReadSamplesRaw(void* buffer, int frames) {
    const int n = FramesToRead(frames);
    if (n == 0)
        return 0;
    return GetSoundChunk()->Read_(buffer, n * GetFrameByteSize()) / GetFrameByteSize();
}

template <class T> int CSampleForm::ReadConverted(T* buffer, int frames) {
    if (!IsConvertible())
        return 0;
    const int n = FramesToRead(frames);
    if (n == 0)
        return 0;
    const SampleFormat::SFormat format = GetStoredFormat();
    const size_t width = static_cast<size_t>(format.Width());
    const size_t count = size_t(n) * static_cast<size_t>(GetChannelCnt());
    int got;
    // For four 16-bit samples read as float, the stored bytes start at byte 8 of 16: sample i sits
    // at 8 + 2i and its value goes to 4i, which never passes it.
    if (width <= sizeof(T)) {
        // Stored samples go to the top end of the caller's buffer and expand
        // forward from the first one, so no unread sample is overwritten.
        uint8_t* raw = reinterpret_cast<uint8_t*>(buffer) + count * (sizeof(T) - width);
        got = ReadSamplesRaw(raw, n);
        // Decodes just the frames that arrived. After a short read the buffer beyond them may
        // still hold stored bytes, so callers must keep to the returned count.
        SampleFormat::Decode(format, raw, buffer, size_t(got) * static_cast<size_t>(GetChannelCnt()));
    } else {
        // Reached for 64-bit samples going to int or float: the stored data is larger than the
        // caller's buffer and needs memory of its own.
        std::vector<uint8_t> raw(count * width);
        got = ReadSamplesRaw(raw.data(), n);
        SampleFormat::Decode(format, raw.data(), buffer, size_t(got) * static_cast<size_t>(GetChannelCnt()));
    }
    return got;
}

// Returns frames, not values: 100 frames of three channels with the first and last set write 200
// values and return 100. The mask needs one flag per channel, and the position moves past the
// skipped channels too.
template <class T> int CSampleForm::ReadMasked(T* buffer, int frames, const bool* mask) {
    if (!IsConvertible() || !mask)
        return 0;
    const int n = FramesToRead(frames);
    if (n == 0)
        return 0;
    const SampleFormat::SFormat format = GetStoredFormat();
    const int channels = GetChannelCnt();
    const size_t width = static_cast<size_t>(format.Width());
    const size_t frameBytes = static_cast<size_t>(GetFrameByteSize());
    std::vector<uint8_t> raw(size_t(n) * frameBytes);
    const int got = ReadSamplesRaw(raw.data(), n);
    T* out = buffer;
    for (int frame = 0; frame < got; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            if (mask[channel])
                SampleFormat::Decode(
                    format, raw.data() + size_t(frame) * frameBytes + size_t(channel) * width, out++, 1);
    return got;
}

int CSampleForm::ReadSamples(int* buffer, int frames) {
    return ReadConverted(buffer, frames);
}
int CSampleForm::ReadSamples(float* buffer, int frames) {
    return ReadConverted(buffer, frames);
}
int CSampleForm::ReadSamples(double* buffer, int frames) {
    return ReadConverted(buffer, frames);
}
int CSampleForm::ReadSamplesMask(int* buffer, int frames, const bool* mask) {
    return ReadMasked(buffer, frames, mask);
}
int CSampleForm::ReadSamplesMask(float* buffer, int frames, const bool* mask) {
    return ReadMasked(buffer, frames, mask);
}
int CSampleForm::ReadSamplesMask(double* buffer, int frames, const bool* mask) {
    return ReadMasked(buffer, frames, mask);
}

int CSampleForm::ReadMinMax(float* minMax, int frames) {
    const int channels = GetChannelCnt();
    if (!minMax || channels <= 0)
        return 0;
    // Cleared before the early return below, so a caller with nothing to read gets zeros.
    std::fill(minMax, minMax + 2 * channels, 0.0f);
    // Sized by what is left as well as by the cap, so a huge request on a short file allocates
    // little.
    const int blockFrames = std::min(kMinMaxBlockFrames, FramesToRead(frames));
    if (blockFrames == 0 || !IsConvertible())
        return 0;
    std::vector<float> block(size_t(blockFrames) * static_cast<size_t>(channels));
    int total = 0;
    while (total < frames) {
        const int ask = std::min(blockFrames, frames - total);
        const int got = ReadSamples(block.data(), ask);
        for (int frame = 0; frame < got; ++frame) {
            for (int channel = 0; channel < channels; ++channel) {
                const float v =
                    block[size_t(frame) * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
                // The minimum starts at 0 and only falls, the maximum only rises, so one value
                // cannot change both and the else is enough. NaN fails both tests and is skipped.
                if (v < minMax[channel])
                    minMax[channel] = v;
                else if (v > minMax[channels + channel])
                    minMax[channels + channel] = v;
            }
        }
        total += got;
        // A short block marks the end. Asked for 100000 frames with 40000 left, the blocks give
        // 32768 and 7232, and the scan stops at 40000.
        if (got < ask)
            break;
    }
    return total;
}

bool CSampleFile::IsOk() const {
    return IsOpened() && GetForm() && GetForm()->IsValid();
}

// Without a form the chunk is not added and the caller gets no sign of it.
void CSampleFile::PushBack(CChunk& chunk) {
    if (GetForm())
        GetForm()->PushBack(chunk);
}

void CSampleFile::PushFront(CChunk& chunk) {
    if (GetForm())
        GetForm()->PushFront(chunk);
}

} // namespace Quarn::RIFF
