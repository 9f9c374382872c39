#pragma once

#include <array>
#include <cstdint>

namespace Dufa::USB::Request {

// The eight-byte SETUP packet of a control transfer.
struct SDeviceRequest {
    uint8_t requestType = 0;
    uint8_t request = 0;
    uint16_t value = 0;
    uint16_t index = 0;
    uint16_t length = 0;

    // Little-endian, as on the wire.
    std::array<uint8_t, 8> Bytes() const;
};

enum EDirection : uint8_t { kHostToDevice = 0, kDeviceToHost = 1 };

uint8_t GetDirection(const SDeviceRequest& request);
uint8_t GetType(const SDeviceRequest& request);
uint8_t GetRecipient(const SDeviceRequest& request);
uint8_t GetEndpoint(const SDeviceRequest& request);
uint8_t GetEndpointDirection(const SDeviceRequest& request);
uint8_t GetInterface(const SDeviceRequest& request);
uint8_t GetDescriptorType(const SDeviceRequest& request);
uint8_t GetDescriptorIndex(const SDeviceRequest& request);
uint8_t GetDeviceAddress(const SDeviceRequest& request);
uint16_t GetFeature(const SDeviceRequest& request);
uint16_t GetLanguageId(const SDeviceRequest& request);
uint8_t GetConfiguration(const SDeviceRequest& request);

namespace Standard {
constexpr uint8_t kStringDescriptor = 3;
void Init_DescriptorRequest(SDeviceRequest& request, EDirection direction, uint8_t descriptorType,
                            uint8_t descriptorIndex, uint16_t length, uint16_t languageId);
uint8_t GetCode(const SDeviceRequest& request);
} // namespace Standard

namespace Vendor {
enum ECode : uint8_t { kModel = 0, kVersion = 4, kBuild = 5, kMaxBulkBufferSize = 8, kInterfaceType = 9 };
void Init_ReqDevice(SDeviceRequest& request, EDirection direction, uint8_t code, uint16_t length,
                    uint16_t value);
void Init_ReqInterface(SDeviceRequest& request, EDirection direction, uint8_t code, uint16_t interface,
                       uint16_t length, uint16_t value);
uint8_t GetCode(const SDeviceRequest& request);
} // namespace Vendor

} // namespace Dufa::USB::Request
