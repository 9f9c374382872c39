#pragma once

// What the WAV and AIFF fuzz targets do with a file once it is open: every
// query and every kind of read, from the start and from the middle, in
// buffers sized from what the file says.

#include "lib/foundation/riff/SampleForm.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace FuzzSupport {

inline void ExerciseSampleFile(Quarn::RIFF::CSampleFile& file) {
    const int channels = file.IsOk() ? file.GetChannelCnt() : 1;
    const int frameBytes = file.GetFrameByteSize();
    (void)file.GetSampleRate();
    (void)file.GetBitResolution();
    (void)file.GetFrameCnt();
    const int frames = std::max(1, 4096 / std::max(1, channels));
    const size_t samples = size_t(frames) * size_t(std::max(1, channels));

    std::vector<double> asDouble(samples);
    for (int round = 0; round < 8 && file.ReadSamples(asDouble.data(), frames) > 0; ++round) {
    }
    std::vector<int> asInt(samples);
    file.SeekFrame(0);
    file.ReadSamples(asInt.data(), frames);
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

    if (frameBytes > 0 && frameBytes <= 1 << 20) {
        const int rawFrames = std::max(1, (1 << 16) / frameBytes);
        std::vector<uint8_t> raw(size_t(rawFrames) * size_t(frameBytes));
        file.SeekFrame(0);
        file.ReadSamplesRaw(raw.data(), rawFrames);
    }
}

} // namespace FuzzSupport
