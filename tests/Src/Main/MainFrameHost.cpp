#include "tests/Src/Main/MainFrameHost.h"

#include "Src/Framework/Progress.h"
#include "Src/Framework/ProgressPnl.h"
#include "Src/Panel/RecentProjectHandler.h"
#include "Src/View/View.h"
#include "app/audio/StrokeCache.h"
#include "app/audio/ThumbCache.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/Settings.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "tests/support/AppHost.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SimPeerProcess.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace MainFrameTest {

namespace {

using Host = TestSupport::CAppHost<CFrameUnderTest>;

SAtViewDestroyed s_atViewDestroyed;
wxString s_statusAtStart;

std::filesystem::path HoldFile() {
    return Host::S_Get().Scratch() / "hold";
}

class CMainFrameEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The instrument holds the block that comes while a test holds its transfers until they
        // are let go.
        std::vector<std::string> options = PeerOptions();
        options.insert(options.end(), {"--hold-file", HoldFile().string()});
        m_peer = std::make_unique<TestSupport::CSimPeerProcess>(VESK_SIM_PEER,
                                                                Host::S_Get().Scratch() / "bus", options);
        ASSERT_TRUE(m_peer->IsListening());
        // Answers the word that there is no sound device, and any other box.
        m_boxes = std::make_unique<TestSupport::CScriptedDialogs>();
        // Nothing listens there: the catalogue refresh fails at once and the cached copy is used.
        Quarn::SoundLibrary::SetCatalogueHost("127.0.0.1:9");
        ASSERT_TRUE(Host::S_Get().Start());
        s_statusAtStart = Progress::CProgress::S_Get()->GetPnl()->GetStatusText()->GetLabel();
    }

    void TearDown() override {
        Host::S_Get().Stop();
        EXPECT_FALSE(s_atViewDestroyed.protocolManager);
        EXPECT_FALSE(s_atViewDestroyed.projectManager);
        EXPECT_FALSE(s_atViewDestroyed.undo);
        EXPECT_FALSE(s_atViewDestroyed.zoneStatus);
        EXPECT_FALSE(s_atViewDestroyed.clipboard);
        EXPECT_FALSE(s_atViewDestroyed.recentProjects);
        EXPECT_TRUE(s_atViewDestroyed.settings);
        EXPECT_TRUE(s_atViewDestroyed.strokeCache);
        EXPECT_TRUE(s_atViewDestroyed.thumbCache);
        EXPECT_EQ(CSettings::Get(), nullptr);
        EXPECT_EQ(VAudio::CStrokeCache::S_Get(), nullptr);
        EXPECT_EQ(VAudio::CThumbCache::S_Get(), nullptr);
        // The frame leaves the sound library to the end of the program.
        Quarn::SoundLibrary::CSoundLibrary::S_Destroy();
        m_boxes.reset();
        m_peer.reset();
    }

private:
    std::unique_ptr<TestSupport::CScriptedDialogs> m_boxes;
    std::unique_ptr<TestSupport::CSimPeerProcess> m_peer;
};

[[maybe_unused]] const bool s_app = TestSupport::SetGuiApp([] { return new CApp; });
[[maybe_unused]] testing::Environment* const s_environment =
    testing::AddGlobalTestEnvironment(new CMainFrameEnvironment);

} // namespace

CFrameUnderTest::CFrameUnderTest() : CMainFrame(nullptr) {
    // Bound to the view, so it runs inside the frame's destructor when the view goes.
    // By then only the main frame's part of this object is left.
    const CMainFrame* frame = this;
    wxWindow* view = GetMainViewWindow();
    view->Bind(wxEVT_DESTROY, [frame, view](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == view) {
            s_atViewDestroyed = {.protocolManager = frame->GetProtocolManager() != nullptr,
                                 .projectManager = frame->GetProjectManager() != nullptr,
                                 .undo = CUndoHandler::S_Get() != nullptr,
                                 .zoneStatus = CZoneStatus::S_Get() != nullptr,
                                 .clipboard = CClipboardHandler::S_Get() != nullptr,
                                 .recentProjects = CRecentProjectHandler::S_Get() != nullptr,
                                 .settings = CSettings::Get() != nullptr,
                                 .strokeCache = VAudio::CStrokeCache::S_Get() != nullptr,
                                 .thumbCache = VAudio::CThumbCache::S_Get() != nullptr};
        }
        event.Skip();
    });
}

CFrameUnderTest& Frame() {
    return Host::S_Get().Frame();
}

const wxString& StatusAtStart() {
    return s_statusAtStart;
}

void HoldTransfers() {
    std::ofstream(HoldFile()) << "held\n";
}

void ReleaseTransfers() {
    std::filesystem::remove(HoldFile());
}

} // namespace MainFrameTest
