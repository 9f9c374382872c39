#pragma once

// Synthetic sample instruments for encoding: strokes of generated audio handed to the encoder through
// bridges, with the attribute set that lists them. Used by the codec tests, the job tests and the
// benchmarks.

#include "SampleSources.h"

#include "lib/codec/Attributes.h"
#include "lib/codec/samples/SmpInput.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace CodecTest {

// One stroke to generate. Positions in frames; a loop begin of -1 means the stroke does not loop.
struct SSynthStroke {
    int32_t m_id = 1;
    int32_t m_channels = 1;
    int32_t m_frames = 4000;
    int32_t m_secondStart = 0;
    int32_t m_loopBegin = -1;
    // Peak amplitude of the tone and of the white noise added to it, as shares of full scale.
    double m_amplitude = 0.5;
    double m_noise = 0.001;
    int32_t m_srcBitDepth = 16;
    int32_t m_sampleRate = 44100;
};

// A decaying two-partial tone with a little noise, different per channel: audio a predictor handles
// the way it handles real recordings.
inline std::vector<float> SynthAudio(const SSynthStroke& synth) {
    std::vector<float> audio;
    audio.reserve(static_cast<size_t>(synth.m_frames) * synth.m_channels);
    std::mt19937 random(static_cast<unsigned>(synth.m_id * 7919 + synth.m_frames));
    std::uniform_real_distribution<double> noise(-synth.m_noise, synth.m_noise);
    for (int32_t f = 0; f < synth.m_frames; ++f) {
        const double decay = std::exp(-1.5 * f / std::max(synth.m_frames, 1));
        for (int32_t ch = 0; ch < synth.m_channels; ++ch) {
            const double phase = 2.0 * M_PI * f / (44100.0 / (220.0 + 30.0 * ch));
            const double tone = 0.8 * std::sin(phase) + 0.2 * std::sin(3.0 * phase + ch);
            audio.push_back(static_cast<float>(synth.m_amplitude * decay * tone + noise(random)));
        }
    }
    return audio;
}

inline std::unique_ptr<CFloatBridge> MakeBridge(const SSynthStroke& synth) {
    Quarn::Codec::SSmpAttributes props;
    props.m_sampleRate = synth.m_sampleRate;
    props.m_channelCnt = synth.m_channels;
    props.m_srcBitDepth = synth.m_srcBitDepth;
    props.m_secondStart = synth.m_secondStart * synth.m_channels;
    const int32_t end = synth.m_frames * synth.m_channels;
    props.m_loopBegin = synth.m_loopBegin < 0 ? end : synth.m_loopBegin * synth.m_channels;
    props.m_loopEnd = end;
    return std::make_unique<CFloatBridge>(SynthAudio(synth), props);
}

inline Quarn::Codec::SStrokeAttributes MakeStrokeAttributes(const SSynthStroke& synth) {
    Quarn::Codec::SStrokeAttributes stroke;
    stroke.SetID(synth.m_id);
    stroke.SetRootKey(60);
    stroke.EnableLoop(synth.m_loopBegin >= 0);
    return stroke;
}

// A sample instrument of one zone holding the strokes, in the order given.
inline Quarn::Codec::CAttributes MakeInstrument(const std::vector<SSynthStroke>& strokes) {
    using namespace Quarn::Codec;
    CAttributes attributes;
    attributes.AddCommon().SetName("Synth", "Tone", "Test", true);
    attributes.AddCommon().SetRevision(12);
    SCategoryAttributes& category = attributes.AddCategory();
    category.m_mainCat = Dufa::VeskSmp::kCatPiano;
    attributes.AddPreset();
    SMapAttributes& map = attributes.AddMap();
    SMapAttributes::SZoneParams zone(60);
    zone.SetNoteExtend_Hi(127);
    map.AddZone(zone);
    for (const SSynthStroke& stroke : strokes)
        map.AddStroke(SMapAttributes::SStrokeParams(stroke.m_id));
    return attributes;
}

// What the encoder reads from a bridge at a target bit depth with its normalize mode: the samples the
// decoder must give back, count of them from the stroke's start, reading on inside the loop.
inline std::vector<int32_t> ExpectedSamples(const Quarn::Codec::CSmpStream& stream, int32_t tgtBitDepth,
                                            Quarn::Codec::ENormalizeEncode mode, unsigned count) {
    using namespace Quarn::Codec;
    CSmpInput::S_SetReqTgtBitDepth(tgtBitDepth);
    CSmpInput::S_SetNormalizeMode(mode);
    CSmpInput input(stream, 16384);
    input.SetTgtBitDepth(tgtBitDepth);
    const int32_t* run = input.Get(count);
    return std::vector<int32_t>(run, run + count);
}

} // namespace CodecTest
