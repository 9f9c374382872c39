#include "tests/Src/View/ViewApp.h"

#include "Src/View/View.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/TestApp.h"

#include <filesystem>

namespace ViewTest {

namespace {

namespace fs = std::filesystem;

TestSupport::CTestApp<CTestFrame>& App() {
    return TestSupport::CTestApp<CTestFrame>::S_Install();
}

// Installed before the tests run.
[[maybe_unused]] TestSupport::CTestApp<CTestFrame>& s_installed = App();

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

CTestFrame& Frame() {
    return App().Frame();
}

void Settle() {
    int turns = 0;
    TestSupport::RunEventsUntil([&] { return ++turns > 20; });
}

std::string NewFolder(const std::string& name) {
    const fs::path folder = App().Scratch().Path() / name;
    fs::create_directories(folder);
    return folder.string();
}

} // namespace ViewTest
