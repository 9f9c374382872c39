/*
 * Checks how CSmpInput turns a stored sample stream into runs for reading: positions past the end
 * fold back into the loop, runs come from a buffer that is refilled from the stream, and samples
 * are shifted to a target bit depth. The tests fill memory streams with known values, build inputs
 * over them and compare samples, positions, shifts and peaks. Target depth and normalize mode are
 * static settings shared by the whole process, so they are set before an input is built and put
 * back by the fixture.
 */
#include "SampleSources.h"

#include "lib/codec/samples/SmpInput.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace Quarn::Codec;
using CodecTest::Fill;
using CodecTest::LoopedAttributes;

namespace {

// Restores the process-wide settings a test changes.
class SmpInputTest : public ::testing::Test {
protected:
    // Tests that set neither value rely on this start: 16 bits with normalizing off leaves their
    // 16-bit samples unshifted.
    void SetUp() override {
        CSmpInput::S_SetReqTgtBitDepth(16);
        CSmpInput::S_SetNormalizeMode(kNormalizeEncode_Off);
    }
    // Runs the same reset afterwards, so that a depth such as 18 does not reach tests outside this
    // fixture in the same process.
    void TearDown() override { SetUp(); }
};

// Samples 0, 1, 2, ... so every value names its own position.
std::vector<int32_t> Ramp(unsigned count) {
    std::vector<int32_t> samples(count);
    std::iota(samples.begin(), samples.end(), 0);
    return samples;
}

// Counts the reads that reach the stream. ReadAt is virtual, so the override sees the input's
// refills, and the count tells a run served from the buffer from one that read the stream again.
class CCountingSmpStream : public CSmpStreamMemory {
public:
    unsigned ReadAt(int32_t* samples, unsigned count, unsigned first) const override {
        ++m_reads;
        return CSmpStreamMemory::ReadAt(samples, count, first);
    }
    mutable unsigned m_reads = 0;
};

// Copies the run at once, so a comparison never depends on the pointer after a later Get. Get has
// to deliver count samples in one contiguous piece, even when count exceeds the buffer size.
std::vector<int32_t> Take(CSmpInput& input, unsigned count) {
    const int32_t* run = input.Get(count);
    return std::vector<int32_t>(run, run + count);
}

// The loop spans 100 to 200, end excluded. A position p from 100 on maps to 100 + (p - 100) % 100,
// so 200 gives 100 and 1234 gives 100 + 1134 % 100 = 134. Positions before the loop stay as they
// are.
TEST_F(SmpInputTest, UnwindLoopMapsPositionsPastTheLoopBeginIntoTheLoop) {
    CSmpStreamMemory stream;
    Fill(stream, Ramp(200), LoopedAttributes(1, 16, 100, 200));
    CSmpInput input(stream, 16);
    struct {
        unsigned position, expected;
    } const cases[] = {{0, 0},     {99, 99},   {100, 100}, {150, 150},
                       {199, 199}, {200, 100}, {250, 150}, {1234, 134}};
    for (const auto& c : cases)
        EXPECT_EQ(input.UnwindLoop(c.position), c.expected) << c.position;
}

TEST_F(SmpInputTest, ReadsPastTheEndContinueInsideTheLoop) {
    CSmpStreamMemory stream;
    Fill(stream, Ramp(20), LoopedAttributes(1, 16, 12, 20));
    CSmpInput input(stream, 7); // a run buffer smaller than the request forces refills
    // Starting two samples before the loop, 26 samples are 10 to 19 followed by two full rounds of
    // the 8 loop samples.
    input.Seek(10);
    std::vector<int32_t> expected = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (int repeat = 0; repeat < 2; ++repeat)
        for (int32_t v = 12; v < 20; ++v)
            expected.push_back(v);
    EXPECT_EQ(Take(input, 26), expected);
    // Tell reports the folded position, not a running total: 10 + 26 = 36 becomes 12 + (36 - 12) %
    // 8 = 12.
    EXPECT_EQ(input.Tell(), 12u);
    EXPECT_EQ(Take(input, 3), (std::vector<int32_t>{12, 13, 14}));
    EXPECT_EQ(input.Tell(), 15u);
}

TEST_F(SmpInputTest, RunsAreServedFromTheBufferUntilExactlyTheRestIsAsked) {
    CCountingSmpStream stream;
    Fill(stream, Ramp(1000), LoopedAttributes(1, 16, 0, 1000));
    CSmpInput input(stream, 100);
    EXPECT_EQ(Take(input, 30), Ramp(30));
    EXPECT_EQ(stream.m_reads, 1u);
    EXPECT_EQ(Take(input, 30).front(), 30);
    EXPECT_EQ(stream.m_reads, 1u) << "served from the run buffer";
    // 60 consumed of 100 buffered: asking for the 40 left reads the stream again.
    EXPECT_EQ(Take(input, 40).front(), 60);
    EXPECT_EQ(stream.m_reads, 2u);
    // The second read fetched more than the 40 samples asked for, so those from 100 on are already
    // buffered.
    EXPECT_EQ(Take(input, 10).front(), 100);
    EXPECT_EQ(stream.m_reads, 2u);

    input.Seek(500);
    EXPECT_EQ(Take(input, 5), (std::vector<int32_t>{500, 501, 502, 503, 504}));
    EXPECT_EQ(stream.m_reads, 3u);
}

TEST_F(SmpInputTest, RunsLargerThanTheBufferAreWhole) {
    CSmpStreamMemory stream;
    Fill(stream, Ramp(300), LoopedAttributes(1, 16, 0, 300));
    CSmpInput input(stream, 16);
    EXPECT_EQ(Take(input, 200), Ramp(200));
    // The next run continues at 200: the oversized request neither lost nor repeated samples.
    EXPECT_EQ(Take(input, 3), (std::vector<int32_t>{200, 201, 202}));
}

TEST_F(SmpInputTest, StreamWithoutLoopRangeReadsSilencePastItsEnd) {
    CSmpStreamMemory stream;
    // Begin and end both at 3 make an empty loop with nothing to fold into, so zeros follow the
    // three stored samples.
    Fill(stream, {5, 6, 7}, LoopedAttributes(1, 16, 3, 3));
    EXPECT_FALSE(CSmpInput::S_IsLoopReadable(stream));
    CSmpInput input(stream, 4);
    EXPECT_EQ(Take(input, 6), (std::vector<int32_t>{5, 6, 7, 0, 0, 0}));
    EXPECT_EQ(Take(input, 2), (std::vector<int32_t>{0, 0}));

    // The stream keeps its 3 samples throughout. A loop is readable with one or two channels and 0
    // <= begin < end <= 3, so an end of 4 fails because it lies past the stored samples.
    struct {
        int32_t channels, begin, end;
        bool readable;
    } const cases[] = {{1, 0, 3, true},   {2, 2, 3, true},  {0, 0, 3, false}, {3, 0, 3, false},
                       {1, -1, 3, false}, {1, 2, 1, false}, {1, 0, 4, false}};
    for (const auto& c : cases) {
        stream.SetAttributes(LoopedAttributes(c.channels, 16, c.begin, c.end));
        EXPECT_EQ(CSmpInput::S_IsLoopReadable(stream), c.readable)
            << c.channels << " " << c.begin << " " << c.end;
    }
}

// Depth mode gives target minus source, 14 - 16 = -2, but 0 when the target is wider. Peak mode
// uses the bits the true peak needs including its sign: 20000 needs 16, giving -2, while 5000
// needs 14 and stays unshifted. A peak of 0 still counts as one bit, hence 0 - 1 = -1 in the last
// case.
TEST_F(SmpInputTest, EncodeShiftFollowsTheNormalizeMode) {
    struct {
        ENormalizeEncode mode;
        int32_t target, source, truePeak, shift;
    } const cases[] = {
        {kNormalizeEncode_Depth, 14, 16, 30000, -2},    {kNormalizeEncode_Depth, 16, 16, 30000, 0},
        {kNormalizeEncode_Depth, 16, 12, 100, 0},       {kNormalizeEncode_Off, 12, 24, 1 << 22, 0},
        {kNormalizeEncode_Peak, 14, 16, 20000, -2},     {kNormalizeEncode_Peak, 14, 16, 5000, 0},
        {kNormalizeEncode_Peak, 14, 24, -8388608, -10}, {kNormalizeEncode_Peak, 14, 16, -1, 0},
        {kNormalizeEncode_Peak, 0, 16, 0, -1},
    };
    for (const auto& c : cases) {
        CSmpStreamMemory stream;
        SSmpAttributes attributes = LoopedAttributes(1, c.source, 0, 1);
        attributes.m_srcPeakTrue = c.truePeak;
        Fill(stream, {0}, attributes);
        CSmpInput::S_SetReqTgtBitDepth(c.target);
        CSmpInput::S_SetNormalizeMode(c.mode);
        CSmpInput input(stream, 8);
        EXPECT_EQ(input.GetTgtBitDepth(), c.target);
        EXPECT_EQ(input.GetEncodeShift(), c.shift) << c.mode << " " << c.target << " " << c.truePeak;
    }
}

TEST_F(SmpInputTest, LoweringTheTargetRescalesAndNeverRisesAboveTheSource) {
    CSmpStreamMemory stream;
    Fill(stream, {-32768, -5, 5, 32767}, LoopedAttributes(1, 16, 0, 4));
    CSmpInput::S_SetReqTgtBitDepth(14);
    CSmpInput::S_SetNormalizeMode(kNormalizeEncode_Depth);
    CSmpInput input(stream, 8);
    EXPECT_EQ(input.GetEncodeShift(), -2);
    EXPECT_EQ(Take(input, 4), (std::vector<int32_t>{-8192, -2, 1, 8191})) << "arithmetic shift rounds down";

    EXPECT_TRUE(input.SetTgtBitDepth(13));
    EXPECT_EQ(input.GetTgtBitDepth(), 13);
    EXPECT_EQ(input.GetEncodeShift(), -3);
    // Goes back to the start so that the same four samples are read under shift -3: -5 / 8 rounds
    // down to -1, and 5 / 8 to 0.
    input.Seek(0);
    EXPECT_EQ(Take(input, 4), (std::vector<int32_t>{-4096, -1, 0, 4095}));

    // Both requests lie above the current 13. They return false and leave depth and shift
    // untouched, even for 16, the source's own depth.
    EXPECT_FALSE(input.SetTgtBitDepth(16));
    EXPECT_FALSE(input.SetTgtBitDepth(20));
    EXPECT_EQ(input.GetTgtBitDepth(), 13);
    EXPECT_EQ(input.GetEncodeShift(), -3);
}

// The reference peak follows the depth in both directions, even with normalizing off: -24575 / 4 =
// -6143.75 rounds down to -6144 at 14 bits, and -24575 * 4 = -98300 at 18. Full scale is 2 to the
// power of depth - 1.
TEST_F(SmpInputTest, ReferencePeakMovesToTheRequestedDepth) {
    CSmpStreamMemory stream;
    SSmpAttributes attributes = LoopedAttributes(1, 16, 0, 1);
    attributes.m_srcPeakRef = -24575;
    Fill(stream, {0}, attributes);
    CSmpInput::S_SetReqTgtBitDepth(14);
    EXPECT_EQ(CSmpInput(stream, 8).GetPeak_Ref(), -6144);
    EXPECT_EQ(CSmpInput(stream, 8).GetReqTgtFullScale(), 8192);
    CSmpInput::S_SetReqTgtBitDepth(18);
    EXPECT_EQ(CSmpInput(stream, 8).GetPeak_Ref(), -98300);
    EXPECT_EQ(CSmpInput(stream, 8).GetReqTgtFullScale(), 131072);
}

} // namespace
