#pragma once

#include "lib/codec/CodecProgress.h"
#include "lib/codec/SmpAttributes.h"
#include "lib/codec/SmpCodec.h"
#include "lib/codec/samples/SmpInput.h"
#include "lib/codec/vz1/Analysis.h"
#include "lib/codec/vz1/AuxStrokeInfo.h"
#include "lib/codec/vz1/History.h"
#include "lib/codec/vz1/Metric.h"

#include <atomic>
#include <map>
#include <memory>

namespace Quarn::Codec::VZ1 {

// The encoder of sample files. EncodeBegin builds the sections before and after the strokes,
// EncodeStroke codes one stroke (on any thread, several strokes at once), and EncodeEnd writes the
// payload: leading sections, the stroke sections in descending stroke id, trailing sections.
//
// The encoder input's settings and the file-wide peak of the stroke sections are process-wide, so
// only one encoder may work at a time.
class CEncode : public CSmpEncode {
public:
    // One stroke's state between its coding and the writing of its section.
    struct SStrokeIntermediate {
        SStrokeAttributes m_stroke;
        SSmpAttributes m_smp;
        SAuxStrokeInfo m_aux;
        // Made, of the coded size, by the worker that codes the stroke: a run of thousands of strokes sets up
        // none of them before the first is coded.
        std::unique_ptr<DOdiStreamMemory> m_coded;
        // Set by the one EncodeStroke that codes this stroke.
        std::atomic<bool> m_claimed{false};
        bool m_isCoded = false;
    };

    // The segment ends of a stroke's coded layout, in interleaved samples from its start.
    struct SSegmentEnds {
        int32_t m_secondStart;
        int32_t m_loopBegin;
        int32_t m_end;
    };

    CEncode(const SCodec& codec, const SEncodeAttributes& encode, CProgress& progress);
    ~CEncode() override;

    // Refuses a stroke of more than two channels and one whose playback rate does not fit its section.
    void CheckStroke(const SStrokeAttributes& stroke, const CSmpStreamBridge& bridge) const override;
    void EncodeBegin(const CAttributes& attributes) override;
    void EncodeStroke(const SStrokeAttributes& stroke, const CSmpStreamBridge& bridge) override;
    void EncodeEnd(DOdiStream* out) override;

    // The layout of the coded stroke (phase 0): segments lengthened to what the block coding needs,
    // a looping stroke's loop shifted by five frames. Throws kExSecondStartTooClose.
    static SSegmentEnds EncodeStrokePhase0(const SMetric& metric, const CSmpStream& stream, bool loops);
    // The reference peak of largest magnitude with its sign (the first on ties), or 1 when it is 0.
    int32_t GetGlobalPeak14() const;

private:
    void CreateIntermediate(const CAttributes& attributes);
    void DisposeIntermediate();
    // Codes one stroke into its state, lowering the target bit depth while the plan fails.
    void CodeStroke(SStrokeIntermediate& state, CSmpInput& input, const CSmpStream& stream) const;
    void EncodeStrokePhase2(SStrokeIntermediate& state, CSmpInput& input, const CHistory& history) const;
    // Builds one section into the stream, announced in the log and counted as produced bytes.
    template <typename Section>
    void BuildSection(const char* logLine, const Section& section, DOdiStream& stream);

    SCodec m_codec;
    const SMetric& m_metric;
    const CAttributes* m_attributes = nullptr;
    std::map<unsigned, std::unique_ptr<SStrokeIntermediate>> m_strokes;
    std::unique_ptr<DOdiStreamMemory> m_head;
    std::unique_ptr<DOdiStreamMemory> m_tail;
    int32_t m_reqTgtBitDepth;
    SPlanSwitches m_switches;
    CProgress& m_progress;
};

} // namespace Quarn::Codec::VZ1
