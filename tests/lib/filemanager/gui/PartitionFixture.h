#pragma once

// A partition panel of the sample library in a frame of its own, connected as the Manager
// page connects it, to the protocol manager that reads the simulated instrument; its status
// line and error boxes are written down, its boxes answered from a script, and the rename
// dialogs it opens driven with synthesized keys and clicks.

#include "lib/filemanager/gui/DlgRename.h"
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/filemanager/gui/PartitionCtrl.h"
#include "lib/protocolmanager/FeatureHandler.h"
#include "tests/lib/filemanager/gui/ListFixture.h"
#include "tests/lib/protocolmanager/RecordingProgress.h"
#include "tests/support/Click.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/timer.h>
#include <wx/uiaction.h>

#include <deque>
#include <functional>
#include <utility>

namespace FileManagerGuiTest {

// Plays one step on each rename dialog as it comes up, from a timer that runs inside the
// dialog's modal loop.
class CRenameScript {
public:
    using Step = std::function<void(CDlgRename&)>;
    CRenameScript();
    void Add(Step step) { m_steps.push_back(std::move(step)); }
    size_t Left() const { return m_steps.size(); }

private:
    void OnTimer(wxTimerEvent&);

    std::deque<Step> m_steps;
    wxTimer m_timer;
    bool m_busy = false;
};

using TestSupport::CBoxesDoingMeanwhile;

// The status line, error boxes and cancel control of the panel; meanwhile, when set, runs
// inside the next error box.
class CStatusLog : public ProtocolManagerTest::CRecordingProgress {
public:
    void OnCancelEnable(bool enable) override { calls.push_back(enable ? "cancel on" : "cancel off"); }
    void OnErrorDialog(const wxString& text, const wxString& title) override {
        CRecordingProgress::OnErrorDialog(text, title);
        if (meanwhile)
            std::exchange(meanwhile, {})();
    }

    std::function<void()> meanwhile;
};

class PartitionTest : public FileListTest {
protected:
    // The panes read categories from the sound library, whose job thread must stop before
    // the toolkit ends.
    static void TearDownTestSuite();
    void TearDown() override;
    // The model with moves, swaps, copies and renames allowed in the sample library.
    static SModel Capable(SModel model);
    // Connects the instrument and shows a panel, connected in the Manager page's order, with
    // commands through cmd when given; adjust changes the configuration first.
    void ShowPanel(const SModel& model, bool compact = true, const wxSize& size = wxSize(900, 520),
                   Quarn::FileManager::ICommand* cmd = nullptr, std::function<void(SConfig&)> adjust = {});
    // Connects the instrument to a protocol manager with the whole file manager, which carries
    // out moves, renames, erases and formats.
    void ConnectWithFileManager(const SModel& model);
    // The features the protocol manager is made with.
    Quarn::ProtocolManager::CFeatureSpec m_features = 0;
    // Asks for the partition state as the Manager page's refresh does and waits for it.
    void RefreshPartition();
    // The refresh key on the left pane's list; waits for the partition state it asks for.
    void RefreshByKey();
    // Waits for the file manager to report the queue idle after the commands since the last wait.
    bool WaitForReady();
    bool StatusHeard(const std::string& call) const {
        return std::find(m_status.calls.begin(), m_status.calls.end(), call) != m_status.calls.end();
    }
    CLibrarianCtrl& Left() { return *m_panel->GetPane(CPartitionCtrl::kPaneLeft); }
    CLibrarianCtrl& Right() { return *m_panel->GetPane(CPartitionCtrl::kPaneRight); }
    wxPoint RowPoint(CLibrarianCtrl& pane, long row);
    // A click at the screen point that waits until it was handled.
    void Click(const wxPoint& at);
    // A click on the pane's row (where RowPoint is), with the keys held.
    void ClickPaneRow(CLibrarianCtrl& pane, long row, int modifiers = wxMOD_NONE);
    // Types text into the focused window, key by key.
    void Type(const std::string& text);
    void ClickButton(wxWindow& dialog, int id);
    // The names of the simulated instrument's sample library, as "bank/location name".
    std::vector<std::string> SimNames();
    // Unplugs the instrument and, once the protocol manager has closed it, disposes of the
    // panel as the Manager page disposes of its views when it hears of the unplug.
    void UnplugAndDispose(CPartitionCtrl& panel);

    wxFrame* m_panelFrame = nullptr;
    CPartitionCtrl* m_panel = nullptr;
    CStatusLog m_status;
    TestSupport::CScriptedDialogs m_boxes;
    wxUIActionSimulator m_input;
};

} // namespace FileManagerGuiTest
