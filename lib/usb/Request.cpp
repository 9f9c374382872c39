#include "lib/usb/Request.h"

namespace Dufa::USB::Request {

std::array<uint8_t, 8> SDeviceRequest::Bytes() const {
    return {requestType,
            request,
            static_cast<uint8_t>(value),
            static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(index),
            static_cast<uint8_t>(index >> 8),
            static_cast<uint8_t>(length),
            static_cast<uint8_t>(length >> 8)};
}

uint8_t GetDirection(const SDeviceRequest& request) {
    return request.requestType >> 7;
}
uint8_t GetType(const SDeviceRequest& request) {
    return (request.requestType >> 5) & 3;
}
uint8_t GetRecipient(const SDeviceRequest& request) {
    return request.requestType & 0x1F;
}
uint8_t GetEndpoint(const SDeviceRequest& request) {
    return request.index & 0x0F;
}
uint8_t GetEndpointDirection(const SDeviceRequest& request) {
    return (request.index >> 7) & 1;
}
uint8_t GetInterface(const SDeviceRequest& request) {
    return request.index & 0xFF;
}
uint8_t GetDescriptorType(const SDeviceRequest& request) {
    return request.value >> 8;
}
uint8_t GetDescriptorIndex(const SDeviceRequest& request) {
    return request.value & 0xFF;
}
uint8_t GetDeviceAddress(const SDeviceRequest& request) {
    return request.value & 0x7F;
}
uint16_t GetFeature(const SDeviceRequest& request) {
    return request.value;
}
uint16_t GetLanguageId(const SDeviceRequest& request) {
    return request.index;
}
uint8_t GetConfiguration(const SDeviceRequest& request) {
    return request.value & 0xFF;
}

namespace Standard {

void Init_DescriptorRequest(SDeviceRequest& request, EDirection direction, uint8_t descriptorType,
                            uint8_t descriptorIndex, uint16_t length, uint16_t languageId) {
    request.requestType = static_cast<uint8_t>(direction << 7);
    request.request = direction == kDeviceToHost ? 6 : 7;
    request.value = static_cast<uint16_t>(descriptorType * 256 + descriptorIndex);
    request.index = descriptorType == kStringDescriptor ? languageId : 0;
    request.length = length;
}

uint8_t GetCode(const SDeviceRequest& request) {
    return request.request;
}

} // namespace Standard

namespace Vendor {

void Init_ReqDevice(SDeviceRequest& request, EDirection direction, uint8_t code, uint16_t length,
                    uint16_t value) {
    request = {static_cast<uint8_t>((direction << 7) + 0x40), code, value, 0, length};
}

void Init_ReqInterface(SDeviceRequest& request, EDirection direction, uint8_t code, uint16_t interface,
                       uint16_t length, uint16_t value) {
    request = {static_cast<uint8_t>((direction << 7) + 0x41), code, value, interface, length};
}

uint8_t GetCode(const SDeviceRequest& request) {
    return request.request;
}

} // namespace Vendor

} // namespace Dufa::USB::Request
