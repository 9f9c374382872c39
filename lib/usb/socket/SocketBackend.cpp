#include "lib/usb/socket/SocketBackend.h"

#include "lib/usb/Result.h"
#include "lib/usb/socket/SocketBus.h"
#include "lib/usb/socket/SocketOpenDevice.h"

#include <wx/log.h>

#include <cstring>

namespace Quarn::USB::Socket {

namespace {

class CSocketBackend : public IBackend {
public:
    explicit CSocketBackend(std::unique_ptr<CSocketLink> link)
        : m_bus(std::make_shared<CSocketBus>(std::move(link))) {}
    ~CSocketBackend() override { m_bus->Stop(); }

    void SetListener(IBackendListener* listener) override { m_bus->SetListener(listener); }

    std::vector<uint32_t> Enumerate() override {
        std::vector<uint32_t> ids;
        const int32_t native = m_bus->Call(SFrame(EKind::kEnumerate), [&](CFieldReader& fields) {
            const uint32_t count = fields.Get32();
            for (uint32_t index = 0; index < count && fields.Ok(); ++index)
                ids.push_back(fields.Get32());
            return true;
        });
        return native == kNativeSuccess ? ids : std::vector<uint32_t>();
    }

    int32_t Describe(uint32_t nativeId, SDeviceDescriptor& descriptor) override {
        SDeviceDescriptor read;
        const int32_t native =
            m_bus->Call(SFrame(EKind::kDescribe).Put32(nativeId), [&](CFieldReader& fields) {
                read.vendorId = fields.Get16();
                read.productId = fields.Get16();
                read.location = fields.Get32();
                read.manufacturerIndex = fields.Get8();
                read.productIndex = fields.Get8();
                read.serialIndex = fields.Get8();
                read.numConfigurations = fields.Get8();
                read.numEndpoints = fields.Get8();
                return true;
            });
        if (native == kNativeSuccess) {
            descriptor = read;
            m_bus->Learn(nativeId, read.location);
        }
        return native;
    }

    int32_t ControlRequest(uint32_t nativeId, const Dufa::USB::Request::SDeviceRequest& request,
                           uint8_t* data, size_t& transferred) override {
        transferred = 0;
        const bool out = Dufa::USB::Request::GetDirection(request) == Dufa::USB::Request::kHostToDevice;
        SFrame call(EKind::kControl);
        call.Put32(nativeId).Put8(request.requestType).Put8(request.request).Put16(request.value);
        call.Put16(request.index).Put16(request.length).PutBytes(data, out ? request.length : 0);
        // An overrun still brings its data.
        return m_bus->Call(std::move(call), [&](CFieldReader& fields) {
            const std::vector<uint8_t> answer = fields.GetBytes();
            if (answer.size() > request.length)
                return false;
            if (!answer.empty())
                std::memcpy(data, answer.data(), answer.size());
            transferred = answer.size();
            return true;
        });
    }

    int32_t Open(uint32_t nativeId, ITransferSink* sink, std::unique_ptr<IOpenDevice>& device) override {
        uint32_t handle = 0;
        bool hasInterrupt = false;
        const int32_t native = m_bus->Call(SFrame(EKind::kOpen).Put32(nativeId), [&](CFieldReader& fields) {
            handle = fields.Get32();
            hasInterrupt = fields.Get8() != 0;
            return true;
        });
        if (native == kNativeSuccess)
            device = std::make_unique<CSocketOpenDevice>(m_bus, handle, sink, hasInterrupt);
        return native;
    }

private:
    std::shared_ptr<CSocketBus> m_bus;
};

} // namespace

std::unique_ptr<IBackend> MakeSocketBackend(const std::string& path) {
    std::unique_ptr<CSocketLink> link = CSocketLink::Connect(path);
    if (!link)
        wxLogError("No test instrument answers at %s.", path);
    return MakeSocketBackend(std::move(link));
}

std::unique_ptr<IBackend> MakeSocketBackend(std::unique_ptr<CSocketLink> link) {
    return std::make_unique<CSocketBackend>(std::move(link));
}

} // namespace Quarn::USB::Socket
