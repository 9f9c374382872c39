#pragma once

#include <cstdint>

namespace Dufa::Port {

// The slot index of a protocol on its port.
enum EProtocolID : unsigned int {
    kProtocolDummy = 0,
    kProtocolUI = 6,
    kProtocolCtrl = 7,
    kProtocolInstrCtrl = 10,
    kProtocolFileTransfer = 12,
    kProtocolMIDIX = 13,
};

constexpr unsigned int kSlotCount = 16;

// Port error codes; codes outside 1 to 7 belong to the transport.
enum EPortError : int {
    kPortFailure = 1,
    kMessageCRCError = 2,
    kBufferSizeError = 3,
    kUnknownProtocol = 4,
    kUnregisteredProtocol = 5,
    kSendFailed = 6,
    kUnknownMessage = 7,
};

struct SResult {
    int32_t code = 0;
    uint32_t native = 0;
};

// The header of a received frame as the port recorded it.
struct SInfoI {
    uint32_t protocolId = 0;
    uint32_t version = 0;
    uint32_t messageId = 0;
    bool midi = false;
    uint32_t payloadLength = 0;
};

// Filled in by the outgoing prolog.
struct SInfoO {
    bool midi = false;
};

} // namespace Dufa::Port
