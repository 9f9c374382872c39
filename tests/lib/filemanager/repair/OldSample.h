#pragma once

// A small sample file of an older generation (the second unless told) written by the codec
// on the window program's loop, for the instruments that take only later generations and
// convert it.

#include "tests/lib/codec/util/JobSupport.h"
#include "tests/support/GuiEnvironment.h"

#include <gtest/gtest.h>

namespace RepairTest {

// The window program's loop runs until the job has reported and its workers have ended.
inline void WaitForWorkers(const std::vector<Quarn::Codec::Util::EResult>& results, int threads) {
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return !results.empty(); }));
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return TestSupport::CountThreads() <= threads; }));
    EXPECT_EQ(results, std::vector<Quarn::Codec::Util::EResult>{Quarn::Codec::Util::kResultSuccess});
}

inline const Quarn::Codec::SCodec kSecondGeneration(Dufa::VeskSmp::kFormat2, Dufa::VeskSmp::kSubFormatA,
                                                    Dufa::VeskSmp::kMetric24, 3);

// Two strokes, one of them stereo, written with the codec given.
inline void WriteOldSample(const wxString& path, const Quarn::Codec::SCodec& codec = kSecondGeneration) {
    const CodecTest::SSynthInstrument instrument(
        {{.m_id = 1, .m_frames = 1200}, {.m_id = 2, .m_channels = 2, .m_frames = 900}});
    std::vector<CodecTest::SStrokeAttributes> attributes;
    const auto strokes = CodecTest::StrokeList(instrument, attributes);
    CodecTest::CJobRecorder recorder;
    Quarn::Codec::Util::CEncodeBundle job(codec, path, recorder, recorder);
    const int threads = TestSupport::CountThreads();
    EXPECT_EQ(job.EncodeAsync(CodecTest::Borrowed(instrument.m_attributes), strokes),
              Quarn::Codec::Util::kResultSuccess);
    WaitForWorkers(recorder.m_encodeResults, threads);
}

} // namespace RepairTest
