// The simple page's connection hooks, called as the main frame calls them when the protocol
// manager that reads the simulated instrument calls it back.
#include "Src/Framework/Progress.h"
#include "Src/Tab/Simple/SimpleControls.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "app/controls/Button.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "app/controls/skin/Skin.h"
#include "app/kbd/Engine.h"
#include "app/kbd/ZoneStatus.h"
#include "lib/widget/StaticText.h"
#include "resources/catalogue/Layouts.h"
#include "tests/app/controls/ScriptedDesktop.h"
#include "tests/lib/protocolmanager/SampleModelFixture.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/memconf.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

#include <cstring>
#include <string>

namespace {

// The test model with or without support for the editor's sample instruments.
class CEditorModel : public FileManagerTest::CTestModel {
public:
    // The answer is looked up at each call, so a test can change it after the model has been made.
    bool IsSampleEditor3Supported() const override { return s_supported; }
    // Static because the factory below makes the model and the test holds no pointer to it. SetUp
    // puts it back to false, so no test inherits the setting of the one before.
    static inline bool s_supported = false;
};

// Runs the real page in a frame against a simulated instrument. The base class supplies the
// manager and the simulation; this class adds the page, what the page needs around it, and the
// link from the manager's ready notice to the page.
class SimplePageConnectionTest : public ProtocolManagerTest::ManagerSampleModelTest {
protected:
    // Hides the function of the base class, which therefore has to be called explicitly. What is
    // set up here is done once for all tests of the suite.
    static void SetUpTestSuite() {
        ManagerSampleModelTest::SetUpTestSuite();
        // Makes the product model of the simulated instrument's family a CEditorModel, so its
        // answer about the sample instruments follows the switch above.
        Quarn::Product::g_product.RegisterFamily(
            ProtocolManagerTest::kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<CEditorModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
        wxInitAllImageHandlers();
        wxXmlResource::Get()->InitAllHandlers();
        // The standard handlers do not know the program's own control classes. These two must be
        // registered before the first page is created from its layout.
        wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
        wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
        resXML_Init();
        // Made once and never deleted, so the skin outlives every frame that draws with it.
        static CSkin* s_skin = new CSkin;
        (void)s_skin;
        Progress::CProgress::S_Init();
    }
    void SetUp() override {
        ManagerSampleModelTest::SetUp();
        CEditorModel::s_supported = false;
        // The keyboard engine and the zone status are there before the page is made, and TearDown
        // removes them in reverse order after the page.
        Kbd::CEngine::S_Init(m_kbdEvents);
        CZoneStatus::S_Create();
        m_frame = new wxFrame(nullptr, wxID_ANY, "simple page", wxPoint(0, 0), wxSize(1400, 860));
        m_page = new CTabSimple(&m_desktop, &m_registry);
        // The page is built in two steps: the constructor gets its services, and this call makes
        // the window as a child of the frame, which deletes it later.
        m_page->CreateFromXML(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_page, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        ASSERT_TRUE(TestSupport::RunEventsUntil([this] { return m_page->IsShownOnScreen(); }));
        // The main frame passes the ready notices on to the page.
        m_app.onReady = [this](Quarn::ProtocolManager::EResult) { m_page->OnUSBReady(); };
    }
    void TearDown() override {
        // The callback uses the page, so it is dropped before the page goes away.
        m_app.onReady = nullptr;
        m_frame->Destroy();
        // Destroy only marks a top-level window for deletion, which happens in idle time. Without
        // this call the page would still exist when the engine and the zone status are destroyed.
        wxTheApp->ProcessIdle();
        CZoneStatus::S_Destroy();
        Kbd::CEngine::S_Destroy();
    }
    // Connects the instrument and waits for the end of its start-up, on the display's own loop.
    void ConnectInstrument(const ProtocolManagerTest::SModel& model = SampleModel()) {
        Start(model);
        // Waits for either outcome, so a failed start ends the wait at once and the next check
        // reports it with the calls heard so far.
        ASSERT_TRUE(
            TestSupport::RunEventsUntil([this] { return m_app.Heard("ready 0") || m_app.Heard("ready 1"); }));
        // A fatal check leaves just this helper, not the test that called it. That is why the
        // tests ask HasFatalFailure right after connecting.
        ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
    }
    // Gives null both for an unknown name and for a control of another class than asked for.
    template <class T = wxWindow> T* Find(const char* name) const {
        return wxDynamicCast(m_page->FindWindow(wxXmlResource::GetXRCID(name)), T);
    }
    wxString Label(const char* name) const { return Find<Quarn::Widget::CStaticText>(name)->GetLabel(); }

    // Must stay above the registry, which is built on it: members are constructed in the order of
    // their declaration. Being in memory, it leaves the user's stored settings alone.
    wxMemoryConfig m_memory;
    CRegistry m_registry{m_memory};
    wxEvtHandler m_kbdEvents;
    TestSupport::CScriptedDesktop m_desktop;
    TestSupport::CScriptedDialogs m_boxes;
    wxFrame* m_frame = nullptr;
    CTabSimple* m_page = nullptr;
};

TEST_F(SimplePageConnectionTest, ReadyBusyAndClosedSwitchTheButtonsTheTextsAndCancelWorks) {
    ConnectInstrument();
    ASSERT_FALSE(HasFatalFailure());
    // Must be set before the registration, which is where the page asks for an update if the
    // support is missing.
    CEditorModel::s_supported = true;
    m_page->OnPartitionRegistration(m_manager.get());
    m_page->OnUSBReady();
    // Also covers the connecting above, when the support was still off: a ready notice by itself
    // opens no box.
    EXPECT_TRUE(m_boxes.boxes.empty());

    auto* transfer = Find<CButton>("ID_BUTTON_SAMPLE_TRANSFER");
    auto* cancel = Find<CButton>("ID_BUTTON_CANCEL");
    // No project is open: the transfer button stays disabled.
    EXPECT_EQ(transfer->GetText(), "GENERATE & TRANSFER TO VESK");
    EXPECT_FALSE(transfer->IsEnabled());
    EXPECT_TRUE(m_page->IsConnected());
    EXPECT_TRUE(Find("ID_BITMAP_CONNECTED")->IsShown());
    EXPECT_FALSE(Find("ID_BITMAP_NOT_CONNECTED")->IsShown());
    EXPECT_TRUE(Find("ID_BUTTON_MANAGE_VESK")->IsEnabled());
    EXPECT_NE(Label("ID_TEXT_AVAILABLE_SPACE"), "Free n/a");
    const wxString model = Quarn::Product::Get()->GetName();
    auto* connected = Find<Quarn::Widget::CStaticText>("ID_TEXT_CONNECTED");
    // Whether the long text fits depends on the font of the platform, so the test asks the same
    // function and accepts the bare model name when it does not.
    EXPECT_EQ(connected->GetLabel(),
              TabSimple::S_Fits(*connected, "Connected to " + model) ? "Connected to " + model : model);
    EXPECT_FALSE(TestSupport::SaveScreenshot(*m_frame, "simple_page_connected").empty());

    // While the instrument is busy, the cancel button takes the place of the transfer button.
    m_page->OnUSBBusy();
    EXPECT_TRUE(cancel->IsShown());
    EXPECT_TRUE(cancel->IsEnabled());
    EXPECT_FALSE(transfer->IsShown());
    EXPECT_FALSE(Find("ID_BUTTON_MANAGE_VESK")->IsEnabled());
    wxCommandEvent press(wxEVT_BUTTON, cancel->GetId());
    press.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(press);
    // A second press is ruled out by disabling the button; it stays visible until the state
    // changes.
    EXPECT_FALSE(cancel->IsEnabled());

    m_sim->Instrument().Unplug();
    // The manager has to notice the unplugging first. The page's hook is then called by hand,
    // since the fixture passes on the ready notice alone.
    ASSERT_TRUE(TestSupport::RunEventsUntil([this] { return m_app.Heard("closed"); }));
    m_page->OnUSBClosed();
    EXPECT_FALSE(cancel->IsShown());
    EXPECT_TRUE(transfer->IsShown());
    // With no instrument there is nothing to transfer to, so the text loses its second half.
    EXPECT_EQ(transfer->GetText(), "GENERATE");
    EXPECT_FALSE(m_page->IsConnected());
    EXPECT_EQ(Label("ID_TEXT_AVAILABLE_SPACE"), "Free n/a");
    EXPECT_EQ(Label("ID_TEXT_CONNECTED"), "No Vesk Connected");
    EXPECT_FALSE(Find("ID_BUTTON_MANAGE_VESK")->IsEnabled());
}

TEST_F(SimplePageConnectionTest, AModelWithoutTheEditorsSampleInstrumentsAsksForAnUpdateOncePerRegistration) {
    ConnectInstrument();
    ASSERT_FALSE(HasFatalFailure());
    const wxString model = Quarn::Product::Get()->GetName();
    // The support is off, as SetUp left it, so the registration opens the box.
    m_page->OnPartitionRegistration(m_manager.get());
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].caption, "Please Update " + model + " OS");
    EXPECT_EQ(m_boxes.boxes[0].message, CTabSimple::S_UpdateMessage(model));
    // The style is a set of flags, so just the OK bit is compared.
    EXPECT_EQ(m_boxes.boxes[0].style & wxOK, wxOK);
    // A further ready notice adds no box; a further registration does, as the last two lines show.
    m_page->OnUSBReady();
    EXPECT_EQ(m_boxes.boxes.size(), 1u);
    m_page->OnPartitionRegistration(m_manager.get());
    EXPECT_EQ(m_boxes.boxes.size(), 2u);
}

TEST_F(SimplePageConnectionTest, AMegabyteFreeInTheSampleLibraryIsShownAsOneMegabyte) {
    ProtocolManagerTest::SModel model = SampleModel();
    for (auto& partition : model.partitions) {
        // The name is a fixed-size field that may fill its array without a closing zero, so its
        // length is limited to the size of the field.
        if (std::string(partition.info.name, strnlen(partition.info.name, sizeof partition.info.name)) ==
            "Samp Lib") {
            // Free and deleted blocks both count: 256 blocks of 4 KB.
            ASSERT_EQ(partition.info.blockSize, 4096u);
            // 256 blocks of 4096 bytes are 1048576 bytes, exactly 1.0 MB. The 200 free blocks
            // alone would be 819200 bytes, or 800.0 KB, so leaving out the deleted ones would
            // show.
            partition.freeBlocks = 200;
            partition.deletedBlocks = 56;
        }
    }
    // The partitions are changed before the start, because the simulated instrument is started
    // from this model.
    ConnectInstrument(model);
    ASSERT_FALSE(HasFatalFailure());
    CEditorModel::s_supported = true;
    m_page->OnPartitionRegistration(m_manager.get());
    m_page->OnUSBReady();
    auto* free = Find<Quarn::Widget::CStaticText>("ID_TEXT_AVAILABLE_SPACE");
    EXPECT_EQ(free->GetLabel(), TabSimple::S_Fits(*free, "Free 1.0 MB") ? "Free 1.0 MB" : "1.0 MB");
    // Holds with and without the word in front, so the amount is checked whichever text fitted.
    EXPECT_TRUE(free->GetLabel().EndsWith("1.0 MB"));
}

TEST(SimplePageFreeSpaceTest, FreeSpaceIsShownInKilobytesBelowAThousandAndInMegabytesFromThere) {
    // The unit changes at 1000 KB, not at 1024: 999 * 1024 bytes are still 999.0 KB, while 1000 *
    // 1024 bytes are 0.977 MB, rounded to 1.0 MB. Zero is a valid amount and is shown in
    // kilobytes.
    for (const auto& [bytes, withWord, text] : {std::tuple{uint64_t{1048576}, true, "Free 1.0 MB"},
                                                {uint64_t{999 * 1024}, true, "Free 999.0 KB"},
                                                {uint64_t{1000 * 1024}, false, "1.0 MB"},
                                                {uint64_t{0}, true, "Free 0.0 KB"}}) {
        EXPECT_EQ(CTabSimple::S_FreeSpaceText(bytes, withWord), text) << bytes;
    }
}

} // namespace
