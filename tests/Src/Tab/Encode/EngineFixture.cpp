#include "tests/Src/Tab/Encode/EngineFixture.h"

#include "Src/Framework/ProgressPnl.h"
#include "Src/Tab/Encode/DlgDelete.h"
#include "app/project/Settings.h"
#include "lib/filemanager/gui/FileListSimple.h"
#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/product/PartitionKinds.h"
#include "resources/catalogue/Layouts.h"
#include "tests/app/audio/RenderFixture.h"
#include "tests/app/audio/gui/UserInput.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>

namespace EngineTest {

namespace {

// A sample library of the fourth generation and a program partition, in a model that takes the
// editor's sample instruments.
class CEncodeModel : public Quarn::Product::CProductBase {
public:
    CEncodeModel() : CProductBase("Korvo 3", Quarn::Product::SCaps{}) {
        using namespace Quarn::Product;
        partitions["Samp Lib"] = std::make_unique<SPartitionSampLibV4>();
        auto programs = std::make_unique<SPartition>(kPartitionProgram, "Program", "program");
        programs->fileSpecs.Add(
            CFileSpec(Quarn::FileSystem::CFileExtension("vprg"), FileManagerTest::kProgramType));
        partitions["Program"] = std::move(programs);
    }
    bool IsSampleEditor3Supported() const override { return true; }
};

std::string StateText(const CEventAppState& event) {
    return std::to_string(event.IsAppState() ? event.GetAppState() : -1) + " " +
           (event.IsMsg() ? Text(event.GetMsg()) : std::string("-")) + " " +
           (event.IsProgress() ? std::to_string(event.GetProgress()) : std::string("-"));
}

template <class T> T* Find(wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

std::unique_ptr<UserInput::CScript> s_script;

} // namespace

std::function<bool()> Pause(int ms) {
    return [ms, until = std::make_shared<wxLongLong>(0)] {
        if (*until == 0)
            *until = wxGetLocalTimeMillis() + ms;
        return wxGetLocalTimeMillis() >= *until;
    };
}

namespace {} // namespace

std::string Text(const wxString& text) {
    return text.utf8_string();
}

void CRecordingReceiver::OnEncodeCompleted(EResult result, const Quarn::FileManager::CLocalFilePtr& file) {
    const wxString path = file->GetFullPath();
    calls.push_back("completed " + std::to_string(result) + " " + (path.empty() ? "none" : Text(path)));
}

CStateLog::CStateLog() {
    Bind(wxEVT_APPSTATE, &CStateLog::OnAppState, this);
}

void CStateLog::OnAppState(CEventAppState& event) {
    seen.push_back(StateText(event));
    if (onState)
        onState(event);
}

void EngineFixture::SetUpTestSuite() {
    ManagerSampleModelTest::SetUpTestSuite();
    static const bool s_layouts = [] {
        wxInitAllImageHandlers();
        wxXmlResource::Get()->InitAllHandlers();
        resVZGlobalProgressInitXML();
        resVZEncodeViewInitXML();
        return true;
    }();
    (void)s_layouts;
    Quarn::Product::g_product.RegisterFamily(
        ProtocolManagerTest::kOwnFamilyId,
        {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
             model = std::make_unique<CEncodeModel>();
             return Quarn::Product::kResultOk;
         },
         nullptr});
}

void EngineFixture::SetUp() {
    ManagerSampleModelTest::SetUp();
    CSettings::Create("Vesk Sample Editor", 436, 1616);
    project = std::make_unique<Project::CProject>("p");
    Progress::CProgress::S_Init();
    Progress::CProgress& progress = *Progress::CProgress::S_Get();
    frame = new wxFrame(nullptr, wxID_ANY, "encode", wxPoint(0, 0), wxSize(400, 100));
    panel = new CProgressPnl(frame, wxID_ANY);
    progress.ConnectPnl(panel);
    progress.AddEvtHandler(true, &states);
    engine = std::make_unique<CEncodeEngine>(progress, frame);
    engine->SetProject(project.get());
}

void EngineFixture::TearDown() {
    s_script.reset();
    // Lets a job that is still coding end before its receiver goes.
    TestSupport::RunEventsUntil([&] { return engine->GetPhase() == CEncodeEngine::kIdle; });
    engine.reset();
    Progress::CProgress::S_Get()->AddEvtHandler(false, nullptr);
    frame->Destroy();
    m_manager.reset();
    Settle();
    project.reset();
    CSettings::Destroy();
}

SModel EngineFixture::Instrument(uint32_t freeBlocks) {
    SModel model = SampleModel();
    model.partitions[kSampLib].freeBlocks = freeBlocks;
    // Deleted blocks are free at once: no erase before a download.
    model.partitions[kSampLib].info.eraseSupported = false;
    return model;
}

void EngineFixture::Connect(const SModel& model) {
    m_app.calls.clear();
    Start(model);
    ASSERT_TRUE(
        TestSupport::RunEventsUntil([&] { return m_app.Heard("ready 0") || m_app.Heard("ready 1"); }));
    ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
    m_app.calls.clear();
    engine->OnPartitionRegistration(m_manager.get());
    // The application forwards the manager's ready notices to the engine.
    m_app.onReady = [this](Quarn::ProtocolManager::EResult result) { engine->OnReady(result); };
}

bool EngineFixture::WaitForNextCall(const std::string& call) {
    const auto count = [&] { return std::count(m_app.calls.begin(), m_app.calls.end(), call); };
    const auto before = count();
    return TestSupport::RunEventsUntil([&] { return count() > before; });
}

bool EngineFixture::WaitForIdle() {
    return TestSupport::RunEventsUntil(
        [&] { return engine->GetPhase() == CEncodeEngine::kIdle && (!m_manager || m_manager->IsIdle()); });
}

void EngineFixture::Settle() {
    TestSupport::RunEventPasses(20);
}

void EngineFixture::BuildProject(const std::vector<int>& roots, int frames) {
    for (const int root : roots) {
        const std::string path = dir / ("tone" + std::to_string(root) + ".wav");
        const double frequency = 440.0 * std::pow(2.0, (root - 69) / 12.0);
        TestSupport::WriteFileBytes(
            path, TestSupport::FloatWave(1, 44100, TestSupport::Sine(frames, frequency, 44100.0)));
        Project::CZone zone(root);
        zone.Set(Project::EParamZone::m_isEnabled, Project::SValue(true));
        project->Zone_Add(zone, Project::ENoteExtend::kShare);
        project->SortDocument();
        Project::CStroke stroke;
        stroke.Set(Project::EParamStroke::m_fileID,
                   Project::SValue(project->Media_Add(Project::CMediaFile(path))));
        const int32_t id = project->Stroke_AddX(root, stroke, Project::CProject::kExclusive);
        Project::CStroke* added = project->Stroke_GetX(id);
        added->SetDirect(Project::EParamStroke::m_end, Project::SValue(double(frames)));
        added->SetDirect(Project::EParamStroke::m_stop, Project::SValue(double(frames - 4100)));
        added->SetDirect(Project::EParamStroke::m_isEnabled, Project::SValue(true));
    }
}

std::unique_ptr<Codec::CEncodeName> EngineFixture::Name(const wxString& name, int row) {
    return std::make_unique<Codec::CEncodeName>(Codec(row), wxString(dir.Path().string()), name);
}

std::vector<uint8_t> EngineFixture::InstrumentBytes(const SFileSpec& spec) {
    const TestSupport::Sim::SFile* file = m_sim->Instrument().Model().File(spec);
    return file ? file->data : std::vector<uint8_t>();
}

std::vector<uint8_t> EngineFixture::Payload(const wxString& path) {
    Quarn::FileStream::CMetaData meta;
    Quarn::FileStream::DODIFileInputStream in(path, meta, Quarn::FileStream::EVerify_Open);
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<long long>(in.GetSize(), 0)));
    bytes.resize(in.Read(bytes.data(), bytes.size()));
    return bytes;
}

std::vector<std::string> EngineFixture::InstrumentSamples() {
    return m_sim->Instrument().Model().FileNames(kSampLib);
}

void EngineFixture::AnswerDeleteDialog(const std::vector<std::string>& names, bool pressDelete) {
    s_script = std::make_unique<UserInput::CScript>(std::vector<std::function<bool()>>{
        [names] {
            CDlgDelete* dialog = UserInput::ShownModal<CDlgDelete>();
            if (!dialog)
                return false;
            auto* list = Find<Quarn::FileManager::View::CFileListSimple>(*dialog);
            for (long row = 0; row < list->GetItemCount(); ++row)
                for (const std::string& name : names)
                    if (Text(list->GetItemText(row, Quarn::FileManager::View::CFileListSimple::kColName)) ==
                        name)
                        list->Select(row);
            return true;
        },
        // The texts follow the selection 100 ms later.
        Pause(250),
        [this, pressDelete] {
            CDlgDelete* dialog = UserInput::ShownModal<CDlgDelete>();
            dialogTexts.clear();
            dialogTexts.push_back(Text(dialog->GetTitle()));
            for (wxWindow* child : dialog->GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(child))
                    dialogTexts.push_back(Text(text->GetLabel()));
                else if (auto* button = dynamic_cast<wxButton*>(child))
                    dialogTexts.push_back("[" + Text(button->GetLabel()) +
                                          (button->IsEnabled() ? "]" : " off]"));
            wxCommandEvent press(wxEVT_BUTTON, pressDelete ? CDlgDelete::kDeleteId : CDlgDelete::kCancelId);
            wxPostEvent(dialog, press);
            return true;
        }});
}

wxString EngineFixture::StatusText() const {
    return panel->GetStatusText()->GetLabel();
}

} // namespace EngineTest
