/*
 * Gives each of the maker's devices a numbered slot and runs the transfers of the open ones.
 * Arrivals and removals come from the backend on the main thread and fill or free a slot; OpenPort
 * then submits the first reads. Completions enter through TransferDone on the device's own thread,
 * go to the slot's stream and submit the next read from there. The two threads share the port's
 * atomics, and closing must be set before a device is closed, so that completions of cancelled
 * transfers stay silent. Writes take turns through writePending and writeDone.
 */
#include "lib/usb/UsbMan.h"

#include "lib/usb/Settings.h"

#include <cstring>
#include <thread>

namespace Quarn::USB {

namespace {
std::mutex gTransactionMutex;
int gTransactionCounter = 0;
// The last number handed out is 0x7FFFFFFD; the call after it finds 0x7FFFFFFE in the counter and
// starts again at 0. The increment therefore never overflows an int, and -1 stays free for a port
// without a write.
constexpr int kLastTransactionID = 0x7FFFFFFD;
} // namespace

CUSBMan::CUSBPort::CUSBPort(CUSBMan& owner, signed char number)
    : man(owner), slot(number), interruptBuffer(kInterruptSize), readBuffer(kBufferSize),
      writeBuffer(kBufferSize) {}

void CUSBMan::CUSBPort::Reset() {
    closing = true;
    // Destroying the handle waits for the completion thread, which may still use the device
    // pointer, so the pointer is cleared afterwards. For the same reason this must not run on the
    // completion thread. closing goes back to false at the end to leave the slot ready for its
    // next device.
    handle.reset();
    device = nullptr;
    nativeId = 0;
    callback = nullptr;
    readPending = false;
    writePending = false;
    closing = false;
    userData = nullptr;
    transactionId = -1;
}

void CUSBMan::CUSBPort::SubmitRead() {
    // The exchange tests and claims in one step, so of two threads asking at once one submits and
    // the other gets kReadPending without touching the buffer in use.
    if (readPending.exchange(true))
        throw XUSBException(kReadPending, 0);
    const int32_t native = device.load()->Submit(EPipe::BulkIn, readBuffer.data(), readBuffer.size());
    if (native != kNativeSuccess) {
        readPending = false;
        throw XUSBException(kReadFailed, native);
    }
}

void CUSBMan::CUSBPort::SubmitInterruptRead() {
    const int32_t native =
        device.load()->Submit(EPipe::Interrupt, interruptBuffer.data(), interruptBuffer.size());
    if (native != kNativeSuccess)
        throw XUSBException(kInterruptFailed, native);
}

void CUSBMan::CUSBPort::ReportError(const CResult& result) {
    // The pointer is loaded once into a local, because another thread may clear it between the
    // test and the call.
    if (IStreamCallback* stream = callback)
        stream->ErrorCallback(result);
    else
        man.m_owner.ErrorCallback(result);
}

void CUSBMan::CUSBPort::TransferDone(EPipe pipe, int32_t native, size_t bytes) {
    switch (pipe) {
    case EPipe::BulkIn:
        BulkReadDone(native, bytes);
        break;
    case EPipe::BulkOut:
        BulkWriteDone(native, bytes);
        break;
    case EPipe::Interrupt:
        InterruptDone(native, bytes);
        break;
    }
}

void CUSBMan::CUSBPort::BulkReadDone(int32_t native, size_t bytes) {
    const CResult result{native == kNativeSuccess   ? kSuccess
                         : native == kNativeAborted ? kReadCancelled
                                                    : kReadFailed,
                         native};
    // Cleared before the stream is asked whether to read on: once it answers false, the main
    // thread may call ResumeReading at any moment, and a flag still set would turn that read away.
    readPending = false;
    if (closing)
        return;
    IStreamCallback* stream = callback;
    // The stream has to take what it needs during this call, since the next read fills the same
    // buffer. Bytes that arrived before a failure are delivered too, with the failing result.
    if (bytes > 0 && stream)
        stream->BulkInputCallback(result, readBuffer.data(), bytes);
    if (result.type != kSuccess || (stream && !stream->MayReadOn(EPipe::BulkIn)))
        return;
    try {
        SubmitRead();
    } catch (const XUSBException& failure) {
        ReportError(failure.GetResult());
    }
}

void CUSBMan::CUSBPort::BulkWriteDone(int32_t native, size_t bytes) {
    const CResult result{native == kNativeSuccess   ? kSuccess
                         : native == kNativeAborted ? kWriteCancelled
                                                    : kWriteFailed,
                         native};
    // A bulk transfer ends for the device with a short packet. 100 bytes end with one of 36, but
    // 128 bytes fill two packets of 64 exactly and need an empty packet to mark the end.
    if (result.type == kSuccess && bytes > 0 && bytes % 64 == 0) {
        size_t sent = 0;
        const int32_t zlp =
            device.load()->TransferSync(EPipe::BulkOut, nullptr, 0, Timings().syncWriteTimeoutMs, sent);
        if (zlp != kNativeSuccess)
            ReportError({kWriteFailed, zlp});
    }
    IStreamCallback* stream = callback;
    // The slot still counts as writing during this call, because the next WriteAsync overwrites
    // userData and transactionId. A WriteAsync to the same slot from inside the callback would
    // therefore wait out writeWait and throw a timeout.
    if (!closing && stream)
        stream->BulkWrittenCallback(result, bytes, userData, transactionId);
    // Changing the flag under the mutex keeps a writer from missing the wake-up between its test
    // and its sleep.
    std::lock_guard lock(writeMutex);
    writePending = false;
    writeDone.notify_all();
}

void CUSBMan::CUSBPort::InterruptDone(int32_t native, size_t bytes) {
    const CResult result{native == kNativeSuccess   ? kSuccess
                         : native == kNativeAborted ? kInterruptCancelled
                                                    : kInterruptFailed,
                         native};
    if (closing)
        return;
    if (IStreamCallback* stream = callback)
        stream->InterruptInputCallback(result, interruptBuffer.data(), bytes);
    if (result.type != kSuccess)
        return;
    // This pause runs on the completion thread, so bulk completions of the same device wait for it
    // as well.
    std::this_thread::sleep_for(Timings().interruptRearm);
    if (IStreamCallback* stream = callback; stream && !stream->MayReadOn(EPipe::Interrupt))
        return;
    try {
        SubmitInterruptRead();
    } catch (const XUSBException& failure) {
        ReportError(failure.GetResult());
    }
}

CUSBMan::CUSBMan(IFactoryCallback& owner, int slotCount, std::unique_ptr<IBackend> backend)
    : wxTimer(this), m_owner(owner), m_backend(std::move(backend)) {
    // A slot's number is its index in m_ports. Being a signed char, it allows for at most 128
    // slots.
    for (int slot = 0; slot < slotCount; ++slot)
        m_ports.push_back(std::make_unique<CUSBPort>(*this, static_cast<signed char>(slot)));
}

CUSBMan::~CUSBMan() {
    Stop();
    // The listener goes first, so that no arrival can fill a slot while the ports are being
    // emptied.
    m_backend->SetListener(nullptr);
    for (auto port = m_ports.rbegin(); port != m_ports.rend(); ++port)
        (*port)->Reset();
}

void CUSBMan::RequestDeviceListUpdate() {
    StartOnce(static_cast<int>(Timings().startupScan.count()));
}

void CUSBMan::Notify() {
    UpdateDeviceDriverList();
}

bool CUSBMan::UpdateDeviceDriverList() {
    // Listening starts before the listing, so a device plugged in between the two is not missed;
    // one reported by both is dropped in DeviceArrived.
    if (!m_listening) {
        m_backend->SetListener(this);
        m_listening = true;
    }
    for (uint32_t nativeId : m_backend->Enumerate())
        DeviceArrived(nativeId);
    return true;
}

void CUSBMan::DeviceArrived(uint32_t nativeId) {
    // A device reported twice (the start-up scan racing a hot-plug, the listing after a
    // wake) keeps its one slot.
    if (!m_list.IsMember(nativeId))
        LowLevel_NewDevice(nativeId);
}

void CUSBMan::DeviceLeft(uint32_t location) {
    LowLevel_RemoveDevice(location);
}

// Takes the first free slot; with none free the device is passed over and not listed. The slot is
// filled before the maker is known, because the handle reads the vendor id. A foreign device, or
// an exception on the way, the owner's callback included, gives the slot back.
void CUSBMan::LowLevel_NewDevice(uint32_t nativeId) {
    for (auto& port : m_ports) {
        if (port->handle)
            continue;
        try {
            m_list.Add(nativeId);
            port->nativeId = nativeId;
            port->handle = std::make_unique<CUSBHandle>(*m_backend, port->slot, nativeId);
            if (port->handle->GetCaps().GetVendorID() == GetVendorId()) {
                m_owner.DeviceAddedCallback(port->slot);
                return;
            }
        } catch (const std::exception&) {
        }
        FreeSlot(*port);
        return;
    }
}

void CUSBMan::LowLevel_RemoveDevice(uint32_t location) {
    for (auto& port : m_ports) {
        if (!port->handle || port->handle->GetLocation() != location)
            continue;
        // The stream is told before FreeSlot, which clears the callback, and the owner after it,
        // when the slot already reads as unallocated.
        if (port->handle->IsOpen())
            if (IStreamCallback* stream = port->callback)
                stream->StreamClosedCallback();
        FreeSlot(*port);
        m_owner.DeviceRemovedCallback(port->slot);
        return;
    }
}

void CUSBMan::FreeSlot(CUSBPort& port) {
    // Must come before Reset, which sets nativeId to 0.
    m_list.Remove(port.nativeId);
    port.Reset();
}

CDeviceCap* CUSBMan::GetCaps(signed char slot) {
    if (slot < 0 || slot >= GetSlotCount() || !m_ports[slot]->handle)
        return nullptr;
    return &m_ports[slot]->handle->GetCaps();
}

bool CUSBMan::IsPortAllocated(signed char slot) const {
    return slot >= 0 && slot < GetSlotCount() && m_ports[slot]->handle;
}

bool CUSBMan::IsPortOpen(signed char slot) const {
    return IsPortAllocated(slot) && m_ports[slot]->handle->IsOpen();
}

void CUSBMan::IgnorePort(signed char slot, bool ignore) {
    if (CDeviceCap* caps = GetCaps(slot))
        caps->SetIgnored(ignore);
}

void CUSBMan::Suspend() {
    for (auto& port : m_ports)
        if (port->handle && port->handle->IsOpen())
            LowLevel_RemoveDevice(port->handle->GetLocation());
}

void CUSBMan::Resume() {
    UpdateDeviceDriverList();
}

CUSBMan::CUSBPort& CUSBMan::OpenSlot(signed char slot) {
    if (!IsPortOpen(slot))
        throw XUSBException(kOpenFailed, kNativeNotOpen);
    return *m_ports[slot];
}

void CUSBMan::OpenPort(signed char slot, IStreamCallback* callback, bool startReading) {
    if (!IsPortAllocated(slot))
        throw XUSBException(kOpenFailed, kNativeNoDevice);
    CUSBPort& port = *m_ports[slot];
    // The port is made ready before the device is opened, as completions can arrive from the first
    // submit on.
    port.callback = callback;
    port.closing = false;
    port.readPending = false;
    try {
        port.handle->OpenDevice(&port);
        port.device = port.handle->GetDevice();
        if (port.handle->GetDevice()->HasInterruptPipe())
            port.SubmitInterruptRead();
        if (startReading)
            port.SubmitRead();
    } catch (const XUSBException& failure) {
        // A device held by another program keeps its slot and is marked ignored; other failures
        // free the slot, so the device has to be offered again by a later arrival or listing. The
        // caller gets the exception either way.
        if (failure.GetResult().type == kAccessDenied) {
            port.handle->GetCaps().SetIgnored(true);
            m_owner.ErrorCallback(slot, failure.GetResult());
        } else {
            FreeSlot(port);
        }
        throw;
    }
}

void CUSBMan::ClosePort(signed char slot) {
    if (!IsPortAllocated(slot))
        return;
    CUSBPort& port = *m_ports[slot];
    // Order matters: closing silences the cancelled transfers, Close waits for the completion
    // thread, and after that the pointer it used may go. The slot stays registered and OpenPort
    // can open it again.
    port.closing = true;
    port.handle->Close();
    port.device = nullptr;
    port.readPending = false;
    port.writePending = false;
}

void CUSBMan::ResumeReading(signed char slot, EPipe pipe) {
    if (!IsPortOpen(slot))
        return;
    CUSBPort& port = *m_ports[slot];
    try {
        if (pipe == EPipe::Interrupt)
            port.SubmitInterruptRead();
        else
            port.SubmitRead();
    } catch (const XUSBException& failure) {
        port.ReportError(failure.GetResult());
    }
}

int CUSBMan::WriteAsync(signed char slot, const void* data, unsigned long length, void* userData) {
    CUSBPort& port = OpenSlot(slot);
    if (length > kBufferSize)
        throw XUSBException(kWriteFailed, kNativeBadArgument);
    {
        std::unique_lock lock(port.writeMutex);
        if (!port.writeDone.wait_for(lock, Timings().writeWait, [&port] { return !port.writePending; }))
            throw XUSBException(kWriteFailed, kNativeTimeout);
        port.writePending = true;
    }
    // Both values are stored before the submit, because the completion can run before Submit
    // returns. The data is copied into the port's buffer, so the caller may release its own on
    // return.
    port.userData = userData;
    const int transactionId = GetNextTransactionID();
    port.transactionId = transactionId;
    std::memcpy(port.writeBuffer.data(), data, length);
    const int32_t native = port.handle->GetDevice()->Submit(EPipe::BulkOut, port.writeBuffer.data(), length);
    if (native != kNativeSuccess) {
        std::lock_guard lock(port.writeMutex);
        port.writePending = false;
        throw XUSBException(kWriteFailed, native);
    }
    return transactionId;
}

// Blocks the caller until the transfer ends or times out. It takes no transaction number, calls no
// stream and does not wait for a pending WriteAsync.
unsigned long CUSBMan::WriteSync(signed char slot, const void* data, unsigned long length) {
    CUSBPort& port = OpenSlot(slot);
    std::vector<uint8_t> bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
    size_t sent = 0;
    const int32_t native = port.handle->GetDevice()->TransferSync(EPipe::BulkOut, bytes.data(), length,
                                                                  Timings().syncWriteTimeoutMs, sent);
    if (native != kNativeSuccess)
        throw XUSBException(kWriteFailed, native);
    return length;
}

int CUSBMan::GetNextTransactionID() {
    std::lock_guard lock(gTransactionMutex);
    if (gTransactionCounter > kLastTransactionID)
        gTransactionCounter = 0;
    return gTransactionCounter++;
}

void CUSBMan::SetNextTransactionID(int next) {
    std::lock_guard lock(gTransactionMutex);
    gTransactionCounter = next;
}

} // namespace Quarn::USB
