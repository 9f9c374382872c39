#pragma once

// The protocol manager connected to the simulated instrument as the file manager tests' model,
// for window test programs of the features: every wait runs the window program's event loop.

#include "tests/lib/protocolmanager/SampleModelFixture.h"
#include "tests/support/GuiEnvironment.h"

namespace FileManagerTest {

class FeatureManagerTest : public ProtocolManagerTest::ManagerSampleModelTest {
protected:
    // Connects with the feature bits and waits for the end of the start-up.
    void ConnectOnDisplay(const ProtocolManagerTest::SModel& model,
                          ProtocolManagerTest::CFeatureSpec features) {
        Start(model, features);
        ASSERT_TRUE(
            TestSupport::RunEventsUntil([&] { return m_app.Heard("ready 0") || m_app.Heard("ready 1"); }));
        ASSERT_TRUE(m_app.Heard("ready 0")) << testing::PrintToString(m_app.calls);
        m_app.calls.clear();
    }
};

} // namespace FileManagerTest
