#pragma once

// The protocol manager on the virtual bus with the simulated instrument: test models, an
// application and dialogs that write down what they hear, and the fixture that connects.

#include "lib/product/Generic.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/Manager.h"
#include "tests/lib/filemanager/FileManagerPeer.h"
#include "tests/lib/protocolmanager/RecordingProgress.h"
#include "tests/lib/protocolmanager/SimBus.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace ProtocolManagerTest {

using namespace Quarn::ProtocolManager;
using TestSupport::Sim::SFault;
using TestSupport::Sim::SModel;

// Instrument ids whose families the tests register.
inline constexpr uint16_t kSupportedId = 33;
inline constexpr uint16_t kOsRefusedId = 90;
inline constexpr uint16_t kVersionQueryRefusedId = 91;
inline constexpr uint16_t kUnknownId = 92;
inline constexpr uint16_t kNoLayoutId = 93;
// Left to the tests that register a family of their own.
inline constexpr uint16_t kOwnFamilyId = 94;

// A model that reads only the first content layout, or none at all.
template <bool ReadsFirstLayout> class CTestModel : public Quarn::Product::CGeneric {
public:
    using CGeneric::CGeneric;
    bool ContentVersion_IsSupported(uint32_t version) const override {
        return ReadsFirstLayout && version == 0;
    }
};

template <typename TModel> Quarn::Product::SFamily Family() {
    return {[](const Quarn::Product::SCaps& caps, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                model = std::make_unique<TModel>(caps);
                return Quarn::Product::kResultOk;
            },
            nullptr};
}

inline void RegisterTestFamilies() {
    using namespace Quarn::Product;
    g_product.RegisterFamily(kSupportedId, Family<CTestModel<true>>());
    g_product.RegisterFamily(kNoLayoutId, Family<CTestModel<false>>());
    for (const auto& [id, result] : {std::pair{kOsRefusedId, kResultOSNotSupported},
                                     std::pair{kVersionQueryRefusedId, kResultVersionQueryRefused}})
        g_product.RegisterFamily(
            id, {[result](const SCaps&, std::unique_ptr<CProductBase>&) { return result; }, nullptr});
}

// Boxes and choosers answered from a script; what they showed is written down. Each runs
// as a nested loop of the owner the manager names, with meanwhile, when set, done inside the
// next one as if events had come while it was open.
class CScriptedDialogs : public IDialogs {
public:
    std::optional<int> MessageBox(const Quarn::CDialogsOf& loops, const wxString& text, const wxString& title,
                                  long style) override {
        boxes.push_back(title.ToStdString() + ": " + text.ToStdString());
        styles.push_back(style);
        int answer = wxCANCEL;
        if (!answers.empty()) {
            answer = answers.front();
            answers.erase(answers.begin());
        }
        return Shown(loops, answer);
    }
    std::optional<wxString> ChooseFolder(const Quarn::CDialogsOf& loops, const wxString& message,
                                         const wxString& start) override {
        boxes.push_back("folder: " + message.ToStdString() + " in " + start.ToStdString());
        return Shown(loops, folder);
    }
    std::optional<wxString> ChooseSaveFile(const Quarn::CDialogsOf& loops, const wxString& title,
                                           const wxString& folder, const wxString& fileName,
                                           const Quarn::Widget::CWildcard& wildcard) override {
        boxes.push_back("save: " + title.ToStdString() + " in " + folder.ToStdString() + " as " +
                        fileName.ToStdString() + " " + wildcard.GetFormatted().ToStdString());
        return Shown(loops, savePath);
    }

    std::vector<std::string> boxes;
    std::vector<long> styles;
    std::vector<int> answers;
    wxString folder;
    wxString savePath;
    std::function<void()> meanwhile;

private:
    template <class T> std::optional<T> Shown(const Quarn::CDialogsOf& loops, T answer) {
        if (!loops.Run([&] {
                if (meanwhile)
                    std::exchange(meanwhile, {})();
            }))
            return std::nullopt;
        return answer;
    }
};

// The application: writes down what it hears, and registers a listener for every
// partition as soon as it may.
class CRecordingApp : public ICallback {
public:
    explicit CRecordingApp(std::unique_ptr<CManager>& manager) : m_manager(manager) {}

    void OnPartitionRegistration() override {
        Log("registration");
        if (registers)
            for (uint32_t i = 0; i < m_manager->GetFileManager()->GetPartitionCnt(); ++i)
                m_manager->RegisterCallback(i, &listener);
    }
    void OnUSBOpened(EResult result) override { Log("opened " + std::to_string(result)); }
    void OnUSBClosed() override { Log("closed"); }
    void OnProtocolNotSupported(const wxString& text) override { Log("protocols: " + text.ToStdString()); }
    void OnReady(EResult result) override {
        Log("ready " + std::to_string(result));
        if (onReady)
            onReady(result);
    }
    void OnBusy() override {
        Log("busy");
        if (onBusy)
            onBusy();
    }
    void OnShutdown() override { Log("shutdown"); }
    void SetStatusLabel(const wxString& text, int kind) override {
        Log("label" + std::to_string(kind) + " " + text.ToStdString());
    }
    void OnProtocolEvent(wxEvent& event) override {
        if (onProtocolEvent)
            onProtocolEvent(event);
    }
    void OnErrorDialog(const wxString& text, const wxString& title) override {
        Log("dialog " + title.ToStdString() + ": " + text.ToStdString());
        if (inDialog)
            std::exchange(inDialog, {})();
    }
    void OnPartitionCheck(unsigned, ECheckResult, const wxString&) override {}

    bool Heard(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::vector<std::string> calls;
    FileManagerTest::CRecordingListener listener;
    // Whether the application registers a listener for every partition.
    bool registers = true;
    // Where the application passes the ready notices on, as the main frame does to its pages.
    std::function<void(EResult)> onReady;
    std::function<void()> onBusy;
    // Done inside the next error dialog, as if events had come while it was open.
    std::function<void()> inDialog;
    // Where the application passes the instrument's events on, as the main frame does to its view.
    std::function<void(wxEvent&)> onProtocolEvent;

private:
    void Log(const std::string& call) { calls.push_back(call); }
    std::unique_ptr<CManager>& m_manager;
};

class ManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestFamilies(); }

    static SModel Model(uint16_t productId = kSupportedId) {
        SModel model = CSimBus::SupportedModel();
        model.productId = productId;
        model.osVersion = 307;
        model.build = 12;
        return model;
    }
    void Start(const SModel& model, CFeatureSpec features = 0,
               uint32_t protocols = kSpecFileTransfer | kSpecDisplay | kSpecMIDIX) {
        m_sim = std::make_unique<CSimBus>(model);
        m_sim->Instrument().Plug();
        StartManager(m_sim->MakeBackend(), features, protocols);
    }
    // The manager on the bus given (without one, on the bus the device layer chooses itself).
    void StartManager(std::unique_ptr<Quarn::USB::IBackend> backend, CFeatureSpec features = 0,
                      uint32_t protocols = kSpecFileTransfer | kSpecDisplay | kSpecMIDIX) {
        const Quarn::USB::CDeviceSpec spec(
            {kSupportedId, kOsRefusedId, kVersionQueryRefusedId, kUnknownId, kNoLayoutId, kOwnFamilyId},
            Dufa::USB::kInterfaceMain);
        auto makeFileManager = [this](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& config,
                                      Quarn::FileManager::IFileCache* cache) {
            m_madeWith = config;
            return std::unique_ptr<Quarn::FileManager::CFileManager>(
                std::make_unique<FileManagerTest::CFileManagerPeer>(port, config, cache));
        };
        m_manager = std::make_unique<CManager>(spec, protocols, features, m_app, m_progress, m_config,
                                               makeFileManager, std::move(backend));
        m_manager->SetDialogs(&m_dialogs);
    }
    // Connects a supported instrument and waits for the end of its start-up.
    void Connect(CFeatureSpec features = 0) {
        Start(Model(), features);
        ASSERT_TRUE(WaitFor("ready 0"));
        m_app.calls.clear();
    }
    bool WaitFor(const std::string& call) {
        return TestSupport::RunEventLoopUntil([&] { return m_app.Heard(call); });
    }
    // Waits for the call to be heard once more than now.
    bool WaitForNext(const std::string& call) {
        const auto count = [&] { return std::count(m_app.calls.begin(), m_app.calls.end(), call); };
        const auto before = count();
        return TestSupport::RunEventLoopUntil([&] { return count() > before; });
    }
    // The protocols of the requests the instrument received, each run of one protocol once,
    // without the control protocol.
    std::vector<unsigned int> ProtocolRuns() const {
        std::vector<unsigned int> runs;
        for (const auto& received : m_sim->Instrument().Received())
            if (received.protocolId != Dufa::Port::kProtocolCtrl &&
                (runs.empty() || runs.back() != received.protocolId))
                runs.push_back(received.protocolId);
        return runs;
    }

    // The configuration the manager is made with, and the one the last file manager got.
    Quarn::FileManager::SConfig m_config;
    Quarn::FileManager::SConfig m_madeWith;
    std::unique_ptr<CManager> m_manager;
    CScriptedDialogs m_dialogs;
    CRecordingApp m_app{m_manager};
    CRecordingProgress m_progress;
    std::unique_ptr<CSimBus> m_sim;
};

} // namespace ProtocolManagerTest
