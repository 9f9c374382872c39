/*
 * Gives the device tests a recorder for events, a ready-made virtual instrument and a fixture that
 * ties them to a factory on a virtual bus. Input events are counted as they are queued, possibly
 * on a device's thread; Record later copies each handled event into the list that Count, Last and
 * the waits read. The fixture shortens the global timings and sets the vendor id for the length of
 * a test, then puts both back once the factory is gone.
 */
#include "tests/lib/usb/UsbFixture.h"

#include "lib/protocol/usb/PortUSBEvent.h"

namespace UsbTest {

using namespace Quarn::USB;

CRecorder::CRecorder() {
    // Only the types listed here are recorded; for another one Count stays 0 and WaitForEvents
    // can't succeed. The types belong to different event classes, so they are bound as plain
    // wxEvent and Record finds the class by casting.
    for (wxEventType type : std::initializer_list<wxEventType>{
             EVT_USB_DEVICE_ADDED, EVT_USB_DEVICE_REMOVED, EVT_USB_DEVICE_ACCESS_DENIED,
             EVT_USB_DEVICE_EXCEPTION, EVT_USB_STREAM_OPENED, EVT_USB_STREAM_CLOSED, EVT_USB_STREAM_FAILURE,
             EVT_USB_IO_STREAM_BULK_INPUT, EVT_USB_IO_STREAM_BULK_WRITTEN, EVT_USB_IO_STREAM_INTERRUPT_INPUT,
             Quarn::Port::EVT_PORTUSB_OPENED, Quarn::Port::EVT_PORTUSB_CLOSED,
             Quarn::Port::EVT_PORTUSB_FAILURE, Quarn::Port::EVT_PORTUSB_ACCESS_DENIED})
        Bind(wxEventTypeTag<wxEvent>(type), &CRecorder::Record, this);
}

namespace {

bool IsInput(const wxEvent& event) {
    return event.GetEventType() == EVT_USB_IO_STREAM_BULK_INPUT ||
           event.GetEventType() == EVT_USB_IO_STREAM_INTERRUPT_INPUT;
}

} // namespace

// The counting comes before the base call, which takes ownership: the main thread may handle and
// delete the event at once. Counting later could also let the handled number overtake the queued
// one.
void CRecorder::QueueEvent(wxEvent* event) {
    if (IsInput(*event)) {
        // Every input comes from the one thread of the device.
        const int pending = ++m_queuedInput - m_handledInput;
        if (pending > m_mostPendingInput)
            m_mostPendingInput = pending;
    }
    wxEvtHandler::QueueEvent(event);
}

void CRecorder::Record(wxEvent& event) {
    m_handledInput += IsInput(event);
    // -1 marks what an event's class doesn't supply. The casts are independent, so one event may
    // fill several fields, and the data is copied because the event doesn't outlive its handling.
    SRecorded recorded{event.GetEventType(), -1, {}, -1, -1, {}};
    if (auto* usb = dynamic_cast<CEvent*>(&event)) {
        recorded.deviceId = usb->GetDeviceID();
        recorded.message = usb->GetMessage();
    }
    if (auto* result = dynamic_cast<CResultEvent*>(&event))
        recorded.resultType = result->GetResult().type;
    if (auto* io = dynamic_cast<CIOEvent*>(&event)) {
        if (io->GetData())
            recorded.data.assign(io->GetData(), io->GetData() + io->GetDataSize());
        recorded.number = static_cast<int>(io->GetDataSize());
    }
    if (auto* port = dynamic_cast<Quarn::Port::CPortUSBEvent*>(&event))
        recorded.message = port->GetMsg();
    if (auto* portEx = dynamic_cast<Quarn::Port::CPortUSBEventEx*>(&event))
        recorded.number = portEx->GetInt();
    events.push_back(recorded);
}

int CRecorder::Count(wxEventType type) const {
    int count = 0;
    for (const SRecorded& event : events)
        count += event.type == type;
    return count;
}

// The pointer leads into the events vector, so the next recorded event may invalidate it.
const SRecorded* CRecorder::Last(wxEventType type) const {
    for (auto event = events.rbegin(); event != events.rend(); ++event)
        if (event->type == type)
            return &*event;
    return nullptr;
}

SVirtualDevice Instrument(int productId, const wxString& name) {
    SVirtualDevice device;
    device.vendorId = kTestVendor;
    device.productId = static_cast<uint16_t>(productId);
    device.manufacturer = "Vesk";
    device.product = name;
    device.serialNumber = "SN-0001";
    device.vendorAnswers = {
        {8, {0x00, 0x10, 0x00, 0x00}}, {5, {7, 0}}, {0, {2, 0}}, {4, {0x78, 0}}, {9, {0, 0}}};
    return device;
}

UsbFixture::UsbFixture() : m_savedTimings(Timings()) {
    TestSupport::EnsureToolkit();
    SetVendorId(kTestVendor);
    Timings().startupScan = std::chrono::milliseconds(5);
    Timings().openRetry = std::chrono::milliseconds(1);
    Timings().interruptRearm = std::chrono::milliseconds(0);
}

UsbFixture::~UsbFixture() {
    // The factory goes first, so that it never runs with the restored settings; a test may have
    // reset it already, which does no harm.
    m_factory.reset();
    Timings() = m_savedTimings;
    SetVendorId(kDefaultVendorId);
}

void UsbFixture::StartFactory() {
    m_factory = std::make_unique<CFactory>(&m_recorder, -1, m_bus->MakeBackend());
    // The start-up scan also starts the hot-plug notifications.
    ASSERT_TRUE(WaitFor([&] { return !m_factory->GetManager().IsRunning(); }));
}

// Only product 33 matches, so an instrument made with another id isn't opened here. The stream may
// open later; tests wait for its event.
std::unique_ptr<CStreamDuplex> UsbFixture::OpenStream(EPendingMode mode) {
    return std::unique_ptr<CStreamDuplex>(
        m_factory->OpenDevice(CDeviceSpec(33, Dufa::USB::kInterfaceMain), &m_recorder, -1, mode));
}

bool UsbFixture::WaitForEvents(wxEventType type, int count) {
    // The count covers the whole test, not just the time since the call: waiting for 2 openings
    // includes an earlier one.
    return WaitFor([&] { return m_recorder.Count(type) >= count; });
}

} // namespace UsbTest
