#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Quarn::USB::Socket {

// What travels between the device layer and a test peer over a local socket. On the wire a
// frame is its body's length (4 bytes, little-endian) followed by the body: the kind (1 byte),
// a sequence number (4 bytes) and the kind's fields. Numbers are little-endian throughout.
enum class EKind : uint8_t {
    // Host to peer; each call is answered by one kReply with its sequence number.
    kEnumerate = 1, // -> count, ids
    kDescribe,      // id -> descriptor fields
    kControl,       // id, request (8 bytes), data out -> data in
    kOpen,          // id -> handle, has interrupt pipe
    kSubmit,        // handle, pipe, length, data out
    kTransferSync,  // handle, pipe, length, timeout, data out -> transferred, data in
    // Host to peer, unanswered.
    kCancel, // handle, pipe
    kClose,  // handle
    // Peer to host.
    kReply,     // native code, then the call's answer
    kArrived,   // id
    kLeft,      // location
    kCompleted, // handle, pipe, native code, transferred, data in
};

// Bodies longer than this are refused: a bulk transfer never comes near it.
constexpr size_t kMaxBody = 4u << 20;

struct SFrame {
    SFrame() = default;
    explicit SFrame(EKind kind, uint32_t sequence = 0) : kind(kind), sequence(sequence) {}

    EKind kind = EKind::kReply;
    uint32_t sequence = 0;
    std::vector<uint8_t> fields;

    SFrame& Put8(uint8_t value);
    SFrame& Put16(uint16_t value);
    SFrame& Put32(uint32_t value);
    // A length (4 bytes) and the bytes.
    SFrame& PutBytes(const uint8_t* bytes, size_t length);
    SFrame& PutBytes(const std::vector<uint8_t>& bytes) { return PutBytes(bytes.data(), bytes.size()); }

    // The whole frame as sent.
    std::vector<uint8_t> Encode() const;
    // A body as received; none when it is too short or of no known kind.
    static std::optional<SFrame> Decode(std::vector<uint8_t> body);
};

// Reads a frame's fields in order; once a read runs past the end every later one fails
// too, so a caller checks Ok() once after reading all it needs.
class CFieldReader {
public:
    explicit CFieldReader(const SFrame& frame) : m_fields(frame.fields) {}
    uint8_t Get8();
    uint16_t Get16();
    uint32_t Get32();
    std::vector<uint8_t> GetBytes();
    bool Ok() const { return m_ok; }
    // Every field was read, and no more.
    bool Done() const { return m_ok && m_offset == m_fields.size(); }

private:
    uint32_t GetLittle(size_t size);

    const std::vector<uint8_t>& m_fields;
    size_t m_offset = 0;
    bool m_ok = true;
};

} // namespace Quarn::USB::Socket
