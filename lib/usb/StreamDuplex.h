#pragma once

#include "lib/foundation/util/EventHandlerEx.h"
#include "lib/usb/DeviceCap.h"
#include "lib/usb/Event.h"
#include "lib/usb/UsbMan.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

namespace Quarn::USB {

class CFactory;

// One user's connection to a device slot. It hands every completion of the device's
// thread to its handler on the main thread and, while it has no device, waits for a
// matching one to arrive.
//
// Completions wait in one ordered queue with at most one wake-up pending to the main
// thread, so a device that sends without being asked cannot queue events faster than
// the main loop handles them. Past kMaxPendingInputBytes or kMaxPendingInputChunks of
// undelivered input the stream takes no more input and reports one stream failure.
class CStreamDuplex : public CEventHandlerEx, public IStreamCallback {
public:
    static constexpr signed char kNoDevice = -1;
    // Far above what an instrument sends in one transfer before the editor answers.
    static constexpr unsigned long kMaxPendingInputBytes = 8ul << 20;
    static constexpr std::size_t kMaxPendingInputChunks = 4096;

    // A stream on a registered slot, opened at once.
    CStreamDuplex(CFactory* factory, signed char deviceId, wxEvtHandler* handler, int eventId);
    // A waiting stream that takes the first matching device that arrives.
    CStreamDuplex(CFactory* factory, const CDeviceSpec& spec, wxEvtHandler* handler, int eventId);
    ~CStreamDuplex() override;

    void Close();
    void AcceptEvents(bool accept) { m_acceptEvents = accept; }
    signed char GetDeviceID() const { return m_deviceId; }
    bool IsOpen() const;
    const CDeviceCap* GetDeviceCap() const;
    // Input chunks taken from the device and not yet handed to the handler.
    std::size_t GetPendingInputChunks() const;
    unsigned long WriteSync(const void* data, unsigned long length);
    int WriteAsync(const void* data, unsigned long length, void* userData);
    static wxString GetNativeErrorString(const CResult& result) { return USB::GetNativeErrorString(result); }

    void InterruptInputCallback(const CResult& result, void* data, unsigned long length) override;
    void BulkInputCallback(const CResult& result, void* data, unsigned long length) override;
    void BulkWrittenCallback(const CResult& result, unsigned long length, void* userData,
                             int transactionId) override;
    void ErrorCallback(const CResult& result) override;
    void StreamClosedCallback() override;

private:
    void OnDeviceAdded(CEvent& event);
    // Opens the slot and posts opened, or the failure.
    bool OpenSlot(signed char slot);
    // Queues the event for the main thread; input counts against the bounds.
    void Post(CEvent& event, bool isInput = false);
    void Deliver();
    void PostInput(wxEventType type, const CResult& result, void* data, unsigned long length);
    CUSBMan& Manager() const;

    CFactory* m_factory;
    std::atomic<signed char> m_deviceId;
    CDeviceSpec m_spec;
    std::atomic<bool> m_acceptEvents{true};

    mutable std::mutex m_pendingLock;
    std::deque<std::unique_ptr<wxEvent>> m_pending;
    unsigned long m_pendingInputBytes = 0;
    std::size_t m_pendingInputChunks = 0;
    bool m_wakePending = false;
    bool m_inputOverflowed = false;
    // Cleared by the destructor, so a delivery that destroyed the stream stops.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Quarn::USB
