#include "tests/Src/View/ViewApp.h"

#include "Src/View/View.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "tests/support/AppHost.h"
#include "tests/support/GuiEnvironment.h"

#include <filesystem>

namespace ViewTest {

namespace {

TestSupport::CAppHost<CTestFrame>& Host() {
    return TestSupport::CAppHost<CTestFrame>::S_Get();
}

} // namespace

CTestFrame::CTestFrame() : CMainFrameBase(nullptr, wxID_ANY, "main frame") {}

void CTestFrame::StealFocus() {
    if (view)
        view->StealFocus();
}

bool CTestFrame::EnableMenuItem(const wxString& menu, const wxString& item, bool enable) {
    menuItems.push_back((menu + "/" + item + (enable ? " on" : " off")).ToStdString());
    return true;
}

wxWindow* CTestFrame::GetMainViewWindow() const {
    return view;
}

bool StartApp() {
    return Host().Start();
}

// The manager page's panes read categories from the sound library, which starts its job
// thread on first use (also while the frame goes); the thread stops before the toolkit does.
void StopApp() {
    Host().Stop();
    Quarn::SoundLibrary::CSoundLibrary::S_Destroy();
}

CTestFrame& Frame() {
    return Host().Frame();
}

void Settle() {
    TestSupport::RunEventPasses(20);
}

std::string NewFolder(const std::string& name) {
    const std::filesystem::path folder = Host().Scratch().Path() / name;
    std::filesystem::create_directories(folder);
    return folder.string();
}

} // namespace ViewTest
