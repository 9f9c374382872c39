/*
 * Turns the strokes of one map into a sample file in three stages that must run in order.
 * EncodeBegin creates one state per stroke id and fills two memory streams with the sections that
 * go around the strokes. EncodeStroke validates a stroke and passes it to CodeStroke, which lays
 * out the segments, plans blocks in a CHistory, retries at lower bit depths until the plan
 * expands, and writes the blocks to the stroke's own buffer. EncodeEnd needs every stroke coded
 * before it emits the first, because the peak it publishes for their sections is taken over the
 * whole map.
 */
#include "lib/codec/vz1/Encode.h"

#include "lib/codec/samples/SmpStreamBridge.h"
#include "lib/codec/vz1/BlockCoding.h"
#include "lib/codec/vz1/Chunk.h"
#include "lib/codec/vz1/DecodeLegacy.h"
#include "lib/codec/vz1/SectionCategory.h"
#include "lib/codec/vz1/SectionCommon.h"
#include "lib/codec/vz1/SectionMap.h"
#include "lib/codec/vz1/SectionPreset.h"
#include "lib/codec/vz1/SectionProgram.h"
#include "lib/codec/vz1/SectionStroke.h"
#include "lib/codec/vz1/StrokeLayout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

namespace {

constexpr unsigned kRunBufferSize = 16384;
// Re-plans with one more loop repetition cost 2 tries, so each bit depth allows 25 of them.
constexpr int32_t kMaxTries = 50;

// Whether the stream's positions describe a stroke the block coding can lay out: whole frames of one
// or two channels, the second start inside the stroke and, for a looping stroke, a loop range that can
// be read past the end.
bool IsLayoutValid(const CSmpStream& stream, bool loops) {
    const int64_t channels = stream.GetChannelCnt();
    const int64_t secondStart = stream.GetSecondStart();
    const int64_t loopBegin = stream.GetLoopBegin();
    const int64_t end = stream.GetEnd();
    // Testing the channel count first keeps the remainders from dividing by zero. Positions are
    // interleaved samples, so an end of 7 is refused in stereo: it would fall between the two
    // samples of a frame.
    if ((channels != 1 && channels != 2) || end < 0 || end > stream.GetLength() || end % channels != 0)
        return false;
    if (secondStart < 0 || secondStart > end || secondStart % channels != 0)
        return false;
    // A stroke that does not loop passes whatever its loop begin holds. A loop may begin right at
    // the second start; phase 0 then opens a middle segment between them by shifting the loop.
    return !loops ||
           (CSmpInput::S_IsLoopReadable(stream) && loopBegin >= secondStart && loopBegin % channels == 0);
}

// The bytes of a stroke's coded blocks and its stop header, known once its plan is complete.
uint32_t GetCodedSize(const SMetric& metric, const CHistory& history) {
    // The initial 1 is the stop header. Blocks of 10 and 14 residual words give 1 + 11 + 15 = 27
    // words, or 108 bytes at 4 bytes per word. The sum is kept in 64 bits and clamped, so a huge
    // plan yields the largest 32-bit size instead of a small wrapped one.
    uint64_t words = 1;
    for (const CBlockInfo& block : history.GetBlocks())
        words += 1 + GetResidualWordCnt(metric, static_cast<uint32_t>(block.m_bitWidth),
                                        static_cast<uint32_t>(block.m_sampleCnt), history.GetChannelCnt());
    return static_cast<uint32_t>(std::min<uint64_t>(words * static_cast<uint64_t>(metric.m_bytesPerWord),
                                                    std::numeric_limits<uint32_t>::max()));
}

// Sets a process-wide flag for the writing of one file's stroke sections and sets it back afterwards,
// also when a section writer throws.
class CGlobalNormalizeScope {
public:
    // The destructor sets the flag to true, not to the value found here, so one scope must not be
    // nested in another.
    explicit CGlobalNormalizeScope(bool normalize) { SAuxStrokeInfo::s_isGlobalNormalize = normalize; }
    ~CGlobalNormalizeScope() { SAuxStrokeInfo::s_isGlobalNormalize = true; }
    CGlobalNormalizeScope(const CGlobalNormalizeScope&) = delete;
    CGlobalNormalizeScope& operator=(const CGlobalNormalizeScope&) = delete;
};

} // namespace

CEncode::CEncode(const SCodec& codec, const SEncodeAttributes& encode, CProgress& progress)
    : m_codec(codec), m_metric(GetEncodeMetric(codec)),
      m_reqTgtBitDepth(encode.m_reqTgtBitDepth), m_switches{encode.m_linearOnly == 1,
                                                            encode.m_fullWidth == 1},
      m_progress(progress) {
    CSmpInput::S_SetReqTgtBitDepth(encode.m_reqTgtBitDepth);
    CSmpInput::S_SetNormalizeMode(encode.m_normalize);
    if (m_codec.m_format == kFormat1 || m_codec.m_format == kFormat2)
        CDecodeLegacy::S_Create(m_codec);
}

CEncode::~CEncode() {
    DisposeIntermediate();
    CDecodeLegacy::S_Dispose();
}

void CEncode::CreateIntermediate(const CAttributes& attributes) {
    // Entries that repeat an id end up with one state. With all states made here, concurrent
    // EncodeStroke calls can look theirs up without a lock, since the map's structure stays
    // unchanged until EncodeEnd disposes of it.
    for (const SMapAttributes::SStrokeParams& entry : attributes.GetMap().GetStrokeList())
        m_strokes[static_cast<unsigned>(entry.GetId())] = std::make_unique<SStrokeIntermediate>();
    m_head = std::make_unique<DOdiStreamMemory>();
    m_tail = std::make_unique<DOdiStreamMemory>();
}

void CEncode::DisposeIntermediate() {
    m_strokes.clear();
    m_head.reset();
    m_tail.reset();
}

template <typename Section>
void CEncode::BuildSection(const char* logLine, const Section& section, DOdiStream& stream) {
    m_progress.OnLog(logLine);
    const uint32_t before = stream.Tell();
    section.Write(m_codec, m_metric, stream);
    m_progress.AddProducedBytes(static_cast<int32_t>(stream.Tell() - before));
}

void CEncode::EncodeBegin(const CAttributes& attributes) {
    // Only the pointer is kept: the caller's attributes must stay alive until EncodeEnd, which
    // reads them again for the meta section.
    m_attributes = &attributes;
    m_progress.Reset();
    // Must precede the sections, as it also makes the two streams they are written to.
    CreateIntermediate(attributes);

    BuildSection("Build VSMP Section\n", CSectionVSMP(attributes), *m_head);
    BuildSection("Build Common Section\n", CSectionCommon(attributes), *m_head);
    if (m_codec.m_format != kFormat1 && attributes.HasCategory())
        BuildSection("Build Category Section\n", CSectionCategory(attributes), *m_head);
    BuildSection("Build Map Section\n", CSectionMap(attributes), *m_head);

    if (attributes.HasPreset())
        BuildSection("Build Preset Section\n", CSectionPreset(attributes), *m_tail);
    if (m_codec.m_format == kFormat1 && attributes.HasProgram())
        BuildSection("Build Program Section\n", CSectionProgram(attributes), *m_tail);
}

void CEncode::CheckStroke(const SStrokeAttributes& stroke, const CSmpStreamBridge& bridge) const {
    if (bridge.GetChannelCnt() > 2)
        throw kExTooManyChannels;
    const int64_t rate =
        CSectionStroke::S_GetPlaybackRate(bridge.GetAttributes().m_sampleRate, stroke.m_detune);
    if (rate < 0 || rate > CSectionStroke::kMaxPlaybackRate)
        throw kExRateTooHigh;
}

void CEncode::EncodeStroke(const SStrokeAttributes& stroke, const CSmpStreamBridge& bridge) {
    // A claim is not given back when a later check or the coding throws. A second attempt at that
    // stroke is refused, and EncodeEnd then fails because the stroke was not coded.
    const auto found = m_strokes.find(static_cast<unsigned>(stroke.m_id));
    // A stroke id listed twice in the map has one state, which only its first encode may write.
    if (found == m_strokes.end() || found->second->m_claimed.exchange(true))
        throw kExStrokeNotInMap;
    SStrokeIntermediate& state = *found->second;

    // Replaces the mode chosen in the constructor, before this stroke's input is made.
    if (m_attributes->GetCommon().IsTranscoded())
        CSmpInput::S_SetNormalizeMode(kNormalizeEncode_Depth);
    // Runs before the layout test, which also refuses more than two channels but would report them
    // as an invalid loop.
    CheckStroke(stroke, bridge);
    if (!IsLayoutValid(bridge, stroke.m_loop))
        throw kExInvalidLoop;
    CSmpInput input(bridge, kRunBufferSize);

    state.m_stroke = stroke;
    state.m_smp = bridge.GetAttributes();
    state.m_aux.m_refPeak = input.GetPeak_Ref();
    CodeStroke(state, input, bridge);
    // Read after coding, because CodeStroke may have lowered the input's target bit depth along
    // the way.
    state.m_aux.m_encodeShift = input.GetEncodeShift();
    // Set last, so a throw above leaves the stroke marked as not coded. The flag is not atomic:
    // the workers must have finished before EncodeEnd reads it.
    state.m_isCoded = true;
}

CEncode::SSegmentEnds CEncode::EncodeStrokePhase0(const SMetric& metric, const CSmpStream& stream,
                                                  bool loops) {
    // Works on the three ends a, b and c in order, moving the later ones along with each shift.
    // Take a mono loop with second start 0, loop begin 100, end 150 and a shortest segment of 128.
    // The five-frame shift gives b = 105 and c = 155, the lengthening of the middle segment gives
    // 128 and 178, and two more rounds of the 50-sample loop bring c to 278.
    const int32_t channels = stream.GetChannelCnt();
    const int32_t shortest = GetShortestSegment(metric, channels);
    int32_t a = stream.GetSecondStart();
    int32_t b = loops ? stream.GetLoopBegin() : stream.GetEnd();
    int32_t c = stream.GetEnd();

    if (c != b) {
        b += kLoopShiftFrames * channels;
        c += kLoopShiftFrames * channels;
    }
    // A second start of 0 leaves the first segment empty, which needs no minimum length. A short
    // first segment can be lengthened only when the stroke ends at its second start: with a
    // shortest segment of 128, a stroke with all ends at 60 gets all three at 128. When samples
    // follow the second start, the stroke is refused instead.
    if (a != 0) {
        if (b != a && a < shortest)
            throw kExSecondStartTooClose;
        if (a < shortest) {
            const int32_t shift = shortest - a;
            a += shift, b += shift, c += shift;
        }
    }
    // Moving c by the same amount keeps the loop segment's length. An empty middle segment stays
    // empty.
    if (b - a > 0 && b - a < shortest) {
        const int32_t shift = shortest - (b - a);
        b += shift, c += shift;
    }
    // The loop is repeated until it is long enough; the coded stroke reads on inside the loop.
    const int32_t loopLength = stream.GetEnd() - stream.GetLoopBegin();
    // Whole loop lengths are added so that the coded loop still ends at the same point of the
    // source loop. Without a loop, c equals b and nothing is added.
    while (loopLength > 0 && c - b > 0 && c - b < shortest)
        c += loopLength;
    return {a, b, c};
}

void CEncode::CodeStroke(SStrokeIntermediate& state, CSmpInput& input, const CSmpStream& stream) const {
    input.SetTgtBitDepth(m_reqTgtBitDepth);
    const unsigned start = input.Tell();
    const auto channels = static_cast<uint32_t>(stream.GetChannelCnt());
    CHistory history(m_metric, m_progress, static_cast<uint32_t>(state.m_stroke.m_id), channels);

    int32_t tries = 0;
    bool phase0Due = true;
    for (;;) {
        if (m_progress.IsQuit())
            throw kExCancelled;
        // The ends do not depend on the bit depth, so the rerun after a lowered depth computes the
        // same ones and gives the new depth a fresh count of tries.
        if (phase0Due) {
            m_progress.OnProgress(0.0);
            const SSegmentEnds ends = EncodeStrokePhase0(m_metric, stream, state.m_stroke.m_loop);
            history.SetSegmentEnds(ends.m_secondStart, ends.m_loopBegin, ends.m_end);
            tries = 0;
            phase0Due = false;
        }
        // Planning consumes the input, so each attempt rewinds it. Phase 2 rewinds once more,
        // because it has to read the very samples the plan was made from.
        input.Seek(start);
        EncodeStrokePhase1(input, history, m_switches);
        if (m_progress.IsQuit())
            throw kExCancelled;
        CHistory::EExpand const result = history.Expand();

        if (result == CHistory::kExpand_Done) {
            input.Seek(start);
            EncodeStrokePhase2(state, input, history);
            // The section's positions are in coded words, not samples. Segments of 512, 1024 and
            // 512 words give a second start of 512 and an end of 2048; the loop begins at 1536, or
            // at the end, 2048, for a stroke that does not loop. The stop header lies beyond the
            // end and is not counted.
            const int32_t words[3] = {history.GetSegmentWords(kSegmentStart),
                                      history.GetSegmentWords(kSegmentSecondStart),
                                      history.GetSegmentWords(kSegmentLoop)};
            state.m_aux.m_start = 0;
            state.m_aux.m_secondStart = words[0];
            state.m_aux.m_loopBegin = words[0] + words[1] + (state.m_stroke.m_loop ? 0 : words[2]);
            state.m_aux.m_end = words[0] + words[1] + words[2];
            m_progress.SetProducedBytes(static_cast<int32_t>(state.m_coded->GetSize()));
            return;
        }
        if (result == CHistory::kExpand_TooSparse || tries >= kMaxTries) {
            // A source shallower than the next depth cannot go lower either: that ends the attempts.
            const int32_t depth = input.GetTgtBitDepth();
            // The exception tells the two causes apart: a block too sparse at the lowest usable
            // depth, or a padding that still failed after the permitted tries.
            if (depth <= SMetric::kMinTgtBitDepth || !input.SetTgtBitDepth(depth - 1))
                throw tries < kMaxTries ? kExBandwidthTooLow : kExFailedToExpand;
            phase0Due = true;
        } else {
            tries += 2;
        }
    }
}

void CEncode::EncodeStrokePhase2(SStrokeIntermediate& state, CSmpInput& input,
                                 const CHistory& history) const {
    m_progress.OnProgress(50.0);
    const uint32_t channels = history.GetChannelCnt();
    // The lower bound of 1 keeps the percentage below from dividing by zero. Writing covers the
    // second half of the progress: with a divisor of 1000, 500 samples written report 75.
    const int64_t strokeEnd = std::max<int64_t>(history.GetSegmentEnd(kSegmentLoop) - 1, 1);
    state.m_coded = std::make_unique<DOdiStreamMemory>(GetCodedSize(m_metric, history));
    // One state runs through the blocks in plan order, so the differences at a block's start can
    // continue from the block before. Skipping or reordering blocks would change the residuals.
    SDiffState writing;
    CChunk chunk;
    int64_t samplesWritten = 0;
    int64_t reported = 50;
    for (const CBlockInfo& block : history.GetBlocks()) {
        const auto count = static_cast<unsigned>(block.m_sampleCnt);
        chunk.Analyze(input.Get(count), count, channels, writing);
        if (block.m_bitWidth > SMetric::kNomTgtBitDepth)
            throw kExBandwidthTooLow;
        // Header and residuals take the width from the plan, which Expand may have raised above
        // what the samples need. Writing a narrower one would undo the padding and make the
        // segment word counts wrong.
        CBlockHdr(block.m_linearMode != 0, block.m_loopMark != 0, static_cast<uint32_t>(block.m_bitWidth),
                  static_cast<uint32_t>(block.m_fltOrder), count)
            .Write(m_metric, *state.m_coded);
        WriteResiduals(m_metric, *state.m_coded, static_cast<uint32_t>(block.m_bitWidth),
                       chunk.GetResiduals(block.m_fltOrder), count, channels);
        samplesWritten += count;
        // Data without its stop header is never used: a quit ends the stroke as cancelled.
        if (m_progress.IsQuit())
            throw kExCancelled;
        const int64_t percent = 50 + 50 * samplesWritten / strokeEnd;
        if (percent != reported) {
            reported = percent;
            m_progress.OnProgress(static_cast<double>(percent));
        }
    }
    CBlockHdr::S_Stop(m_metric, channels).Write(m_metric, *state.m_coded);
    const int64_t sourceBits = std::min(state.m_smp.m_srcBitDepth, SMetric::kMaxTgtBitDepth);
    m_progress.AddConsumedBytes(static_cast<int32_t>(sourceBits * state.m_smp.m_loopEnd / 8));
    m_progress.OnProgress(100.0);
}

int32_t CEncode::GetGlobalPeak14() const {
    // Magnitudes are compared in 64 bits because the smallest 32-bit value has no positive
    // counterpart in 32 bits.
    int32_t peak = 0;
    for (const auto& [id, state] : m_strokes)
        if (std::abs(int64_t{state->m_aux.m_refPeak}) > std::abs(int64_t{peak}))
            peak = state->m_aux.m_refPeak;
    return peak == 0 ? 1 : peak;
}

void CEncode::EncodeEnd(DOdiStream* out) {
    // Checked before the first write, so an incomplete encode leaves the output untouched.
    for (const auto& [id, state] : m_strokes)
        if (!state->m_isCoded)
            throw std::logic_error("a stroke of the map was not encoded");

    // These bytes were counted as produced when EncodeBegin built them, so the copy adds nothing
    // to the progress. The same holds for the tail.
    out->PutStream(*m_head);
    // Has to be set before the stroke sections are written, as they share this one value.
    SAuxStrokeInfo::s_globalPeak14 = GetGlobalPeak14();
    {
        CGlobalNormalizeScope normalize(!m_attributes->GetCommon().IsTranscoded());
        // The map sorts ids upwards, so walking it backwards gives the descending order of the
        // file.
        for (auto it = m_strokes.rbegin(); it != m_strokes.rend(); ++it) {
            const SStrokeIntermediate& state = *it->second;
            BuildSection("Build Stroke Section\n",
                         CSectionStroke(state.m_stroke, state.m_smp, state.m_aux, *state.m_coded), *out);
        }
    }
    out->PutStream(*m_tail);
    // Written straight to the output, with neither a log line nor a count of produced bytes.
    CSectionMeta(*m_attributes).Write(m_codec, m_metric, *out);
    DisposeIntermediate();
}

} // namespace Quarn::Codec::VZ1
