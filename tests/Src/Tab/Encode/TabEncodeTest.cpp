// The encode page: made by its class name from its layout as the notebook makes it, with the
// batch-encode controls shown and the record and category boxes hidden; a generation and
// transfer through the page's own connection callbacks.
#include "Src/Tab/Encode/TabEncode.h"
#include "tests/Src/Tab/Encode/EngineFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace {

using namespace EngineTest;

// The page stands in the fixture's frame above the progress panel. Its engine is the one
// GetEngine() returns, so a test has to hand the project to that one and not rely on the fixture's
// own engine member.
class TabEncodeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        frame->SetSize(640, 820);
        // An unregistered class name yields null, and so does an object of another class after the
        // cast, so the one assertion covers both.
        page = wxDynamicCast(wxCreateDynamicObject("CTabEncode"), CTabEncode);
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->CreateFromXML(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
        // With proportion 1 the page takes the height that is left, while the progress panel below
        // it keeps its own.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        sizer->Add(panel, 0, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
    }
    // Null when no window has the id, which is why the loops below test the pointer before they
    // ask for its state.
    wxWindow* Control(const char* name) const { return page->FindWindow(XRCID(name)); }

    CTabEncode* page = nullptr;
};

TEST_F(TabEncodeTest, ThePageStandsOnItsLayoutWithTheBatchControlsAndHiddenBoxes) {
    EXPECT_TRUE(page->IsKindOf(wxCLASSINFO(CTabBase)));
    EXPECT_TRUE(page->IsKindOf(wxCLASSINFO(CPnlCustomBase)));
    EXPECT_EQ(page->Tab_GetId(), Project::ETabId::kEncode);
    EXPECT_EQ(page->Tab_GetName(), "Encode");
    auto* log = wxDynamicCast(Control("ID_ENCODE_LOG"), wxTextCtrl);
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->IsMultiLine());
    for (const char* shown : {"ID_PANEL_INPUT", "ID_PANEL_OUTPUT", "ID_LISTCTRL", "ID_BUTTON_BATCH_START",
                              "ID_GAUGE_BATCH_ENCODE", "ID_TEXT_BATCH_STATUS"})
        EXPECT_TRUE(Control(shown) && Control(shown)->IsShown()) << shown;
    // A hidden box must still exist in the layout: a missing one fails here just as a visible one
    // does.
    for (const char* hidden : {"ID_PANEL_RECORD", "ID_PANEL_CATEGORY"})
        EXPECT_TRUE(Control(hidden) && !Control(hidden)->IsShown()) << hidden;
    EXPECT_TRUE(wxDynamicCast(Control("ID_LISTCTRL"), CEntryList));
    EXPECT_FALSE(Control("ID_CHOICE_OUTPUT_CODEC")->IsEnabled());
    EXPECT_EQ(wxDynamicCast(Control("ID_CHOICE_OUTPUT_CODEC"), wxChoice)->GetStringSelection(), "V3.x");

    // IsShown() above reads each window's own flag and needs no visible frame, but the screenshot
    // does.
    frame->Show();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return frame->IsShownOnScreen(); }));
    Settle();
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "encode_page").empty());
}

TEST_F(TabEncodeTest, ThePageGeneratesAndTransfersThroughItsConnectionCallbacks) {
    BuildProject();
    Connect(Instrument());
    // Connect() has already waited for the start-up to end, so the page is told of the connection
    // by a direct call.
    page->OnPartitionRegistration(m_manager.get(), nullptr);
    m_app.onReady = [this](Quarn::ProtocolManager::EResult result) { page->OnReady(result); };

    const std::unique_ptr<Codec::CEncodeName> name = Name();
    page->GetEngine().SetProject(project.get());
    ASSERT_TRUE(page->EncodeAndDownloadAsync(Codec(), *name, true, &receiver));
    // The call above only starts the work; both the engine's phase and the protocol manager must
    // be idle before results are read.
    ASSERT_TRUE(TestSupport::RunEventsUntil(
        [&] { return page->GetEngine().GetPhase() == CEncodeEngine::kIdle && m_manager->IsIdle(); }));
    EXPECT_EQ(StatusText(), "Download completed successfully.");
    // BuildProject() made zones on the keys 60 and 72, and both travel in one sample file, so one
    // name is listed.
    EXPECT_EQ(InstrumentSamples().size(), 1u);

    // Closing the connection has to pass through the page down to the downloader of its engine.
    page->OnUSBClosed();
    EXPECT_FALSE(page->GetEngine().GetDownloader().IsConnected());
}

} // namespace
