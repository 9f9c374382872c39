#include "lib/usb/socket/SocketFrame.h"

namespace Quarn::USB::Socket {

namespace {

void PutLittle(std::vector<uint8_t>& out, uint32_t value, size_t size) {
    for (size_t index = 0; index < size; ++index)
        out.push_back(static_cast<uint8_t>(value >> (8 * index)));
}

constexpr size_t kHeaderSize = 5;

} // namespace

SFrame& SFrame::Put8(uint8_t value) {
    fields.push_back(value);
    return *this;
}

SFrame& SFrame::Put16(uint16_t value) {
    PutLittle(fields, value, 2);
    return *this;
}

SFrame& SFrame::Put32(uint32_t value) {
    PutLittle(fields, value, 4);
    return *this;
}

SFrame& SFrame::PutBytes(const uint8_t* bytes, size_t length) {
    Put32(static_cast<uint32_t>(length));
    if (length > 0)
        fields.insert(fields.end(), bytes, bytes + length);
    return *this;
}

std::vector<uint8_t> SFrame::Encode() const {
    std::vector<uint8_t> out;
    out.reserve(4 + kHeaderSize + fields.size());
    PutLittle(out, static_cast<uint32_t>(kHeaderSize + fields.size()), 4);
    out.push_back(static_cast<uint8_t>(kind));
    PutLittle(out, sequence, 4);
    out.insert(out.end(), fields.begin(), fields.end());
    return out;
}

std::optional<SFrame> SFrame::Decode(std::vector<uint8_t> body) {
    if (body.size() < kHeaderSize || body[0] < static_cast<uint8_t>(EKind::kEnumerate) ||
        body[0] > static_cast<uint8_t>(EKind::kCompleted))
        return std::nullopt;
    SFrame frame;
    frame.kind = static_cast<EKind>(body[0]);
    frame.sequence = static_cast<uint32_t>(body[1]) | static_cast<uint32_t>(body[2]) << 8 |
                     static_cast<uint32_t>(body[3]) << 16 | static_cast<uint32_t>(body[4]) << 24;
    body.erase(body.begin(), body.begin() + kHeaderSize);
    frame.fields = std::move(body);
    return frame;
}

uint32_t CFieldReader::GetLittle(size_t size) {
    if (!m_ok || m_fields.size() - m_offset < size) {
        m_ok = false;
        return 0;
    }
    uint32_t value = 0;
    for (size_t index = 0; index < size; ++index)
        value |= static_cast<uint32_t>(m_fields[m_offset + index]) << (8 * index);
    m_offset += size;
    return value;
}

uint8_t CFieldReader::Get8() {
    return static_cast<uint8_t>(GetLittle(1));
}

uint16_t CFieldReader::Get16() {
    return static_cast<uint16_t>(GetLittle(2));
}

uint32_t CFieldReader::Get32() {
    return GetLittle(4);
}

std::vector<uint8_t> CFieldReader::GetBytes() {
    const uint32_t length = Get32();
    if (!m_ok || m_fields.size() - m_offset < length) {
        m_ok = false;
        return {};
    }
    std::vector<uint8_t> bytes(m_fields.begin() + static_cast<std::ptrdiff_t>(m_offset),
                               m_fields.begin() + static_cast<std::ptrdiff_t>(m_offset + length));
    m_offset += length;
    return bytes;
}

} // namespace Quarn::USB::Socket
