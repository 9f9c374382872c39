// The bytes of a generated sample file depend on the project alone: not on how many workers render
// and encode its strokes, nor on how the work is spread over them. The stored checksum is that of the
// payload the editor wrote before its strokes were rendered on the workers.
#include "EncodeFixture.h"

#include "lib/codec/util/VeskFile.h"
#include "lib/foundation/CRC.h"
#include "tests/lib/codec/util/JobSupport.h"

#include <sched.h>

namespace {

using namespace EncodeTest;

// Confines the calling thread, and so the workers an encode job started from it may have, to the first
// processors it may use.
class CProcessorLimit {
public:
    explicit CProcessorLimit(int count) {
        CPU_ZERO(&m_before);
        sched_getaffinity(0, sizeof m_before, &m_before);
        cpu_set_t confined;
        CPU_ZERO(&confined);
        for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < count; ++cpu)
            if (CPU_ISSET(cpu, &m_before)) {
                CPU_SET(cpu, &confined);
                ++kept;
            }
        sched_setaffinity(0, sizeof confined, &confined);
    }
    ~CProcessorLimit() { sched_setaffinity(0, sizeof m_before, &m_before); }
    CProcessorLimit(const CProcessorLimit&) = delete;
    CProcessorLimit& operator=(const CProcessorLimit&) = delete;

private:
    cpu_set_t m_before;
};

class SampleFileBytesTest : public EncodeFixture {
protected:
    // Two takes in each zone: the fixture's mono takes (the second enabled too), a stereo take and a
    // mono take with a tuned short loop, which resamples at its own rate.
    void SetUp() override {
        EncodeFixture::SetUp();
        Set(disabled, {{EParamStroke::m_isEnabled, 1}});
        const std::string stereo = dir / "stereo.wav";
        Set(AddStroke(stereo, 72,
                      {{EParamStroke::m_start, 50.25},
                       {EParamStroke::m_end, 70000},
                       {EParamStroke::m_stop, 65000},
                       {EParamStroke::m_gain, 0.8},
                       {EParamStroke::m_strength, -3000}}),
            {{EParamStroke::m_isEnabled, 1}});
        const std::string mono = dir / "mono.wav";
        Set(AddStroke(mono, 84,
                      {{EParamStroke::m_end, 60000},
                       {EParamStroke::m_stop, 60000},
                       {EParamStroke::m_loopEnabled, 1},
                       {EParamStroke::m_shortLoopEnabled, 1},
                       {EParamStroke::m_loopStart, 20000},
                       {EParamStroke::m_loopLengthShort, 100.3}}),
            {{EParamStroke::m_isEnabled, 1}});
    }

    // The CRC-32 of the payload of the file generated with at most that many workers.
    uint32_t GeneratePayloadCrc(int workers) {
        const Quarn::Codec::SCodec& codec = CodecTest::kGeneration4;
        const auto conversion = Convert(codec);
        const wxString path =
            Codec::CEncodeName(codec, dir.Path().string(), "Cello_Soft 3.2").GetInstrumentName();
        TestSupport::EnsureToolkit();
        const int threads = TestSupport::CountThreads();
        CodecTest::CJobRecorder recorder;
        {
            const CProcessorLimit limit(workers);
            Quarn::Codec::Util::CEncodeBundle job(codec, path, recorder, recorder);
            EXPECT_EQ(job.EncodeAsync(conversion->ShareAttributes(), conversion->ShareStrokeList()),
                      Quarn::Codec::Util::kResultSuccess);
            EXPECT_LE(job.GetThreadLimit(), workers);
            CodecTest::WaitForReport(recorder.m_encodeResults, threads);
        }
        EXPECT_EQ(recorder.m_encodeResults, std::vector<Quarn::Codec::Util::EResult>{0});
        std::vector<uint8_t> payload;
        EXPECT_TRUE(Quarn::Codec::Util::DOdiInputVeskFile(path).ReadPayload(payload));
        return Dufa::CRC::CCRC32(payload.data(), static_cast<unsigned>(payload.size())).Get();
    }
};

TEST_F(SampleFileBytesTest, OneWorkerOrSeveralWriteTheBytesWrittenBefore) {
    constexpr uint32_t kStoredCrc = 0xd2e1d473;
    for (const int workers : {1, 3, 8}) {
        SCOPED_TRACE(workers);
        EXPECT_EQ(GeneratePayloadCrc(workers), kStoredCrc);
    }
}

} // namespace
