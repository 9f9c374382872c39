#pragma once

// The sound library service over a scratch user data folder, its catalogue host pointed
// at a test HTTPS server (or at a port where nothing listens), with recorders of what it
// reports from its job thread and of the boxes it shows on the main thread.

#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "tests/lib/soundlibrary/CatalogueFixtures.h"
#include "tests/lib/soundlibrary/DrivenClock.h"
#include "tests/support/EventLoop.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

namespace SoundLibraryTest {

// Written down in the order heard, from any thread.
class CRecorder {
public:
    void Add(const std::string& line) {
        std::lock_guard guard(m_lock);
        m_lines.push_back(line);
    }
    std::vector<std::string> Lines() const {
        std::lock_guard guard(m_lock);
        return m_lines;
    }
    bool Heard(const std::string& line) const {
        const auto lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool WaitFor(const std::string& line) const {
        return TestSupport::WaitWithoutEvents([&] { return Heard(line); });
    }
    void Clear() {
        std::lock_guard guard(m_lock);
        m_lines.clear();
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
};

class CStatusRecorder : public IStatusBarDispatcher, public CRecorder {
public:
    void SetStatusText(const wxString& text, int field) override {
        Add(std::to_string(field) + " " + text.ToStdString());
    }
};

class CListenerRecorder : public ISoundLibraryListener, public CRecorder {
public:
    void OnSoundLibraryUpdated() override { Add("updated"); }
    void OnDownloadResult(const wxString& url, DownloadResult result) override {
        Add("result " + url.ToStdString() + " " + std::to_string(result));
    }
};

class ServiceTest : public testing::Test {
protected:
    // A port on which nothing listens.
    static constexpr const char* kNowhere = "127.0.0.1:1";

    void SetUp() override {
        TestSupport::EnsureToolkit();
        SetCatalogueHost(kNowhere);
        SetCaFile(TestSupport::CHttpsServer::CaFile());
        // The transfer bounds keep their lengths but count on the test's clock: none ends a
        // transfer, however long a loaded machine makes it, unless the test moves the clock.
        m_clock.Install();
    }
    void TearDown() override {
        m_library.reset();
        SetCatalogueHost(kDefaultCatalogueHost);
        SetCaFile(wxString());
        Timings() = STimings();
        SetUnsizedSoundBytes(kDefaultUnsizedSoundBytes);
    }

    wxString UserData() const { return m_dir.Path().string(); }
    wxString CataloguePath() const { return UserData() + "/tolvane.xml"; }
    // The local copy, dated the given seconds from now.
    void WriteCopy(const std::string& text, int secondsFromNow = 0) {
        TestSupport::WriteFileBytes(CataloguePath().ToStdString(), text);
        const wxDateTime time = wxDateTime::Now() + wxTimeSpan::Seconds(secondsFromNow);
        ASSERT_TRUE(Quarn::FileSystem::Fix_SetFileTimes(CataloguePath(), &time, &time, nullptr));
    }
    std::string Copy() const { return TestSupport::ReadFileBytes(CataloguePath().ToStdString()); }
    // Once the server has had the request of the path, moves the clock a stall's length on:
    // the bounds of the transfer started before its request, so a transfer that has since
    // received less than the stall rate ends at its next check.
    bool PassAStall(const TestSupport::CHttpsServer& server, const std::string& path) {
        if (!TestSupport::WaitWithoutEvents([&] { return server.Requests(path) > 0; }))
            return false;
        m_clock.Advance(std::chrono::seconds(Timings().stallSeconds));
        return true;
    }

    // Starts the service with the recorders in place before its job thread runs: set right after
    // it was made, as the main frame sets its status bar, they missed the start's first lines on
    // a loaded machine.
    CSoundLibrary& Start() {
        m_library =
            std::make_unique<CSoundLibrary>(Quarn::FileSystem::CFolder(UserData()), &m_status, &m_listener);
        return *m_library;
    }
    // Until the catalogue's local copy has been read (a listener added after the start may
    // miss the refresh's notice).
    bool CatalogueRead() {
        return TestSupport::WaitWithoutEvents([&] { return !m_library->XmlDateString().empty(); });
    }
    // Until the job thread has found its queue empty: the next jobs enqueued together
    // start as one batch.
    bool WaitIdle() {
        return TestSupport::WaitWithoutEvents([&] {
            int pending = 0, total = 0;
            m_library->GetQueueSize(pending, total);
            return total == 0;
        });
    }

    TestSupport::CScratchDir m_dir;
    // Read by the service's job thread until the tear-down has stopped the service.
    CDrivenClock m_clock;
    CStatusRecorder m_status;
    CListenerRecorder m_listener;
    std::unique_ptr<CSoundLibrary> m_library;
};

} // namespace SoundLibraryTest
