#pragma once

// Driving the codec's jobs in tests: a receiver that records every report, and waiting on the main
// loop for a job's one report and for its workers to be gone.

#include "tests/support/EventLoop.h"

#include "tests/lib/codec/CodecRoundTrip.h"

#include "lib/codec/util/CodecJob.h"
#include "lib/codec/util/DecodeBundle.h"
#include "lib/codec/util/EncodeBundle.h"
#include "lib/codec/util/VeskFile.h"
#include "lib/foundation/filesystem/FileType.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace CodecTest {

using namespace Quarn::Codec;
using namespace Quarn::Codec::Util;
using Quarn::Codec::Util::EResult;

class CJobRecorder : public Quarn::Codec::Util::IProgress,
                     public Quarn::Codec::Util::INotifyEncode,
                     public Quarn::Codec::Util::INotifyDecode {
public:
    void OnProgress(unsigned percent) override { m_percents.push_back(percent); }
    void OnSetStatus(const wxString&) override {}
    void OnLog(const wxString& text) override {
        std::lock_guard lock(m_logLock);
        m_log.push_back(text.ToStdString());
    }
    void OnEncodeCompleted(EResult result) override { m_encodeResults.push_back(result); }
    void OnDecodeCompleted(EResult result) override { m_decodeResults.push_back(result); }

    std::vector<std::string> Log() {
        std::lock_guard lock(m_logLock);
        return m_log;
    }

    std::vector<unsigned> m_percents;
    std::vector<EResult> m_encodeResults;
    std::vector<EResult> m_decodeResults;

private:
    std::mutex m_logLock;
    std::vector<std::string> m_log;
};

// Runs the main loop until the job reported, then until its workers have ended and the events they
// left have been handled, so a second report would have arrived by then.
inline void WaitForReport(const std::vector<EResult>& results, int threadsBefore) {
    TestSupport::RunEventLoopUntil([&] { return !results.empty(); });
    TestSupport::RunEventLoopUntil([&] { return TestSupport::CountThreads() <= threadsBefore; });
    TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(150));
}

inline Quarn::Codec::SCodec const kGeneration4(Dufa::VeskSmp::kFormat4, Dufa::VeskSmp::kSubFormatA,
                                               Dufa::VeskSmp::kMetric32, 12);

// What a test shares with an encode job without handing it over: the test keeps it alive until the
// job's workers have ended.
template <typename T> std::shared_ptr<const T> Borrowed(T const& value) {
    return std::shared_ptr<const T>(std::shared_ptr<void>(), &value);
}

// The strokes of a synthetic instrument for the encode job, borrowing its attributes and streams.
inline std::shared_ptr<Quarn::Codec::Util::CStrokeList const>
StrokeList(const SSynthInstrument& instrument, std::vector<SStrokeAttributes>& attributes) {
    attributes.clear();
    for (const SSynthStroke& synth : instrument.m_synths)
        attributes.push_back(MakeStrokeAttributes(synth));
    auto strokes = std::make_shared<Quarn::Codec::Util::CStrokeList>();
    for (size_t i = 0; i < attributes.size(); ++i)
        strokes->push_back(std::make_unique<CStrokeIO>(&attributes[i], instrument.m_bridges[i].get(), false));
    return strokes;
}

struct SEncodeOutcome {
    EResult m_answer = -100;
    CJobRecorder m_recorder;
    SDetails m_details;
};

// Encodes the instrument into the path on workers and waits for the job's end.
inline void Encode(const SSynthInstrument& instrument, const wxString& path, SEncodeOutcome& run,
                   const SCodec& codec = kGeneration4) {
    TestSupport::EnsureToolkit();
    const int threads = TestSupport::CountThreads();
    std::vector<SStrokeAttributes> attributes;
    const auto strokes = StrokeList(instrument, attributes);
    CEncodeBundle job(codec, path, run.m_recorder, run.m_recorder);
    run.m_answer = job.EncodeAsync(Borrowed(instrument.m_attributes), strokes);
    if (run.m_answer == kResultSuccess)
        WaitForReport(run.m_recorder.m_encodeResults, threads);
    job.GetDetails(run.m_details);
}

// Writes a TBIN container holding the payload bytes.
inline bool WriteContainer(const wxString& path, const std::vector<uint8_t>& payload) {
    DOdiOutputVeskFile file(path, Quarn::FileSystem::CFileType::s_kVSMP, 412, 0);
    for (uint8_t byte : payload)
        file.PutU8(byte);
    return file.Close();
}

struct SDecodeOutcome {
    EResult m_answer = -100;
    CJobRecorder m_recorder;
    CAttributes m_attributes;
    Quarn::Codec::Util::CStrokeList m_strokes;
    SCodec m_codec;
};

inline void Decode(const wxString& path, SDecodeOutcome& run) {
    TestSupport::EnsureToolkit();
    const int threads = TestSupport::CountThreads();
    CDecodeBundle job(path, run.m_recorder);
    run.m_answer = job.DecodeAsync(&run.m_attributes, run.m_strokes);
    if (run.m_answer == kResultSuccess)
        WaitForReport(run.m_recorder.m_decodeResults, threads);
    run.m_codec = job.GetCodec();
}

} // namespace CodecTest
