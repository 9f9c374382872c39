// What ALSA and JACK print on their own, from whichever thread meets it, goes to the program's
// audio trace and not to the standard error.
#include "app/audio/LibraryMessages.h"

#include "tests/support/ScratchDir.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Keeps the texts of the trace records it is given.
class CTraceLog : public wxLog {
public:
    std::vector<std::string> Texts() {
        // The lock covers the copy, so the caller can walk through its texts while other threads
        // go on logging.
        std::lock_guard<std::mutex> lock(m_lock);
        return m_texts;
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
        std::lock_guard<std::mutex> lock(m_lock);
        if (level == wxLOG_Trace)
            m_texts.push_back(message.ToStdString());
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_texts;
};

// The standard error goes to a file while the object lives.
class CCapturedErrors {
public:
    explicit CCapturedErrors(std::string path) : m_path(std::move(path)) {
        // Text still buffered belongs to the old standard error and would otherwise end up in the
        // file.
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        // The redirection works on the descriptor, so it also catches what C libraries print.
        // Closing the file afterwards is fine because the duplicate keeps it open.
        std::FILE* file = std::fopen(m_path.c_str(), "w");
        ::dup2(::fileno(file), STDERR_FILENO);
        std::fclose(file);
    }
    ~CCapturedErrors() { Restore(); }
    // Puts the old standard error back and returns what was captured. The saved descriptor is
    // cleared, so the destructor's call after an explicit one only reads the file again.
    std::string Restore() {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
        std::ifstream in(m_path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string m_path;
    int m_saved = -1;
};

bool AnyHolds(const std::vector<std::string>& texts, const std::string& start, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        // Searching backwards from position 0 can match only at the very beginning, which makes
        // this a test for a prefix. One text has to satisfy both conditions.
        return text.rfind(start, 0) == 0 && text.find(part) != std::string::npos;
    });
}

TEST(LibraryMessagesTest, AnAbsentDeviceAndAnAbsentServerAreTracedFromAnyThreadAndNotPrinted) {
    TestSupport::CScratchDir scratch;
    auto* log = new CTraceLog;
    std::unique_ptr<wxLog> previous(wxLog::SetActiveTarget(log));
    // wxLog drops trace records whose mask has not been added.
    wxLog::AddTraceMask(Quarn::Audio::kAudioTrace);
    Quarn::Audio::RouteLibraryMessagesToTrace();
    CCapturedErrors errors(scratch / "errors.txt");
    std::thread prober([] {
        snd_pcm_t* pcm = nullptr;
        EXPECT_LT(snd_pcm_open(&pcm, "vesk_absent_device", SND_PCM_STREAM_PLAYBACK, 0), 0);
        jack_status_t status{};
        // The options keep JACK from starting a server and make it look for the named one, so a
        // server running on the machine does not change the outcome.
        EXPECT_EQ(jack_client_open("vesk-test", jack_options_t(JackNoStartServer | JackServerName), &status,
                                   "vesk-test-no-server"),
                  nullptr);
    });
    prober.join();
    // wxLog buffers what other threads log until the main thread flushes it, so the texts are read
    // only after this.
    wxLog::FlushActive();
    EXPECT_EQ(errors.Restore(), "");
    const std::vector<std::string> texts = log->Texts();
    // The toolkit puts the mask before the text of a trace record.
    EXPECT_TRUE(AnyHolds(texts, "(audio) ALSA ", "Unknown PCM vesk_absent_device"))
        << testing::PrintToString(texts);
    EXPECT_TRUE(AnyHolds(texts, "(audio) JACK ", "server")) << testing::PrintToString(texts);
    wxLog::RemoveTraceMask(Quarn::Audio::kAudioTrace);
    // The previous target goes back in before the log is deleted, so that wxLog never points at a
    // dead object.
    wxLog::SetActiveTarget(previous.release());
    delete log;
}

} // namespace
