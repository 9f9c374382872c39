#pragma once

// What the WAV and AIFF fuzz targets do with a file once it is open: every
// query and every kind of read, from the start and from the middle, in
// buffers sized from what the file says.

#include "lib/foundation/riff/SampleForm.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace FuzzSupport {

// The queries and reads the sample-file readers and the audio-file facade share.
template <typename TFile> void ExerciseReads(TFile& file) {
    const int channels = file.IsOk() ? file.GetChannelCnt() : 1;
    (void)file.GetSampleRate();
    (void)file.GetBitResolution();
    (void)file.GetFrameCnt();
    const int frames = std::max(1, 4096 / std::max(1, channels));
    const size_t samples = size_t(frames) * size_t(std::max(1, channels));

    std::vector<int> asInt(samples);
    for (int round = 0; round < 8 && file.ReadSamples(asInt.data(), frames) > 0; ++round) {
    }
    std::vector<float> asFloat(samples);
    file.SeekFrame(file.GetFrameCnt() / 2);
    file.ReadSamples(asFloat.data(), frames);

    std::vector<char> mask(size_t(std::max(1, channels)));
    for (size_t c = 0; c < mask.size(); c += 2)
        mask[c] = 1;
    file.SeekFrame(1);
    file.ReadSamplesMask(asFloat.data(), frames, reinterpret_cast<const bool*>(mask.data()));

    std::vector<float> minMax(2 * size_t(std::max(1, channels)));
    file.SeekFrame(0);
    file.ReadMinMax(minMax.data(), 4 * frames);
}

inline void ExerciseSampleFile(Quarn::RIFF::CSampleFile& file) {
    ExerciseReads(file);
    const int channels = file.IsOk() ? file.GetChannelCnt() : 1;
    const int frames = std::max(1, 4096 / std::max(1, channels));
    std::vector<double> asDouble(size_t(frames) * size_t(std::max(1, channels)));
    file.SeekFrame(0);
    file.ReadSamples(asDouble.data(), frames);

    const int frameBytes = file.GetFrameByteSize();
    if (frameBytes > 0 && frameBytes <= 1 << 20) {
        const int rawFrames = std::max(1, (1 << 16) / frameBytes);
        std::vector<uint8_t> raw(size_t(rawFrames) * size_t(frameBytes));
        file.SeekFrame(0);
        file.ReadSamplesRaw(raw.data(), rawFrames);
    }
}

} // namespace FuzzSupport
