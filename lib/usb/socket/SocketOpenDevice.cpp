#include "lib/usb/socket/SocketOpenDevice.h"

#include "lib/usb/Result.h"
#include "lib/usb/socket/SocketBus.h"

#include <cstring>

namespace Quarn::USB::Socket {

namespace {

bool IsOut(EPipe pipe) {
    return pipe == EPipe::BulkOut;
}

} // namespace

CSocketOpenDevice::CSocketOpenDevice(std::shared_ptr<CSocketBus> bus, uint32_t handle, ITransferSink* sink,
                                     bool hasInterrupt)
    : m_bus(std::move(bus)), m_handle(handle), m_sink(sink), m_hasInterrupt(hasInterrupt) {
    m_bus->Attach(m_handle, this);
}

CSocketOpenDevice::~CSocketOpenDevice() {
    m_bus->Detach(m_handle);
    m_bus->Post(SFrame(EKind::kClose).Put32(m_handle));
    std::lock_guard lock(m_mutex);
    m_closing = true;
    for (size_t pipe = 0; pipe < m_pending.size(); ++pipe)
        if (m_pending[pipe].busy)
            CompleteLocked(static_cast<EPipe>(pipe), kNativeAborted, 0);
}

int32_t CSocketOpenDevice::Submit(EPipe pipe, uint8_t* buffer, size_t length) {
    SPending& pending = m_pending[static_cast<size_t>(pipe)];
    {
        std::lock_guard lock(m_mutex);
        if (m_closing)
            return kNativeAborted;
        if (pending.busy)
            return kNativeBadArgument;
        pending = {buffer, length, true};
    }
    SFrame request(EKind::kSubmit);
    request.Put32(m_handle).Put8(static_cast<uint8_t>(pipe)).Put32(static_cast<uint32_t>(length));
    request.PutBytes(buffer, IsOut(pipe) ? length : 0);
    const int32_t native = m_bus->Call(std::move(request));
    if (native != kNativeSuccess) {
        std::lock_guard lock(m_mutex);
        // A link that broke meanwhile has already completed the transfer: that reports it.
        if (!pending.busy)
            return kNativeSuccess;
        pending.busy = false;
    }
    return native;
}

int32_t CSocketOpenDevice::TransferSync(EPipe pipe, uint8_t* buffer, size_t length, unsigned int timeoutMs,
                                        size_t& transferred) {
    transferred = 0;
    SFrame request(EKind::kTransferSync);
    request.Put32(m_handle).Put8(static_cast<uint8_t>(pipe)).Put32(static_cast<uint32_t>(length));
    request.Put32(timeoutMs).PutBytes(buffer, IsOut(pipe) ? length : 0);
    return m_bus->Call(std::move(request), [&](CFieldReader& fields) {
        const uint32_t done = fields.Get32();
        const std::vector<uint8_t> data = fields.GetBytes();
        if (done > length || data.size() > length)
            return false;
        if (!data.empty())
            std::memcpy(buffer, data.data(), data.size());
        transferred = done;
        return true;
    });
}

void CSocketOpenDevice::Cancel(EPipe pipe) {
    m_bus->Post(SFrame(EKind::kCancel).Put32(m_handle).Put8(static_cast<uint8_t>(pipe)));
}

bool CSocketOpenDevice::Complete(EPipe pipe, int32_t native, uint32_t transferred,
                                 const std::vector<uint8_t>& data) {
    std::lock_guard lock(m_mutex);
    SPending& pending = m_pending[static_cast<size_t>(pipe)];
    if (!pending.busy)
        return false;
    if (transferred > pending.length || (!IsOut(pipe) && data.size() != transferred) ||
        (IsOut(pipe) && !data.empty()))
        return false;
    if (!data.empty())
        std::memcpy(pending.buffer, data.data(), data.size());
    CompleteLocked(pipe, native, transferred);
    return true;
}

void CSocketOpenDevice::Fail(int32_t native) {
    std::lock_guard lock(m_mutex);
    for (size_t pipe = 0; pipe < m_pending.size(); ++pipe)
        if (m_pending[pipe].busy)
            CompleteLocked(static_cast<EPipe>(pipe), native, 0);
}

void CSocketOpenDevice::CompleteLocked(EPipe pipe, int32_t native, size_t bytes) {
    m_pending[static_cast<size_t>(pipe)].busy = false;
    m_completions.Post([this, pipe, native, bytes] { m_sink->TransferDone(pipe, native, bytes); });
}

} // namespace Quarn::USB::Socket
