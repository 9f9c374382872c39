#pragma once

#include "app/audio/ThumbCache.h"
#include "app/controls/SpinCtrlCustom.h"
#include "lib/widget/StaticText.h"
#include "tests/Src/Tab/Simple/Page/PageFixture.h"

#include <cmath>
#include <functional>
#include <memory>

namespace SimplePage {

// The page told of the project's change sets as the view tells it, with a thumbnail cache for
// the focused file's graph data.
class PageSyncTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        CreatePage();
        relay = std::make_unique<TestSupport::CPageRelay>(*page);
        Project().View_Attach(relay.get());
        page->OnProjectOpen(Project());
        Touch();
    }
    void TearDown() override {
        Project().View_Detach(relay.get());
        PageTest::TearDown();
    }
    // The whole project as a change set, as the view sends it once a project is open.
    void Touch() {
        relay->OnSynchronize(Project(), Project::CSync(Project::ESync::kAll));
        Deliver();
    }
    wxString Label(const char* name) { return Find<Quarn::Widget::CStaticText>(name)->GetLabel(); }
    void Spin(const char* name, double value, unsigned request = 0) {
        auto* spin = Find<CSpinCtrlCustom>(name);
        CSpinCtrlCustomEvent event(EVENT_CUSTOM_SPINCTRL, spin->GetId());
        event.SetValue(value);
        event.SetRequest(request);
        event.SetEventObject(spin);
        page->GetEventHandler()->ProcessEvent(event);
        Deliver();
    }
    // The number of change sets the project sends while the action runs and its events are delivered.
    int ChangeSetsOf(const std::function<void()>& action) {
        CCounter counter;
        Project().View_Attach(&counter);
        action();
        Deliver();
        Project().View_Detach(&counter);
        return counter.count;
    }
    std::vector<double> GainsDb() {
        std::vector<double> gains;
        for (double gain : Values(EParamStroke::m_gain)) {
            gains.push_back(std::round(20.0 * std::log10(gain) * 100.0) / 100.0);
        }
        return gains;
    }

    class CCounter : public Project::IView {
    public:
        void OnSynchronize(const Project::CProject&, const Project::CSync&) override { ++count; }
        void OnProjectOpen(const Project::CProject&) override {}
        void OnProjectClose(const Project::CProject&) override {}
        int count = 0;
    };

    VAudio::CThumbCache thumbs;
    std::unique_ptr<TestSupport::CPageRelay> relay;
};

} // namespace SimplePage
