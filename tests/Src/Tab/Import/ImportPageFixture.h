#pragma once

// The import page made by its class name from its layout in a test window, as the
// notebook makes it, over the current project of a project manager; the global
// progress with its panel below the page; the keyboard engine, the zone status, the
// thumbnail cache and the undo handler that the program runs beside it; a stand-in
// for the main view that hands every change set to them and to the page; generated
// WAV and AIFF files in a scratch folder.

#include "Src/Framework/Progress.h"
#include "Src/Panel/Graph/PnlWaveGraph.h"
#include "Src/Tab/Import/TabImport.h"
#include "app/audio/MediaCache.h"
#include "app/audio/ThumbCache.h"
#include "app/controls/CustomXmlHandler.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "app/controls/skin/Skin.h"
#include "app/kbd/Engine.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/UndoHandler.h"
#include "resources/catalogue/Layouts.h"
#include "tests/Src/Tab/LayoutLoading.h"
#include "tests/app/import/ImportFixture.h"
#include "tests/app/kbd/KbdFixture.h"
#include "tests/app/projectmanager/ManagerFixture.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace ImportPageTest {

// The main view as the page and its neighbours see it.
class CMainView : public Project::IView {
public:
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override {
        if (CUndoHandler* undo = CUndoHandler::S_Get())
            undo->AddUndoPoint(project, sync);
        Kbd::CEngine::S_Get()->OnSynchronize(project, sync);
        CZoneStatus::S_Get()->OnSynchronize(project, sync);
        if (VAudio::CThumbCache* thumbs = VAudio::CThumbCache::S_Get())
            thumbs->SyncFiles(sync);
        if (page)
            page->OnSynchronize(project, sync);
    }
    void OnProjectOpen(const Project::CProject& project) override {
        if (page)
            page->OnProjectOpen(project);
    }
    void OnProjectClose(const Project::CProject& project) override {
        if (page)
            page->OnProjectClose(project);
    }
    CTabImport* page = nullptr;
};

// The application states the global progress announced, with their messages.
class CStates : public wxEvtHandler {
public:
    CStates() {
        Bind(wxEVT_APPSTATE, [this](CEventAppState& event) {
            if (event.IsMsg())
                messages.push_back(event.GetMsg());
            if (event.IsAppState())
                seen.emplace_back(event.GetAppState(), event.IsMsg() ? event.GetMsg() : wxString("-"));
            if (event.IsProgress() && onProgress)
                onProgress(event.GetProgress());
        });
    }
    // Whether the status line was given the text at some point.
    bool Said(const wxString& text) const {
        return std::find(messages.begin(), messages.end(), text) != messages.end();
    }
    std::vector<std::pair<EAppState, wxString>> seen;
    std::vector<wxString> messages;
    std::function<void(int)> onProgress;
};

class ImportPageTest : public TestSupport::ManagerTest {
protected:
    static constexpr uint32_t kRate48 = 48000;

    void SetUp() override {
        ManagerTest::SetUp();
        static const bool s_images = [] {
            wxInitAllImageHandlers();
            return true;
        }();
        (void)s_images;
        TestSupport::LoadLayouts();
        static CSkin* s_skin = new CSkin;
        (void)s_skin;
        Progress::CProgress::S_Init();
        CUndoHandler::S_Create();
        Kbd::CEngine::S_Init(receiver);
        CZoneStatus::S_Create();
        thumbs = std::make_unique<VAudio::CThumbCache>();
        manager.reset();
        manager = std::make_unique<CProjectManager>(&mainView, host);

        frame = new wxFrame(nullptr, wxID_ANY, "import", wxPoint(0, 0), wxSize(1180, 760));
        page = wxDynamicCast(wxCreateDynamicObject("CTabImport"), CTabImport);
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->CreateFromXML(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
        page->SetRegistry(&host.registry);
        progressPanel = new CProgressPnl(frame, wxID_ANY);
        Progress::CProgress::S_Get()->ConnectPnl(progressPanel);
        Progress::CProgress::S_Get()->AddEvtHandler(true, &states);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        sizer->Add(progressPanel, 0, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        frame->Show();
        mainView.page = page;
        page->OnProjectOpen(Project());
        TestSupport::RunEventsUntil([this] { return frame->IsShownOnScreen(); });
        Settle();
    }

    void TearDown() override {
        mainView.page = nullptr;
        Progress::CProgress::S_Get()->AddEvtHandler(false, nullptr);
        frame->Hide();
        frame->Destroy();
        wxTheApp->ProcessIdle();
        manager.reset();
        thumbs.reset();
        VAudio::Media_ClearCache();
        CZoneStatus::S_Destroy();
        Kbd::CEngine::S_Destroy();
        CUndoHandler::S_Destroy();
        ManagerTest::TearDown();
    }

    // Lets the event loop deliver what is queued, and what that queues, for a moment.
    void Settle(int milliseconds = 100) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        TestSupport::RunEventsUntil([until] { return std::chrono::steady_clock::now() >= until; });
    }

    // A mono 16-bit file of the seconds with a tone over each [from, to) range of frames.
    std::string WriteWav(const std::string& name, uint32_t rate, int frames,
                         const std::vector<std::pair<int, int>>& tones) {
        const std::string path = (dir.Path() / name).string();
        TestSupport::WriteFileBytes(
            path,
            AudioFixtures::Wave(1, 1, rate, 16, ImportFixture::Pcm16(ImportFixture::Tones(frames, tones))));
        return path;
    }
    std::string WriteAiff(const std::string& name, int frames) {
        std::string samples;
        for (double v : ImportFixture::Tones(frames, {{0, frames}}))
            AudioFixtures::PutBE(samples, static_cast<uint16_t>(static_cast<int16_t>(v * 32767.0)), 2);
        const std::string path = (dir.Path() / name).string();
        TestSupport::WriteFileBytes(
            path, AudioFixtures::Aiff(1, static_cast<uint32_t>(frames), 16, 44100, samples));
        return path;
    }

    int32_t AddMediaFile(const std::string& path, int rate) {
        return Project().Media_Add(Project::CMediaFile(path, rate));
    }
    // A stroke of the media file over [begin, end) at the key, focused.
    int32_t AddStrokeAt(int32_t media, int key, int begin, int end) {
        const int32_t id =
            Project().Stroke_AddFromAudioFile(media, 0.5f, key, Project::EStrokeType::kType0, begin, end, -1,
                                              -1, true, -1, -1, true, Project::CProject::kUp, true);
        Settle(20);
        return id;
    }

    wxString StatusText() const { return progressPanel->GetStatusText()->GetLabel(); }
    template <class T> T* Control(const char* name) const {
        return wxDynamicCast(page->FindWindow(XRCID(name)), T);
    }
    CPnlWaveGraph& Graph() const { return *Control<CPnlWaveGraph>("ID_PANEL_IMPORT_WAVEGRAPH"); }

    // The stroke regions the graph shows, by stroke id.
    std::vector<int> StrokeMarkers() const;

    // A command of the page's menus, as the popup sends it.
    void Menu(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        page->GetEventHandler()->ProcessEvent(event);
        Settle(20);
    }
    // The selection a drag on the graph ends in, as the plot reports it.
    void GraphSelection(int first, int end);
    // A left click on the graph at the frame, as the plot reports it.
    void GraphClick(int frame);

    CMainView mainView;
    TestSupport::CRecordingReceiver receiver;
    std::unique_ptr<VAudio::CThumbCache> thumbs;
    CStates states;
    wxFrame* frame = nullptr;
    CTabImport* page = nullptr;
    CProgressPnl* progressPanel = nullptr;
};

} // namespace ImportPageTest
