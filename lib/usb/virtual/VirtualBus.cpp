#include "lib/usb/virtual/VirtualBus.h"

#include "lib/usb/CompletionThread.h"
#include "lib/usb/Result.h"
#include "lib/usb/SystemPower.h"

#include <wx/strconv.h>

#include <algorithm>
#include <cstring>

namespace Quarn::USB {

namespace Request = Dufa::USB::Request;

// An open virtual device: pending transfers per pipe and one thread running completions.
class CVirtualOpenDevice : public IOpenDevice {
public:
    CVirtualOpenDevice(std::shared_ptr<CVirtualBus> bus, uint32_t nativeId, ITransferSink* sink,
                       bool hasInterrupt)
        : m_bus(std::move(bus)), m_nativeId(nativeId), m_sink(sink), m_hasInterrupt(hasInterrupt) {}

    ~CVirtualOpenDevice() override {
        {
            std::lock_guard lock(m_bus->m_mutex);
            auto entry = m_bus->m_devices.find(m_nativeId);
            if (entry != m_bus->m_devices.end() && entry->second.open == this)
                entry->second.open = nullptr;
        }
        Cancel(EPipe::BulkIn);
        Cancel(EPipe::BulkOut);
        Cancel(EPipe::Interrupt);
    }

    bool HasInterruptPipe() const override { return m_hasInterrupt; }

    int32_t Submit(EPipe pipe, uint8_t* buffer, size_t length) override {
        CVirtualBus::Watcher watcher;
        std::vector<uint8_t> written;
        {
            std::lock_guard lock(m_mutex);
            if (m_gone)
                return kNativeNoDevice;
            if (auto failure = m_failNext.find(pipe); failure != m_failNext.end()) {
                const int32_t native = failure->second;
                m_failNext.erase(failure);
                return native;
            }
            m_pending[pipe] = {buffer, length};
            if (pipe == EPipe::BulkOut) {
                watcher = m_bus->RecordWrite(m_nativeId, buffer, length);
                if (watcher)
                    written.assign(buffer, buffer + length);
                if (!m_holdWrites)
                    CompleteLocked(pipe, kNativeSuccess, buffer, length);
            } else {
                MatchLocked(pipe);
            }
        }
        if (watcher)
            watcher(written);
        return kNativeSuccess;
    }

    int32_t TransferSync(EPipe pipe, uint8_t* buffer, size_t length, unsigned int,
                         size_t& transferred) override {
        CVirtualBus::Watcher watcher;
        {
            std::lock_guard lock(m_mutex);
            if (m_gone)
                return kNativeNoDevice;
            transferred = 0;
            if (pipe != EPipe::BulkOut)
                return kNativeTimeout;
            watcher = m_bus->RecordWrite(m_nativeId, buffer, length);
            transferred = length;
        }
        if (watcher)
            watcher(std::vector<uint8_t>(buffer, buffer + length));
        return kNativeSuccess;
    }

    void Cancel(EPipe pipe) override {
        std::lock_guard lock(m_mutex);
        if (m_pending.count(pipe))
            CompleteLocked(pipe, kNativeAborted, nullptr, 0);
    }

    void Inbound(EPipe pipe, int32_t native, std::vector<uint8_t> bytes) {
        std::lock_guard lock(m_mutex);
        m_inbound[pipe].push_back({native, std::move(bytes)});
        MatchLocked(pipe);
    }

    size_t Unread(EPipe pipe) {
        std::lock_guard lock(m_mutex);
        return m_inbound[pipe].size();
    }

    bool IsIdle() { return m_completions.IsIdle(); }

    void FailNext(EPipe pipe, int32_t native) {
        std::lock_guard lock(m_mutex);
        m_failNext[pipe] = native;
    }

    void HoldWrites(bool held) {
        std::lock_guard lock(m_mutex);
        m_holdWrites = held;
        if (!held && m_pending.count(EPipe::BulkOut))
            CompleteLocked(EPipe::BulkOut, kNativeSuccess, nullptr, m_pending[EPipe::BulkOut].length);
    }

    void Unplug() {
        std::lock_guard lock(m_mutex);
        m_gone = true;
        for (EPipe pipe : {EPipe::BulkIn, EPipe::BulkOut, EPipe::Interrupt})
            if (m_pending.count(pipe))
                CompleteLocked(pipe, kNativeNoDevice, nullptr, 0);
    }

private:
    struct SPending {
        uint8_t* buffer = nullptr;
        size_t length = 0;
    };
    struct SInbound {
        int32_t native = 0;
        std::vector<uint8_t> bytes;
    };

    void MatchLocked(EPipe pipe) {
        auto& queue = m_inbound[pipe];
        if (queue.empty() || !m_pending.count(pipe))
            return;
        SInbound next = std::move(queue.front());
        queue.pop_front();
        SPending& pending = m_pending[pipe];
        const size_t bytes = std::min(next.bytes.size(), pending.length);
        if (bytes > 0)
            std::memcpy(pending.buffer, next.bytes.data(), bytes);
        CompleteLocked(pipe, next.native, nullptr, bytes);
    }

    // Queues the completion for the device thread; the copy into the buffer is already done.
    void CompleteLocked(EPipe pipe, int32_t native, const uint8_t*, size_t bytes) {
        m_pending.erase(pipe);
        m_completions.Post([this, pipe, native, bytes] { m_sink->TransferDone(pipe, native, bytes); });
    }

    std::shared_ptr<CVirtualBus> m_bus;
    uint32_t m_nativeId;
    ITransferSink* m_sink;
    bool m_hasInterrupt;
    std::mutex m_mutex;
    std::map<EPipe, SPending> m_pending;
    std::map<EPipe, std::deque<SInbound>> m_inbound;
    std::map<EPipe, int32_t> m_failNext;
    bool m_holdWrites = false;
    bool m_gone = false;
    // Last, so that it runs the completions still posted and ends before the rest goes.
    CCompletionThread m_completions;
};

class CVirtualBackend : public IBackend {
public:
    explicit CVirtualBackend(std::shared_ptr<CVirtualBus> bus)
        : m_bus(std::move(bus)), m_followSystemPower(m_bus->m_followSystemPower) {}

    void SetListener(IBackendListener* listener) override {
        {
            std::lock_guard lock(m_bus->m_mutex);
            m_bus->m_listener = listener;
        }
        if (m_followSystemPower)
            m_power = listener ? std::make_unique<CSystemPowerWatch>(*listener) : nullptr;
    }

    std::vector<uint32_t> Enumerate() override {
        std::lock_guard lock(m_bus->m_mutex);
        std::vector<uint32_t> ids;
        for (const auto& [id, entry] : m_bus->m_devices)
            ids.push_back(id);
        return ids;
    }

    int32_t Describe(uint32_t nativeId, SDeviceDescriptor& descriptor) override {
        std::lock_guard lock(m_bus->m_mutex);
        auto found = m_bus->m_devices.find(nativeId);
        if (found == m_bus->m_devices.end())
            return kNativeNoDevice;
        const SVirtualDevice& device = found->second.device;
        descriptor = {device.vendorId,          device.productId,   found->second.location, 1, 2, 3,
                      device.numConfigurations, device.numEndpoints};
        return kNativeSuccess;
    }

    int32_t ControlRequest(uint32_t nativeId, const Request::SDeviceRequest& request, uint8_t* data,
                           size_t& transferred) override {
        std::lock_guard lock(m_bus->m_mutex);
        transferred = 0;
        auto found = m_bus->m_devices.find(nativeId);
        if (found == m_bus->m_devices.end())
            return kNativeNoDevice;
        const SVirtualDevice& device = found->second.device;
        std::vector<uint8_t> answer;
        if (Request::GetType(request) == 0) {
            if (Request::Standard::GetCode(request) != 6 ||
                Request::GetDescriptorType(request) != Request::Standard::kStringDescriptor)
                return kNativePipeStalled;
            answer = StringDescriptor(device, Request::GetDescriptorIndex(request));
        } else {
            auto known = device.vendorAnswers.find(Request::Vendor::GetCode(request));
            if (known == device.vendorAnswers.end())
                return kNativePipeStalled;
            answer = known->second;
        }
        transferred = std::min<size_t>(answer.size(), request.length);
        if (transferred > 0)
            std::memcpy(data, answer.data(), transferred);
        return Request::GetType(request) != 0 && device.overrunAnswers ? kNativeOverrun : kNativeSuccess;
    }

    int32_t Open(uint32_t nativeId, ITransferSink* sink, std::unique_ptr<IOpenDevice>& device) override {
        bool hasInterrupt = false;
        {
            std::lock_guard lock(m_bus->m_mutex);
            auto found = m_bus->m_devices.find(nativeId);
            if (found == m_bus->m_devices.end())
                return kNativeNoDevice;
            SEntryRef entry = found->second;
            ++entry.openAttempts;
            if (entry.held)
                return kNativeExclusiveAccess;
            if (entry.openFailure != 0)
                return entry.openFailure;
            hasInterrupt = entry.device.hasInterruptPipe;
        }
        auto open = std::make_unique<CVirtualOpenDevice>(m_bus, nativeId, sink, hasInterrupt);
        {
            std::lock_guard lock(m_bus->m_mutex);
            m_bus->m_devices[nativeId].open = open.get();
        }
        device = std::move(open);
        return kNativeSuccess;
    }

private:
    using SEntryRef = CVirtualBus::SEntry&;

    static std::vector<uint8_t> StringDescriptor(const SVirtualDevice& device, uint8_t index) {
        const wxString* text = index == 1   ? &device.manufacturer
                               : index == 2 ? &device.product
                                            : &device.serialNumber;
        const wxCharBuffer utf16 = text->mb_str(wxMBConvUTF16LE());
        const size_t length = std::min<size_t>(utf16.length(), 252);
        std::vector<uint8_t> descriptor(length + 2);
        descriptor[0] = static_cast<uint8_t>(length + 2);
        descriptor[1] = 3;
        std::copy_n(utf16.data(), length, descriptor.begin() + 2);
        return descriptor;
    }

    std::shared_ptr<CVirtualBus> m_bus;
    bool m_followSystemPower;
    std::unique_ptr<CSystemPowerWatch> m_power;
};

std::shared_ptr<CVirtualBus> CVirtualBus::Create() {
    return std::shared_ptr<CVirtualBus>(new CVirtualBus());
}

std::unique_ptr<IBackend> CVirtualBus::MakeBackend() {
    return std::make_unique<CVirtualBackend>(shared_from_this());
}

uint32_t CVirtualBus::Plug(const SVirtualDevice& device) {
    IBackendListener* listener = nullptr;
    uint32_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        id = m_nextId++;
        SEntry& entry = m_devices[id];
        entry.device = device;
        entry.location = 0x14000000u + id;
        listener = m_listener;
    }
    if (listener)
        listener->DeviceArrived(id);
    return id;
}

void CVirtualBus::Unplug(uint32_t nativeId) {
    IBackendListener* listener = nullptr;
    uint32_t location = 0;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_devices.find(nativeId);
        if (found == m_devices.end())
            return;
        if (found->second.open)
            found->second.open->Unplug();
        location = found->second.location;
        found->second.open = nullptr;
        m_devices.erase(found);
        listener = m_listener;
    }
    if (listener)
        listener->DeviceLeft(location);
}

void CVirtualBus::Hold(uint32_t nativeId, bool held) {
    std::lock_guard lock(m_mutex);
    if (auto found = m_devices.find(nativeId); found != m_devices.end())
        found->second.held = held;
}

void CVirtualBus::FailOpen(uint32_t nativeId, int32_t native) {
    std::lock_guard lock(m_mutex);
    if (auto found = m_devices.find(nativeId); found != m_devices.end())
        found->second.openFailure = native;
}

void CVirtualBus::WithOpen(uint32_t nativeId, const std::function<void(CVirtualOpenDevice&)>& action) {
    std::lock_guard lock(m_mutex);
    auto found = m_devices.find(nativeId);
    if (found != m_devices.end() && found->second.open)
        action(*found->second.open);
}

void CVirtualBus::FailNextSubmit(uint32_t nativeId, EPipe pipe, int32_t native) {
    WithOpen(nativeId, [&](CVirtualOpenDevice& open) { open.FailNext(pipe, native); });
}

void CVirtualBus::Answer(uint32_t nativeId, const std::vector<uint8_t>& bytes) {
    WithOpen(nativeId, [&](CVirtualOpenDevice& open) { open.Inbound(EPipe::BulkIn, kNativeSuccess, bytes); });
}

void CVirtualBus::Stall(uint32_t nativeId) {
    WithOpen(nativeId, [](CVirtualOpenDevice& open) { open.Inbound(EPipe::BulkIn, kNativePipeStalled, {}); });
}

void CVirtualBus::TimeOut(uint32_t nativeId) {
    WithOpen(nativeId, [](CVirtualOpenDevice& open) { open.Inbound(EPipe::BulkIn, kNativeTimeout, {}); });
}

void CVirtualBus::Interrupt(uint32_t nativeId, const std::vector<uint8_t>& bytes) {
    WithOpen(nativeId,
             [&](CVirtualOpenDevice& open) { open.Inbound(EPipe::Interrupt, kNativeSuccess, bytes); });
}

size_t CVirtualBus::Unread(uint32_t nativeId, EPipe pipe) {
    size_t unread = 0;
    WithOpen(nativeId, [&](CVirtualOpenDevice& open) { unread = open.Unread(pipe); });
    return unread;
}

bool CVirtualBus::IsIdle(uint32_t nativeId) {
    bool idle = true;
    WithOpen(nativeId, [&](CVirtualOpenDevice& open) { idle = open.IsIdle(); });
    return idle;
}

void CVirtualBus::HoldWrites(uint32_t nativeId, bool held) {
    WithOpen(nativeId, [held](CVirtualOpenDevice& open) { open.HoldWrites(held); });
}

CVirtualBus::Watcher CVirtualBus::RecordWrite(uint32_t nativeId, const uint8_t* bytes, size_t length) {
    std::lock_guard lock(m_logMutex);
    m_written[nativeId].emplace_back(bytes, bytes + length);
    auto watcher = m_watchers.find(nativeId);
    return watcher == m_watchers.end() ? Watcher() : watcher->second;
}

void CVirtualBus::Watch(uint32_t nativeId, Watcher watcher) {
    std::lock_guard lock(m_logMutex);
    if (watcher)
        m_watchers[nativeId] = std::move(watcher);
    else
        m_watchers.erase(nativeId);
}

std::vector<std::vector<uint8_t>> CVirtualBus::Written(uint32_t nativeId) {
    std::lock_guard lock(m_logMutex);
    return m_written[nativeId];
}

bool CVirtualBus::IsOpen(uint32_t nativeId) {
    std::lock_guard lock(m_mutex);
    auto found = m_devices.find(nativeId);
    return found != m_devices.end() && found->second.open;
}

void CVirtualBus::Sleep() {
    if (IBackendListener* listener = Listener())
        listener->SystemWillSleep();
}

void CVirtualBus::Wake() {
    if (IBackendListener* listener = Listener())
        listener->SystemHasPoweredOn();
}

void CVirtualBus::FollowSystemPower(bool follow) {
    m_followSystemPower = follow;
}

IBackendListener* CVirtualBus::Listener() {
    std::lock_guard lock(m_mutex);
    return m_listener;
}

int CVirtualBus::OpenAttempts(uint32_t nativeId) {
    std::lock_guard lock(m_mutex);
    auto found = m_devices.find(nativeId);
    return found == m_devices.end() ? 0 : found->second.openAttempts;
}

} // namespace Quarn::USB
