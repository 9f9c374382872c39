#include "lib/usb/socket/SocketBus.h"

#include "lib/usb/Result.h"
#include "lib/usb/socket/SocketOpenDevice.h"

#include <wx/app.h>

namespace Quarn::USB::Socket {

CSocketBus::CSocketBus(std::unique_ptr<CSocketLink> link) : m_link(std::move(link)) {
    if (m_link)
        m_reader = std::thread([this] { Read(); });
    else
        m_broken = true;
}

CSocketBus::~CSocketBus() {
    Stop();
}

void CSocketBus::Stop() {
    if (!m_link)
        return;
    m_link->Shutdown();
    if (m_reader.joinable())
        m_reader.join();
}

int32_t CSocketBus::Call(SFrame request, const std::function<bool(CFieldReader&)>& read) {
    std::unique_lock lock(m_mutex);
    if (m_broken)
        return kNativeNoDevice;
    request.sequence = m_nextSequence++;
    const uint32_t sequence = request.sequence;
    m_waiting[sequence];
    lock.unlock();
    if (!m_link->Send(request))
        m_link->Shutdown();
    lock.lock();
    m_answered.wait(lock, [&] { return m_broken || m_waiting[sequence].has_value(); });
    const std::optional<SFrame> reply = std::move(m_waiting[sequence]);
    m_waiting.erase(sequence);
    lock.unlock();
    if (!reply)
        return kNativeNoDevice;
    CFieldReader fields(*reply);
    const auto native = static_cast<int32_t>(fields.Get32());
    if ((read && !read(fields)) || !fields.Done()) {
        m_link->Shutdown();
        return kNativeNoDevice;
    }
    return native;
}

void CSocketBus::Post(const SFrame& message) {
    if (m_link && !m_link->Send(message))
        m_link->Shutdown();
}

void CSocketBus::SetListener(IBackendListener* listener) {
    m_box->listener = listener;
}

void CSocketBus::Learn(uint32_t nativeId, uint32_t location) {
    std::lock_guard lock(m_mutex);
    m_locations[nativeId] = location;
}

void CSocketBus::Attach(uint32_t handle, CSocketOpenDevice* device) {
    std::lock_guard lock(m_mutex);
    m_devices[handle] = device;
}

void CSocketBus::Detach(uint32_t handle) {
    std::lock_guard lock(m_mutex);
    m_devices.erase(handle);
}

void CSocketBus::Read() {
    SFrame frame;
    while (m_link->Receive(frame) == CSocketLink::kFrame && Dispatch(frame)) {
    }
    Broken();
}

bool CSocketBus::Dispatch(SFrame& frame) {
    CFieldReader fields(frame);
    switch (frame.kind) {
    case EKind::kReply: {
        std::lock_guard lock(m_mutex);
        auto waiting = m_waiting.find(frame.sequence);
        // Every reply starts with its native code.
        if (waiting == m_waiting.end() || waiting->second || frame.fields.size() < 4)
            return false;
        waiting->second = std::move(frame);
        m_answered.notify_all();
        return true;
    }
    case EKind::kArrived: {
        const uint32_t nativeId = fields.Get32();
        if (!fields.Done())
            return false;
        OnMainThread([nativeId](IBackendListener& listener) { listener.DeviceArrived(nativeId); });
        return true;
    }
    case EKind::kLeft: {
        const uint32_t location = fields.Get32();
        if (!fields.Done())
            return false;
        {
            std::lock_guard lock(m_mutex);
            std::erase_if(m_locations, [location](const auto& entry) { return entry.second == location; });
        }
        OnMainThread([location](IBackendListener& listener) { listener.DeviceLeft(location); });
        return true;
    }
    case EKind::kCompleted:
        return Completed(frame);
    default:
        return false;
    }
}

bool CSocketBus::Completed(const SFrame& frame) {
    CFieldReader fields(frame);
    const uint32_t handle = fields.Get32();
    const uint8_t pipe = fields.Get8();
    const auto native = static_cast<int32_t>(fields.Get32());
    const uint32_t transferred = fields.Get32();
    const std::vector<uint8_t> data = fields.GetBytes();
    if (!fields.Done() || pipe > static_cast<uint8_t>(EPipe::Interrupt))
        return false;
    std::lock_guard lock(m_mutex);
    auto device = m_devices.find(handle);
    // A device closed meanwhile no longer hears of its transfers.
    return device == m_devices.end() ||
           device->second->Complete(static_cast<EPipe>(pipe), native, transferred, data);
}

void CSocketBus::Broken() {
    std::map<uint32_t, uint32_t> locations;
    {
        std::lock_guard lock(m_mutex);
        m_broken = true;
        for (auto& [handle, device] : m_devices)
            device->Fail(kNativeNoDevice);
        locations.swap(m_locations);
    }
    m_answered.notify_all();
    for (const auto& [nativeId, location] : locations)
        OnMainThread([location = location](IBackendListener& listener) { listener.DeviceLeft(location); });
}

void CSocketBus::OnMainThread(std::function<void(IBackendListener&)> call) {
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app)
        return;
    app->CallAfter([box = m_box, call = std::move(call)] {
        if (box->listener)
            call(*box->listener);
    });
}

} // namespace Quarn::USB::Socket
