/*
 * Makes two passes over the region before any pitch work: the first finds its peak and from that
 * the threshold, the second follows the envelope in 5 ms blocks to bracket the sound. A block is
 * then placed by onset and offset, read from the first channel and passed to PitchEstimate. Both
 * passes report to the same CLongRead, and once that has stopped the pitch stays 0.
 */
#include "app/analysis/EstimatePitchFile.h"

#include "app/analysis/Envelope.h"
#include "app/audiofile/AudioFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Algorithm {

namespace {

// The largest absolute value over all channels of the next frames, read a turn at a time; what is
// left once the reads have stopped is not read.
float NextPeak(CAudioFile& file, int frames, CLongRead& read) {
    std::vector<float> minMax(2 * static_cast<size_t>(CAudioFile::kMaxChannels), 0.0f);
    float peak = 0.0f;
    for (int left = frames; left > 0 && !read.Stopped();) {
        const int ask = static_cast<int>(std::min<int64_t>(left, CLongRead::kFramesPerTurn));
        const int got = file.ReadMinMax(minMax.data(), ask);
        for (float v : minMax)
            peak = std::max(peak, std::fabs(v));
        read.Read(got);
        if (got < ask)
            break;
        left -= got;
    }
    return peak;
}

} // namespace

CEstimatePitchFile::CEstimatePitchFile(CAudioFile& file, int begin, int end, unsigned divisor,
                                       CLongRead* longRead) {
    CLongRead unbounded;
    CLongRead& read = longRead ? *longRead : unbounded;
    const double rate = file.GetSampleRate();
    const int32_t n = S_GetBlockLength(rate);
    if (begin == end)
        end = file.GetFrameCnt();
    if (n <= 0 || begin < 0 || end <= begin || end > file.GetFrameCnt())
        return;
    if (divisor != 0)
        begin += static_cast<int>(static_cast<unsigned>(end - begin) / divisor);
    const int b0 = begin;

    file.SeekFrame(b0);
    const float threshold = EnvelopeThreshold(NextPeak(file, end - b0, read));
    const auto q = static_cast<int32_t>(0.005 * rate);
    int onset = b0;
    int offset = end;
    if (q > 0 && !read.Stopped()) {
        // NextPeak reads on from the current file position, so the file is rewound first; the
        // lambda can ignore its index because FollowEnvelope asks for the blocks in order.
        file.SeekFrame(b0);
        const SEnvelope envelope =
            FollowEnvelope((end - b0) / q, threshold, [&](int32_t) { return NextPeak(file, q, read); });
        if (envelope.onsetBlock >= 0)
            onset = b0 + envelope.onsetBlock * q;
        if (envelope.offsetBlockEnd >= 0)
            offset = b0 + envelope.offsetBlockEnd * q;
    }

    // With n = 16384 at 48000 Hz, b0 0, divisor 0 and onset 480, an offset of 20000 moves start
    // from 12480 to 3616. An offset of 10000 has no room for a full block, so half of one, 8192
    // frames, starts at 1808.
    int start = divisor == 0 ? onset + static_cast<int>(0.25 * rate) : onset;
    int length = n;
    if (start + length > offset)
        start = offset - length;
    if (start < b0) {
        length = n / 2;
        start = offset - length;
    }
    start = std::max(start, b0);
    if (start + length > end || read.Stopped())
        return;

    std::vector<float> block(static_cast<size_t>(length), 0.0f);
    const bool firstChannelOnly[CAudioFile::kMaxChannels] = {true, false};
    file.SeekFrame(start);
    file.ReadSamplesMask(block.data(), length, firstChannelOnly);
    PitchEstimate(rate, block.data(), length);
}

} // namespace Algorithm
