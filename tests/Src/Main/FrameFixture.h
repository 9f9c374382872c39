#pragma once
// What the tests of the frame's operations share: the parts of the frame they reach, the user's
// pointer on the display, and a fixture that begins each test with the instrument connected and
// the encode engine idle, and leaves the frame as the test found it.
#include "Src/Tab/Encode/TabEncode.h"
#include "app/projectmanager/ProjectManager.h"
#include "tests/Src/Main/MainFrameHost.h"

#include <gtest/gtest.h>
#include <string>
#include <wx/eventfilter.h>
#include <wx/string.h>
#include <wx/uiaction.h>

class CPnlKeyboard;
namespace Project {
class CProject;
class CStroke;
} // namespace Project

namespace MainFrameTest {

CEncodeEngine& Engine();
CProjectManager& Manager();
// A window of the frame by its name in the layout.
wxWindow& Window(const char* name);
wxPoint Centre(const wxWindow& window);
// The keyboard map the frame shows.
CPnlKeyboard* FindKeyboard(wxWindow& parent);
// The progress panel's status line.
wxString StatusLine();
// Waits until the single page's transfer, which a click on its button began, is sending the sample
// file: the save and generation before it take minutes under the sanitizers on a loaded machine.
testing::AssertionResult WaitForTransfer();
// Adds an enabled zone on the root key and an enabled stroke of the wave in it, ending at the frame
// given; answers the stroke.
Project::CStroke& AddTake(Project::CProject& project, int root, const std::string& wave, double endFrame);
// Names the project's instrument, saves the project as the file and opens that in the frame.
testing::AssertionResult SaveAndOpen(Project::CProject& project, const wxString& name, const wxString& file);

// Sees every event of the program before anything else does, from its making to its end.
class CEventWatch : public wxEventFilter {
public:
    CEventWatch() { wxEvtHandler::AddFilter(this); }
    ~CEventWatch() override { wxEvtHandler::RemoveFilter(this); }
    CEventWatch(const CEventWatch&) = delete;
    CEventWatch& operator=(const CEventWatch&) = delete;
};

class CFrameFixture : public testing::Test {
protected:
    void SetUp() override;
    // Ends what the test began, lets it end, and puts back what the next test must not find: the
    // undo steps of the test's edits and the status line the test found.
    void TearDown() override;
    // Lets through what the test held back of its operation.
    virtual void LetGo() = 0;

    void MoveTo(const wxPoint& screen);
    // The display's keyboard focus on the frame, as the window manager gives it to the window in
    // front, and the view the frame's, as after the user's last click there.
    void FocusFrame();

    wxUIActionSimulator user;

private:
    wxString m_status;
};

} // namespace MainFrameTest
