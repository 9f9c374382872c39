#pragma once

// The program's main frame as the application object starts it, with a scratch home, a sound
// library that finds no catalogue server, and the simulated instrument on the device layer's
// socket bus. What the frame shows at start and what is left at each step of its
// destruction are written down for the tests.
#include "Src/Main/MainFrame.h"

#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

namespace MainFrameTest {

class CFrameUnderTest : public CMainFrame {
public:
    CFrameUnderTest();
    using CMainFrame::ForwardKeyTextCtrl;
    using CMainFrame::GetTextCtrls;
};

// The services alive when the view went, in the destructor.
struct SAtViewDestroyed {
    bool protocolManager = true;
    bool projectManager = true;
    bool undo = true;
    bool zoneStatus = true;
    bool clipboard = true;
    bool recentProjects = true;
    bool settings = false;
    bool strokeCache = false;
    bool thumbCache = false;
};

CFrameUnderTest& Frame();
// The status line as it read when start-up ended.
const wxString& StatusAtStart();
// While held, the instrument holds the next block of a file it receives, and what follows it: a
// transfer stays where it is until let go, and nothing else the program sends waits behind it.
void HoldTransfers();
void ReleaseTransfers();
// The simulated instrument's options: the product it is and how it answers. Each program of frame
// tests names its own, since the device layer links to one instrument for the program's life.
std::vector<std::string> PeerOptions();

} // namespace MainFrameTest
