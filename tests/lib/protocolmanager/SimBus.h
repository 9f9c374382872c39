#pragma once

// A virtual bus with the simulated instrument on it, for managers that make their own
// USB factory: the device layer's waits are shortened and the maker's vendor id set while
// it lives.

#include "lib/usb/Settings.h"
#include "tests/support/siminstrument/SimInstrument.h"

#include <memory>
#include <vector>

namespace ProtocolManagerTest {

class CSimBus {
public:
    explicit CSimBus(TestSupport::Sim::SModel model);
    ~CSimBus();
    CSimBus(const CSimBus&) = delete;
    CSimBus& operator=(const CSimBus&) = delete;

    Quarn::USB::CVirtualBus& Bus() { return *m_bus; }
    TestSupport::Sim::CSimInstrument& Instrument() { return *m_instrument; }
    // Another instrument on the same bus, not yet plugged in; the bus owns it.
    TestSupport::Sim::CSimInstrument& AddInstrument(TestSupport::Sim::SModel model);
    std::unique_ptr<Quarn::USB::IBackend> MakeBackend() { return m_bus->MakeBackend(); }

    // The model of a supported instrument: every protocol the manager asks for.
    static TestSupport::Sim::SModel SupportedModel();

private:
    Quarn::USB::STimings m_savedTimings;
    uint16_t m_savedVendor;
    std::shared_ptr<Quarn::USB::CVirtualBus> m_bus = Quarn::USB::CVirtualBus::Create();
    std::unique_ptr<TestSupport::Sim::CSimInstrument> m_instrument;
    std::vector<std::unique_ptr<TestSupport::Sim::CSimInstrument>> m_others;
};

} // namespace ProtocolManagerTest
