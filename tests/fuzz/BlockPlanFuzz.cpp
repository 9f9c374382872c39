// Plans the blocks of one stroke from outside audio: floats as a bridge hands them over
// (any bit pattern, so NaN, infinities and huge values too), any stroke geometry. Filling
// the stream, reading past its end and planning must neither crash nor hang.
//
// Layout: byte 0 picks the metric (bits 0-1), two channels (bit 2), the emphasis mode
// (bits 3-4) and the linear-only and full-width switches (bits 5, 6); then four 16-bit
// big-endian frame positions (second start, loop begin, segment end of the loop begin,
// segment end of the stroke) and the source bit depth; the rest are 32-bit floats.
#include "lib/codec/samples/SmpInput.h"
#include "lib/codec/samples/SmpStreamBridge.h"
#include "lib/codec/vz1/Analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;

namespace {

const SMetric* const kMetrics[] = {&kSharc, &kSharc_v4, &kFreescale, &kVoid};
constexpr size_t kHeaderSize = 10;
constexpr size_t kMaxSamples = 8192;

class CBytesBridge : public CSmpStreamBridge {
public:
    CBytesBridge(std::vector<float> samples, SSmpAttributes props, Dufa::VeskSmp::EEmphasisMode mode)
        : CSmpStreamBridge(mode), m_samples(std::move(samples)), m_props(props) {
        Populate();
    }
    SSmpAttributes Bridge_GetProps() const override { return m_props; }
    bool Bridge_Read(float* buffer, unsigned frameCnt) const override {
        const size_t count = std::min<size_t>(size_t{frameCnt} * m_props.m_channelCnt, m_samples.size());
        std::copy_n(m_samples.begin(), count, buffer);
        return count == size_t{frameCnt} * m_props.m_channelCnt;
    }

private:
    std::vector<float> m_samples;
    SSmpAttributes m_props;
};

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

std::vector<uint8_t> Seed(uint8_t selector, uint16_t secondStart, uint16_t loopBegin, uint16_t frames) {
    const int channels = (selector & 4) ? 2 : 1;
    std::vector<uint8_t> bytes = {selector};
    for (uint16_t position : {secondStart, loopBegin, loopBegin, frames}) {
        bytes.push_back(static_cast<uint8_t>(position >> 8));
        bytes.push_back(static_cast<uint8_t>(position));
    }
    bytes.push_back(16);
    for (int i = 0; i < frames * channels; ++i) {
        const float value = static_cast<float>(0.6 * std::sin(i * 0.05) + 0.01 * ((i * 37) % 11));
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
}

} // namespace

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (const auto& seed : {Seed(0x00, 0, 100, 140), Seed(0x0D, 70, 80, 110), Seed(0x63, 0, 90, 90)})
        add(seed.data(), seed.size());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderSize)
        return 0;
    const uint8_t selector = data[0];
    const SMetric& metric = *kMetrics[selector & 3];
    const int32_t channels = (selector & 4) ? 2 : 1;
    const auto emphasis = static_cast<Dufa::VeskSmp::EEmphasisMode>((selector >> 3) & 3);
    const SPlanSwitches switches{(selector & 0x20) != 0, (selector & 0x40) != 0};

    std::vector<float> samples(std::min((size - kHeaderSize) / 4, kMaxSamples));
    for (size_t i = 0; i < samples.size(); ++i)
        std::memcpy(&samples[i], data + kHeaderSize + 4 * i, sizeof(float));
    SSmpAttributes props;
    props.m_sampleRate = 44100;
    props.m_channelCnt = channels;
    props.m_srcBitDepth = data[9];
    props.m_secondStart = U16(data + 1) * channels;
    props.m_loopBegin = U16(data + 3) * channels;
    props.m_loopEnd = static_cast<int32_t>(samples.size());
    CBytesBridge bridge(std::move(samples), props, emphasis);

    CSmpInput::S_SetReqTgtBitDepth(14);
    CSmpInput::S_SetNormalizeMode(kNormalizeEncode_Peak);
    CSmpInput input(bridge, 16384);
    CProgress progress;
    CHistory history(metric, progress, 1, static_cast<uint32_t>(channels));
    history.SetSegmentEnds(props.m_secondStart, U16(data + 5) * channels, U16(data + 7) * channels);
    for (int attempt = 0; attempt < 4; ++attempt) {
        input.Seek(0);
        EncodeStrokePhase1(input, history, switches);
        if (history.Expand() != CHistory::kExpand_Replan)
            break;
    }
    return 0;
}
