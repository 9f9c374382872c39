#pragma once

// The encode engine as the editor runs it, with the progress panel on screen and its downloader
// connected through the protocol manager to the simulated instrument on the virtual bus, and the
// main of a benchmark program that drives it. Needs a display.
#include "Src/Framework/Progress.h"
#include "Src/Tab/Encode/EncodeEngine.h"
#include "bench/ProcessMemory.h"
#include "lib/protocolmanager/Callback.h"
#include "tests/lib/filemanager/RecordingListener.h"
#include "tests/lib/protocolmanager/SimBus.h"

#include <wx/frame.h>

#include <functional>
#include <memory>

namespace Codec {
class CEncodeName;
}

namespace BenchSupport {

// Runs the event loop until done answers true (ten minutes at most); answers done().
bool RunUntil(const std::function<bool()>& done);

// Listens to every partition, so that the manager reads their states and files, and hands the
// manager's ready notices to the engine.
class CApplication : public Quarn::ProtocolManager::ICallback {
public:
    void OnPartitionRegistration() override;
    void OnUSBOpened(Quarn::ProtocolManager::EResult) override {}
    void OnUSBClosed() override {}
    void OnProtocolNotSupported(const wxString&) override {}
    void OnReady(Quarn::ProtocolManager::EResult result) override;
    void OnBusy() override {}
    void OnShutdown() override {}
    void SetStatusLabel(const wxString&, int) override {}
    void OnProtocolEvent(wxEvent&) override {}
    void OnErrorDialog(const wxString&, const wxString&) override {}
    void OnPartitionCheck(unsigned, ECheckResult, const wxString&) override {}

    Quarn::ProtocolManager::CManager* manager = nullptr;
    FileManagerTest::CRecordingListener listener;
    CEncodeEngine* engine = nullptr;
    int readies = 0;
};

// The engine over the project, connected to a simulated instrument with room for 400 MB.
class CEncodeDownloadRig {
public:
    explicit CEncodeDownloadRig(Project::CProject& project);
    ~CEncodeDownloadRig();
    CEncodeDownloadRig(const CEncodeDownloadRig&) = delete;
    CEncodeDownloadRig& operator=(const CEncodeDownloadRig&) = delete;

    // The codec of the sample files it generates.
    static const Quarn::Codec::SCodec& Codec();
    bool IsConnected() const { return m_connected; }
    CEncodeEngine& Engine() { return *m_engine; }
    // Generates the sample file of the name and transfers it; answers whether it started. encoded
    // is called once the generation has ended, and the wait goes on until the transfer's ready notice.
    bool GenerateAndTransfer(const Codec::CEncodeName& name, const std::function<void()>& encoded);
    // Whether the last transfer completed.
    bool Transferred() const;
    // The size of the sample file of the name, in MiB.
    static double FileMiB(const Codec::CEncodeName& name);

private:
    wxFrame* m_frame = nullptr;
    std::unique_ptr<ProtocolManagerTest::CSimBus> m_sim;
    CApplication m_application;
    std::unique_ptr<Quarn::ProtocolManager::CManager> m_manager;
    std::unique_ptr<CEncodeEngine> m_engine;
    bool m_connected = false;
};

// The main of a benchmark program of the rig: the toolkit, the layouts, the editor's settings and
// the simulated instrument's product, and the benchmarks run inside an active event loop.
int RunRigBenchmarks(int argc, char** argv);

} // namespace BenchSupport
