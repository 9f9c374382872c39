/*
 * Supplies the plan tests with a progress receiver that keeps its reports, a looped stroke ready
 * for planning, and a sum of samples per segment. A test passes the stroke's input and a history
 * to the planner, then inspects the history's blocks.
 */
#pragma once

#include "SampleSources.h"

#include "lib/codec/samples/SmpInput.h"
#include "lib/codec/vz1/Analysis.h"

#include <memory>
#include <vector>

namespace CodecTest {

// Collects what the encoder reports, in order.
class CRecordingProgress : public Quarn::Codec::CProgress {
public:
    void OnProgress(double percent) override { m_percents.push_back(percent); }
    void OnLog(const wxString& text) override { m_log.push_back(text.ToStdString()); }

    std::vector<double> m_percents;
    std::vector<std::string> m_log;
};

// A stroke's integer stream with an input over it that leaves the samples unscaled.
struct SStroke {
    SStroke(const std::vector<int32_t>& samples, int32_t channels, int32_t loopBegin) {
        // These settings are static, so they outlast this object and apply to inputs made later.
        // The 16 bits match the stream's depth, which together with normalizing off keeps the
        // sample values unchanged.
        Quarn::Codec::CSmpInput::S_SetReqTgtBitDepth(16);
        Quarn::Codec::CSmpInput::S_SetNormalizeMode(Quarn::Codec::kNormalizeEncode_Off);
        Fill(m_stream, samples,
             LoopedAttributes(channels, 16, loopBegin, static_cast<int32_t>(samples.size())));
        m_input = std::make_unique<Quarn::Codec::CSmpInput>(m_stream, 16384);
    }

    // The input reads from this stream, so the stream is declared first and destroyed last.
    Quarn::Codec::CSmpStreamMemory m_stream;
    std::unique_ptr<Quarn::Codec::CSmpInput> m_input;
};

// Sum of the sample counts of a segment's blocks.
inline int64_t SegmentSamples(const Quarn::Codec::VZ1::CHistory& history,
                              Quarn::Codec::VZ1::EStrokeSegment segment) {
    // A segment ends where the next one begins; the loop is the last and ends with the block list.
    // A segment without blocks sums to 0.
    const int32_t end =
        segment == Quarn::Codec::VZ1::kSegmentLoop
            ? static_cast<int32_t>(history.GetBlocks().size())
            : history.GetSegmentFirstBlock(static_cast<Quarn::Codec::VZ1::EStrokeSegment>(segment + 1));
    int64_t samples = 0;
    for (int32_t i = history.GetSegmentFirstBlock(segment); i < end; ++i)
        samples += history.GetBlocks()[i].m_sampleCnt;
    return samples;
}

} // namespace CodecTest
