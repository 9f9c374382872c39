#pragma once

// The encode engine and its downloader with the protocol manager on the virtual bus and the
// simulated instrument (a fourth-generation sample library and a program partition), a small
// project whose strokes cut generated audio files, the global progress with its panel, and
// receivers that write down what they hear.

#include "Src/Framework/Progress.h"
#include "Src/Tab/Encode/EncodeEngine.h"
#include "app/encode/CodecSelect.h"
#include "app/encode/EncodeName.h"
#include "app/project/Project.h"
#include "tests/lib/protocolmanager/SampleModelFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/frame.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace EngineTest {

using Dufa::Protocol::FileTransfer::SFileSpec;
using TestSupport::Sim::SModel;

inline constexpr uint32_t kSampLib = 0;
inline constexpr uint32_t kPrograms = 1;
// The block size of the simulated instrument's partitions.
inline constexpr uint32_t kBlock = 4096;

std::string Text(const wxString& text);
// A step of a script that waits that long from its first call.
std::function<bool()> Pause(int ms);

// What the encode receiver heard: "started", "completed <result> <path or none>".
class CRecordingReceiver : public IEncode {
public:
    void OnEncodeStarted() override { calls.push_back("started"); }
    void OnEncodeCompleted(EResult result, const Quarn::FileManager::CLocalFilePtr& file) override;
    std::vector<std::string> calls;
};

// The application states the global progress sent, as "<state> <message or -> <progress>";
// an action may run on each.
class CStateLog : public wxEvtHandler {
public:
    CStateLog();
    std::vector<std::string> seen;
    std::function<void(const CEventAppState&)> onState;

private:
    void OnAppState(CEventAppState& event);
};

// The downloader's owner in its own tests: writes down its notices.
class CRecordingOwner : public IDownloader {
public:
    void Downloader_OnDone(EResult result, const wxString& text) override {
        calls.push_back("done " + std::to_string(result) + " " + Text(text));
    }
    void Downloader_OnCancel() override { calls.push_back("cancel"); }
    std::vector<std::string> calls;
};

class EngineFixture : public ProtocolManagerTest::ManagerSampleModelTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The instrument with its sample library of the given free blocks; connects and waits
    // for the end of its start-up. The engine hears of the connection.
    static SModel Instrument(uint32_t freeBlocks = 1000);
    void Connect(const SModel& model);
    // Runs the event loop until the protocol manager's application heard the call once more.
    bool WaitForNextCall(const std::string& call);
    // Runs the event loop until the phase is idle and no request is pending.
    bool WaitForIdle();
    void Settle();

    // The project: an enabled zone of a generated sine of the frames at 44.1 kHz on each root key.
    void BuildProject(const std::vector<int>& roots = {60, 72}, int frames = 44100);
    // The naming of the sample file in the scratch folder, for the codec row.
    std::unique_ptr<Codec::CEncodeName> Name(const wxString& name = "Cello_Soft 4.2", int row = 4);
    const Quarn::Codec::SCodec& Codec(int row = 4) const {
        return CCodecSelect::S_Get()->GetCodec(Project::EOutputCodec(row));
    }
    // The bytes of a file on the simulated instrument, and the payload of a file on disk that
    // its container carries (what a transfer sends).
    std::vector<uint8_t> InstrumentBytes(const SFileSpec& spec);
    static std::vector<uint8_t> Payload(const wxString& path);
    // The sample names on the instrument, as "bank/location name".
    std::vector<std::string> InstrumentSamples();
    // Answers the next modal delete dialog: selects the rows whose sample names are given and
    // presses the button (Delete or Cancel), after writing down its texts.
    void AnswerDeleteDialog(const std::vector<std::string>& names, bool pressDelete);
    // What the delete dialog showed when it was answered.
    std::vector<std::string> dialogTexts;
    // The last status text of the progress.
    wxString StatusText() const;

    TestSupport::CScratchDir dir;
    TestSupport::CScriptedDialogs boxes;
    std::unique_ptr<Project::CProject> project;
    wxFrame* frame = nullptr;
    CProgressPnl* panel = nullptr;
    CStateLog states;
    CRecordingReceiver receiver;
    std::unique_ptr<CEncodeEngine> engine;
};

} // namespace EngineTest
