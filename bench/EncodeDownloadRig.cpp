/*
 * Runs the encode engine against a simulated instrument on a single event loop. RunRigBenchmarks
 * prepares the toolkit, settings and product family and makes the loop active; the rig's
 * constructor then connects the manager and attaches the engine. Waiting is done by RunUntil,
 * which dispatches events until a condition holds. CApplication receives the manager's notices,
 * counts the ready ones and passes them to the engine, and GenerateAndTransfer uses that count to
 * tell when a transfer is over.
 */
#include "bench/EncodeDownloadRig.h"

#include "Src/Framework/ProgressPnl.h"
#include "app/encode/CodecSelect.h"
#include "app/encode/EncodeName.h"
#include "app/project/Settings.h"
#include "lib/filemanager/FileManager.h"
#include "lib/product/PartitionKinds.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/Manager.h"
#include "resources/catalogue/Layouts.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <filesystem>

namespace BenchSupport {

namespace {

using Clock = std::chrono::steady_clock;
// The simulated instrument, the device spec and the registered product family all use this id and
// have to agree on it.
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

} // namespace

// Needs an active event loop. Pending events are handled first because Dispatch may block until
// the toolkit has something new; the deadline is therefore checked only between events.
bool RunUntil(const std::function<bool()>& done) {
    const auto limit = Clock::now() + std::chrono::minutes(10);
    while (!done() && Clock::now() < limit) {
        wxTheApp->ProcessPendingEvents();
        wxEventLoopBase::GetActive()->Dispatch();
    }
    return done();
}

void CApplication::OnPartitionRegistration() {
    for (uint32_t i = 0; i < manager->GetPartitionCnt(); ++i)
        manager->RegisterCallback(i, &listener);
}

// The engine is null while the constructor connects, so those first notices are only counted.
void CApplication::OnReady(Quarn::ProtocolManager::EResult result) {
    ++readies;
    if (engine)
        engine->OnReady(result);
}

CEncodeDownloadRig::CEncodeDownloadRig(Project::CProject& project) {
    Progress::CProgress::S_Init();
    Progress::CProgress& progress = *Progress::CProgress::S_Get();
    m_frame = new wxFrame(nullptr, wxID_ANY, "encode and download", wxDefaultPosition, wxSize(900, 80));
    progress.ConnectPnl(new CProgressPnl(m_frame, wxID_ANY));
    m_frame->Show();

    TestSupport::Sim::SModel model = ProtocolManagerTest::CSimBus::SupportedModel();
    model.productId = kModelId;
    model.osVersion = 307;
    model.build = 12;
    model.partitions[0].freeBlocks = 100000;
    m_sim = std::make_unique<ProtocolManagerTest::CSimBus>(model);
    m_sim->Instrument().Plug();
    const Quarn::USB::CDeviceSpec spec({kModelId}, Dufa::USB::kInterfaceMain);
    auto makeFileManager = [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& config,
                              Quarn::FileManager::IFileCache* cache) {
        return std::make_unique<Quarn::FileManager::CFileManager>(port, config, cache);
    };
    m_manager = std::make_unique<Quarn::ProtocolManager::CManager>(
        spec, Quarn::ProtocolManager::kSpecFileTransfer | Quarn::ProtocolManager::kSpecDisplay, 0,
        m_application, progress, Quarn::FileManager::SConfig(), makeFileManager, m_sim->MakeBackend());
    // Has to be set before the loop runs, as OnPartitionRegistration uses the pointer unchecked.
    m_application.manager = m_manager.get();
    // On a timeout construction still goes on, so callers check IsConnected before they generate.
    m_connected = RunUntil([&] { return m_application.readies > 0 && m_manager->IsConnected(); });

    m_engine = std::make_unique<CEncodeEngine>(progress, m_frame);
    m_engine->SetProject(&project);
    // The manager's own registration notice came before the engine existed, so the engine is told
    // by hand.
    m_engine->OnPartitionRegistration(m_manager.get());
    m_application.engine = m_engine.get();
}

// The engine is detached first so that no notice reaches it while it is torn down. It goes before
// the manager it was given, and the frame, parent of the progress panel, goes last.
CEncodeDownloadRig::~CEncodeDownloadRig() {
    m_application.engine = nullptr;
    m_engine.reset();
    m_manager.reset();
    m_frame->Destroy();
}

const Quarn::Codec::SCodec& CEncodeDownloadRig::Codec() {
    return CCodecSelect::S_Get()->GetCodec(Project::EOutputCodec(4));
}

bool CEncodeDownloadRig::GenerateAndTransfer(const Codec::CEncodeName& name,
                                             const std::function<void()>& encoded) {
    // Taken before the start so that notices during the generation count. From 1, the second wait
    // ends only at 3 with the engine idle; a single new notice is not enough.
    const int readies = m_application.readies;
    if (!m_engine->EncodeAndDownloadAsync(Codec(), name, true, nullptr))
        return false;
    RunUntil([&] { return m_engine->GetPhase() != CEncodeEngine::kGenerating; });
    encoded();
    RunUntil(
        [&] { return m_engine->GetPhase() == CEncodeEngine::kIdle && m_application.readies > readies + 1; });
    // True means only that the work started, even if a wait ran out of time; Transferred tells how
    // it ended.
    return true;
}

bool CEncodeDownloadRig::Transferred() const {
    return Progress::CProgress::S_Get()->GetAppState() == kAppStateDownloadComplete;
}

double CEncodeDownloadRig::FileMiB(const Codec::CEncodeName& name) {
    // Throws if the sample file does not exist.
    return static_cast<double>(std::filesystem::file_size(name.GetInstrumentName().ToStdString())) /
           1048576.0;
}

int RunRigBenchmarks(int argc, char** argv) {
    // The toolkit is started by hand, so the application object has to be in place before
    // wxEntryStart, and OnInit is called explicitly.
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
        // The loop is never run as such: activating it lets RunUntil find it and dispatch from
        // inside a benchmark. The enclosing block ends it before the toolkit is cleaned up.
        wxEventLoopActivator active(&loop);
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    CSettings::Destroy();
    wxEntryCleanup();
    return 0;
}

} // namespace BenchSupport
