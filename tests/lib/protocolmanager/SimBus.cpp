/*
 * Swaps the USB layer's shared timings and vendor id for test values and puts the simulated
 * instruments on one virtual bus. The old values are saved before the first change and put back
 * once the instruments are gone, so two objects that overlap must end in reverse order of their
 * creation.
 */
#include "tests/lib/protocolmanager/SimBus.h"

#include "tests/support/EventLoop.h"
#include "tests/support/siminstrument/SimConnection.h"

#include <wx/app.h>

namespace ProtocolManagerTest {

CSimBus::CSimBus(TestSupport::Sim::SModel model)
    : m_savedTimings(Quarn::USB::Timings()), m_savedVendor(Quarn::USB::GetVendorId()) {
    // Window test programs have started the toolkit themselves.
    if (!wxAppConsole::GetInstance())
        TestSupport::EnsureToolkit();
    Quarn::USB::SetVendorId(TestSupport::Sim::CSimConnection::kVendorId);
    Quarn::USB::Timings().startupScan = std::chrono::milliseconds(5);
    Quarn::USB::Timings().openRetry = std::chrono::milliseconds(1);
    Quarn::USB::Timings().interruptRearm = std::chrono::milliseconds(0);
    m_instrument = std::make_unique<TestSupport::Sim::CSimInstrument>(m_bus, std::move(model));
}

CSimBus::~CSimBus() {
    m_others.clear();
    m_instrument.reset();
    Quarn::USB::Timings() = m_savedTimings;
    Quarn::USB::SetVendorId(m_savedVendor);
}

TestSupport::Sim::CSimInstrument& CSimBus::AddInstrument(TestSupport::Sim::SModel model) {
    // Held by pointer, so references returned earlier stay valid when the list grows.
    m_others.push_back(std::make_unique<TestSupport::Sim::CSimInstrument>(m_bus, std::move(model)));
    return *m_others.back();
}

TestSupport::Sim::SModel CSimBus::SupportedModel() {
    TestSupport::Sim::SModel model = TestSupport::Sim::CSimInstrument::DefaultModel();
    model.protocols = {{6, 1}, {7, 0}, {12, 10}, {13, 0}};
    return model;
}

} // namespace ProtocolManagerTest
