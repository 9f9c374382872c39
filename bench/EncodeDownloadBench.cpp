// The largest project (128 zones of 16 takes cut from 64 audio files of 5 s; the argument is the number
// of enabled takes per zone, 1 or all 16) encoded by the encode engine and downloaded by its downloader
// through the protocol manager to the simulated instrument on the virtual bus, as the editor does it with the
// progress panel on screen. Counters: the encode time (the generation up to the file on disk), the whole time
// up to the ready notice of the transfer, the peak resident memory of the process during the step, and the
// longest time the main loop went without handling events (a timer ticks every 2 ms; the goal is under 100
// ms, so that progress and Cancel stay live). Needs a display.
#include "Src/Framework/Progress.h"
#include "Src/Framework/ProgressPnl.h"
#include "Src/Tab/Encode/EncodeEngine.h"
#include "app/encode/CodecSelect.h"
#include "app/encode/EncodeName.h"
#include "app/project/Project.h"
#include "app/project/Settings.h"
#include "bench/LargeProjectMedia.h"
#include "bench/LoopWatch.h"
#include "lib/filemanager/FileManager.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/Manager.h"
#include "resources/catalogue/Layouts.h"
#include "tests/app/project/LargeProject.h"
#include "tests/lib/filemanager/RecordingListener.h"
#include "tests/lib/protocolmanager/SimBus.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint16_t kModelId = 33;

// A sample library of the fourth generation and a program partition.
class CBenchModel : public Quarn::Product::CProductBase {
public:
    CBenchModel() : CProductBase("Korvo 3", Quarn::Product::SCaps{}) {
        using namespace Quarn::Product;
        partitions["Samp Lib"] = std::make_unique<SPartitionSampLibV4>();
        partitions["Program"] = std::make_unique<SPartition>(kPartitionProgram, "Program", "program");
    }
};

// Listens to every partition, so that the manager reads their states and files, and hands the
// manager's ready notices to the engine.
class CApplication : public Quarn::ProtocolManager::ICallback {
public:
    void OnPartitionRegistration() override {
        for (uint32_t i = 0; i < manager->GetPartitionCnt(); ++i)
            manager->RegisterCallback(i, &listener);
    }
    void OnUSBOpened(Quarn::ProtocolManager::EResult) override {}
    void OnUSBClosed() override {}
    void OnProtocolNotSupported(const wxString&) override {}
    void OnReady(Quarn::ProtocolManager::EResult result) override {
        ++readies;
        if (engine)
            engine->OnReady(result);
    }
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

using BenchSupport::CLoopWatch;

bool RunUntil(const std::function<bool()>& done) {
    const auto limit = Clock::now() + std::chrono::minutes(10);
    while (!done() && Clock::now() < limit) {
        wxTheApp->ProcessPendingEvents();
        wxEventLoopBase::GetActive()->Dispatch();
    }
    return done();
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
    return 0.0;
}

std::filesystem::path WriteMedia() {
    std::string pattern = (std::filesystem::temp_directory_path() / "encodedownloadbench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    const std::filesystem::path folder = pattern;
    BenchSupport::WriteLargeProjectMedia(folder);
    return folder;
}

void BM_EncodeAndDownloadLargeProject(benchmark::State& state) {
    const std::filesystem::path folder = WriteMedia();
    Project::CProject project("large");
    TestSupport::BuildLargeProject(project, folder.string());
    for (auto zone = project.Zone_Begin(); zone != project.Zone_End(); ++zone) {
        zone->Set(Project::EParamZone::m_isEnabled, Project::SValue(true));
        int64_t take = 0;
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke, ++take)
            project.Stroke_GetX((*stroke)->GetId())
                ->SetDirect(Project::EParamStroke::m_isEnabled, Project::SValue(take < state.range(0)));
    }

    Progress::CProgress::S_Init();
    Progress::CProgress& progress = *Progress::CProgress::S_Get();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "encode and download", wxDefaultPosition, wxSize(900, 80));
    progress.ConnectPnl(new CProgressPnl(frame, wxID_ANY));
    frame->Show();

    TestSupport::Sim::SModel model = ProtocolManagerTest::CSimBus::SupportedModel();
    model.productId = kModelId;
    model.osVersion = 307;
    model.build = 12;
    model.partitions[0].freeBlocks = 100000;
    ProtocolManagerTest::CSimBus sim(model);
    sim.Instrument().Plug();
    CApplication application;
    const Quarn::USB::CDeviceSpec spec({kModelId}, Dufa::USB::kInterfaceMain);
    auto makeFileManager = [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& config,
                              Quarn::FileManager::IFileCache* cache) {
        return std::make_unique<Quarn::FileManager::CFileManager>(port, config, cache);
    };
    Quarn::ProtocolManager::CManager manager(
        spec, Quarn::ProtocolManager::kSpecFileTransfer | Quarn::ProtocolManager::kSpecDisplay, 0,
        application, progress, Quarn::FileManager::SConfig(), makeFileManager, sim.MakeBackend());
    application.manager = &manager;
    if (!RunUntil([&] { return application.readies > 0 && manager.IsConnected(); })) {
        state.SkipWithError("the simulated instrument did not connect");
        return;
    }

    CEncodeEngine engine(progress, frame);
    engine.SetProject(&project);
    engine.OnPartitionRegistration(&manager);
    application.engine = &engine;
    const Quarn::Codec::SCodec& codec = CCodecSelect::S_Get()->GetCodec(Project::EOutputCodec(4));
    const Codec::CEncodeName name(codec, folder.string(), "Large_Kit 4.2");
    CLoopWatch watch;
    for (auto _ : state) {
        const double before = StatusMiB("VmRSS");
        ResetPeak();
        watch.Reset();
        const auto start = Clock::now();
        const int readies = application.readies;
        if (!engine.EncodeAndDownloadAsync(codec, name, true, nullptr)) {
            state.SkipWithError("the generation did not start");
            break;
        }
        RunUntil([&] { return engine.GetPhase() != CEncodeEngine::kGenerating; });
        const auto encoded = Clock::now();
        RunUntil(
            [&] { return engine.GetPhase() == CEncodeEngine::kIdle && application.readies > readies + 1; });
        const auto ended = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ended - start).count());
        state.counters["encode_ms"] = std::chrono::duration<double, std::milli>(encoded - start).count();
        state.counters["longest_loop_gap_ms"] = watch.LongestMs();
        state.counters["rss_before_MiB"] = before;
        state.counters["peak_MiB"] = StatusMiB("VmHWM");
        state.counters["file_MiB"] =
            static_cast<double>(std::filesystem::file_size(name.GetInstrumentName().ToStdString())) /
            1048576.0;
        if (progress.GetAppState() != kAppStateDownloadComplete)
            state.SkipWithError("the transfer did not complete");
    }
    application.engine = nullptr;
    frame->Destroy();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(BM_EncodeAndDownloadLargeProject)
    ->Arg(1)
    ->Arg(16)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    wxXmlResource::Get()->InitAllHandlers();
    resVZGlobalProgressInitXML();
    CSettings::Create("Vesk Sample Editor", 436, 1616);
    Quarn::Product::g_product.RegisterFamily(
        kModelId, {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                       model = std::make_unique<CBenchModel>();
                       return Quarn::Product::kResultOk;
                   },
                   nullptr});
    benchmark::Initialize(&argc, argv);
    {
        // Timers, USB reports and the codec's workers reach the engine through this loop.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    CSettings::Destroy();
    wxEntryCleanup();
    return 0;
}
