/*
 * Builds the surroundings in which a simple page can run and takes them down again. SetUp()
 * prepares the resources, the keyboard engine, the zone status and an empty host frame; a test
 * then calls CreatePage() when its settings are in place. TearDown() undoes this in reverse,
 * windows first.
 */
#include "tests/Src/Tab/Simple/Page/PageFixture.h"
#include "tests/support/Click.h"

#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "resources/catalogue/Layouts.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/sizer.h>

#include <chrono>

namespace SimplePage {

void PageTest::SetUp() {
    TabTest::SetUp();
    // The resource system is global to the process, so its handlers and layouts are registered by
    // the first test only.
    static const bool s_registered = [] {
        wxInitAllImageHandlers();
        wxXmlResource::Get()->InitAllHandlers();
        wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
        wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
        resXML_Init();
        return true;
    }();
    (void)s_registered;
    Kbd::CEngine::S_Init(kbdEvents);
    CZoneStatus::S_Create();
    host = new CCommandFrame;
    host->Show();
}

void PageTest::TearDown() {
    host->Hide();
    host->Destroy();
    // Destroy() on a frame only queues it; the idle pass deletes it and the page inside it, before
    // the services below are destroyed.
    wxTheApp->ProcessIdle();
    page = nullptr;
    CZoneStatus::S_Destroy();
    Kbd::CEngine::S_Destroy();
    TabTest::TearDown();
}

void PageTest::CreatePage() {
    page = new CRecordingPage(&desktop, &registry);
    page->CreateFromXML(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    host->SetSizer(sizer);
    host->Layout();
    TestSupport::RunEventsUntil([this] { return page->IsShownOnScreen(); });
    Settle();
}

void PageTest::Settle(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    TestSupport::RunEventsUntil([until] { return std::chrono::steady_clock::now() >= until; });
}

void PageTest::Click(wxWindow& window) {
    TestSupport::ClickAndWait(window);
}

} // namespace SimplePage
