#pragma once

// Driving the codec's jobs in tests: a receiver that records every report, and waiting on the main
// loop for a job's one report and for its workers to be gone.

#include "tests/lib/foundation/thread/EventLoop.h"

#include "lib/codec/util/CodecJob.h"

#include <mutex>
#include <string>
#include <vector>

namespace CodecTest {

using Quarn::Codec::Util::EResult;

class CJobRecorder : public Quarn::Codec::Util::IProgress,
                     public Quarn::Codec::Util::INotifyEncode,
                     public Quarn::Codec::Util::INotifyDecode {
public:
    void OnProgress(unsigned percent) override { m_percents.push_back(percent); }
    void OnSetStatus(wxString const&) override {}
    void OnLog(wxString const& text) override {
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
inline void WaitForReport(std::vector<EResult> const& results, int threadsBefore) {
    TestSupport::RunEventLoopUntil([&] { return !results.empty(); });
    TestSupport::RunEventLoopUntil([&] { return TestSupport::CountThreads() <= threadsBefore; });
    TestSupport::RunEventLoopUntil([] { return false; }, std::chrono::milliseconds(150));
}

} // namespace CodecTest
