/*
 * Puts a partition panel in front of a simulated instrument and plays user input on it. ShowPanel
 * first has ConnectWithFileManager plug in the instrument and build the manager, then creates the
 * panel and wires it to that manager. The ends of commands come back as "ready" entries in
 * m_app.calls, which WaitForReady looks for and then clears, so an entry left over would end a
 * wait too early. CRenameScript works beside this from a timer of its own.
 */
#include "tests/lib/filemanager/gui/PartitionFixture.h"
#include "lib/soundlibrary/SoundLibrary.h"

#include <wx/sizer.h>

namespace FileManagerGuiTest {

CRenameScript::CRenameScript() {
    m_timer.Bind(wxEVT_TIMER, &CRenameScript::OnTimer, this);
    m_timer.Start(50);
}

void CRenameScript::OnTimer(wxTimerEvent&) {
    // A step may run the event loop, and the timer then fires again inside it. Without this guard
    // the next step would be played on the same dialog.
    if (m_busy || m_steps.empty())
        return;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<CDlgRename*>(window);
        if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen())
            continue;
        m_busy = true;
        // The step is copied out and removed before it runs, since a reference to the front would
        // not survive the pop.
        const Step step = m_steps.front();
        m_steps.pop_front();
        step(*dialog);
        // The dialog is gone before the next step looks for one.
        TestSupport::RunEventsUntil([&] { return !dialog->IsShown(); });
        m_busy = false;
        return;
    }
}

void PartitionTest::TearDownTestSuite() {
    Quarn::SoundLibrary::CSoundLibrary::S_Destroy();
    FileListTest::TearDownTestSuite();
}

void PartitionTest::TearDown() {
    // A test that failed before ShowPanel made the frame has none. The panel is a child of the
    // frame and goes with it.
    if (m_panelFrame)
        m_panelFrame->Destroy();
    m_panelFrame = nullptr;
    FileListTest::TearDown();
}

SModel PartitionTest::Capable(SModel model) {
    auto& flags = model.partitions[kSampLib].info.flags;
    flags[1] = flags[2] = flags[3] = flags[4] = true;
    return model;
}

void PartitionTest::ShowPanel(const SModel& model, bool compact, const wxSize& size,
                              Quarn::FileManager::ICommand* cmd, std::function<void(SConfig&)> adjust) {
    ConnectWithFileManager(model);
    ASSERT_FALSE(HasFatalFailure());
    m_panelFrame = new wxFrame(nullptr, wxID_ANY, "partition panel", wxPoint(0, 0), size);
    m_panel = new CPartitionCtrl(compact, m_panelFrame, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_panel, 1, wxEXPAND);
    m_panelFrame->SetSizer(sizer);

    // A given cmd replaces only this connection; the extended commands in the next call go to the
    // real manager either way.
    m_panel->ConnectFileManagerCommand(cmd ? cmd : m_manager.get(), kSampLib);
    m_panel->Hack_ConnectCommandEx(m_manager.get());
    m_panel->ConnectProgress(&m_status);
    SConfig config = Config();
    config.m_references = false;
    // Called after the defaults are set, so a test can overrule them, and before the panel gets
    // the configuration.
    if (adjust)
        adjust(config);
    m_panel->SetConfig(config);
    m_panel->SetLoadOnArrowKeys(false);
    m_panel->SetSplitPane(false);
    m_panel->SetExpanded(false);

    m_panelFrame->Show();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_panelFrame->IsShownOnScreen(); }));
    Settle();
}

void PartitionTest::UnplugAndDispose(CPartitionCtrl& panel) {
    m_sim->Instrument().Unplug();
    // The panel stays alive until the manager has closed the instrument, and leaves the layout
    // before it is disposed of.
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return m_app.Heard("closed"); }));
    panel.Hide();
    panel.GetContainingSizer()->Detach(&panel);
    panel.Dispose();
}

void PartitionTest::ConnectWithFileManager(const SModel& model) {
    m_sim = std::make_unique<ProtocolManagerTest::CSimBus>(model);
    m_sim->Instrument().Plug();
    // The model may pose as a real instrument; its own id is looked for beside the test families'.
    const Quarn::USB::CDeviceSpec spec(
        {ProtocolManagerTest::kSupportedId, ProtocolManagerTest::kOwnFamilyId, model.productId},
        Dufa::USB::kInterfaceMain);
    auto makeFileManager = [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& config,
                              Quarn::FileManager::IFileCache* cache) {
        return std::make_unique<Quarn::FileManager::CFileManager>(port, config, cache);
    };
    using namespace ProtocolManagerTest;
    m_manager =
        std::make_unique<CManager>(spec, kSpecFileTransfer | kSpecDisplay | kSpecMIDIX, m_features, m_app,
                                   m_progress, m_config, makeFileManager, m_sim->MakeBackend());
    m_manager->SetDialogs(&m_dialogs);
    ASSERT_TRUE(
        TestSupport::RunEventsUntil([&] { return m_app.Heard("ready 0") || m_app.Heard("ready 1"); }));
    ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
    m_app.calls.clear();
}

void PartitionTest::RefreshPartition() {
    m_app.calls.clear();
    ASSERT_EQ(m_panel->GetPartitionStateAndFileListAsync(m_panel->GetPartition()),
              Quarn::FileManager::ICommand::kSuccess);
    ASSERT_TRUE(WaitForReady());
    Settle();
}

void PartitionTest::RefreshByKey() {
    // The click gives the list the focus; without it the key would go elsewhere.
    Click(RowPoint(Left(), 0));
    m_input.Char(WXK_F5);
    ASSERT_TRUE(WaitForReady());
    Settle();
}

bool PartitionTest::WaitForReady() {
    const auto ready = [&] {
        // Matches any entry that begins with "ready ". One that ends in anything but 0 also stops
        // the wait, but is recorded as a failure. On a timeout the log is kept, so the caller can
        // print it.
        return std::any_of(m_app.calls.begin(), m_app.calls.end(),
                           [](const std::string& call) { return call.rfind("ready ", 0) == 0; });
    };
    if (!TestSupport::RunEventsUntil(ready))
        return false;
    EXPECT_EQ(m_app.calls.back(), "ready 0") << testing::PrintToString(m_app.calls);
    m_app.calls.clear();
    return true;
}

namespace {

// A point inside the row in the list's own coordinates: 150 pixels from its left edge and halfway
// down.
wxPoint InRow(wxListCtrl& list, long row) {
    wxRect rect;
    list.GetItemRect(row, rect);
    return wxPoint(rect.x + 150, rect.y + rect.height / 2);
}

} // namespace

wxPoint PartitionTest::RowPoint(CLibrarianCtrl& pane, long row) {
    return pane.GetList().ClientToScreen(InRow(pane.GetList(), row));
}

void PartitionTest::ClickPaneRow(CLibrarianCtrl& pane, long row, int modifiers) {
    TestSupport::ClickAndWait(pane.GetList(), {.at = InRow(pane.GetList(), row), .modifiers = modifiers});
}

void PartitionTest::Click(const wxPoint& at) {
    TestSupport::ClickAndWait(at);
}

void PartitionTest::Type(const std::string& text) {
    m_input.Text(text.c_str());
    Settle();
}

void PartitionTest::ClickButton(wxWindow& dialog, int id) {
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_TRUE(button);
    TestSupport::ClickAndWait(*button);
}

std::vector<std::string> PartitionTest::SimNames() {
    return m_sim->Instrument().Model().FileNames(kSampLib);
}

} // namespace FileManagerGuiTest
