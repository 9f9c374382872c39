#pragma once

#include "lib/usb/Event.h"
#include "lib/usb/Factory.h"
#include "lib/usb/Settings.h"
#include "lib/usb/StreamDuplex.h"
#include "lib/usb/virtual/VirtualBus.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace UsbTest {

constexpr uint16_t kTestVendor = 0x1234;

// Every event that reaches the end of a handler chain.
struct SRecorded {
    wxEventType type;
    int deviceId;
    wxString message;
    int32_t resultType;
    int number;
    std::vector<unsigned char> data;
};

class CRecorder : public wxEvtHandler {
public:
    CRecorder();
    std::vector<SRecorded> events;
    int Count(wxEventType type) const;
    const SRecorded* Last(wxEventType type) const;
    // Input events queued here and not yet handled: now, and the most there ever were.
    int PendingInput() const { return m_queuedInput - m_handledInput; }
    int MostPendingInput() const { return m_mostPendingInput; }
    // Counts the input events that any thread queues.
    void QueueEvent(wxEvent* event) override;

private:
    void Record(wxEvent& event);

    std::atomic<int> m_queuedInput{0};
    std::atomic<int> m_handledInput{0};
    std::atomic<int> m_mostPendingInput{0};
};

// A device of the maker with a usable identity.
Quarn::USB::SVirtualDevice Instrument(int productId = 33, const wxString& name = "Korvo 3");

class UsbFixture : public ::testing::Test {
protected:
    UsbFixture();
    ~UsbFixture() override;

    // Creates the factory and waits for its start-up scan.
    void StartFactory();
    bool WaitFor(const std::function<bool()>& done) { return TestSupport::RunEventLoopUntil(done); }
    // Runs the event loop until the recorder holds n events of the type.
    bool WaitForEvents(wxEventType type, int count);
    // Opens the first matching device as a stream reporting to the recorder.
    std::unique_ptr<Quarn::USB::CStreamDuplex>
    OpenStream(Quarn::USB::EPendingMode mode = Quarn::USB::kPendingWait);

    std::shared_ptr<Quarn::USB::CVirtualBus> m_bus = Quarn::USB::CVirtualBus::Create();
    CRecorder m_recorder;
    std::unique_ptr<Quarn::USB::CFactory> m_factory;
    Quarn::USB::STimings m_savedTimings;
};

} // namespace UsbTest
