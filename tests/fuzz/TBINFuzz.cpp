// TBIN files: the reader made directly and through the factory.
#include "lib/foundation/CRC.h"
#include "lib/foundation/filestream/DODIFileStream.h"
#include "tests/fuzz/ContainerFuzz.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wxInitializer wx;
    return ContainerFuzz::Run<Quarn::FileStream::DODIFileInputStream>(data, size);
}

namespace {

// Writes the low byte first: 0x90002 in four bytes becomes 02 00 09 00.
void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
}

// Makes 24 bytes in a fixed order. Four bytes are copied from the type whatever they hold, so it
// must point to at least four; a three-letter type needs its zero written out.
std::string Header(uint32_t headerVersion, const char* type) {
    std::string out = "TBIN";
    PutLE(out, headerVersion, 4);
    out.append(type, 4);
    PutLE(out, 0xFFFF, 2);
    PutLE(out, 3, 2);
    PutLE(out, 0x90002, 4);
    PutLE(out, 0xFFFFFFFF, 4);
    return out;
}

} // namespace

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    const std::string payload =
        "TVSP\x04\x40\0\0\0\0 twelve bytes\x04\x40\x05\0\x02 and the rest of the block";
    std::string v1 = Header(1, "vsp\0");
    // In this version the checksum covers the payload alone and sits between the header and
    // sixteen zero bytes.
    PutLE(v1, Dufa::CRC::CCRC32X(payload.data(), static_cast<unsigned>(payload.size())).Get(), 4);
    v1 += std::string(16, '\0') + payload;
    add(reinterpret_cast<const uint8_t*>(v1.data()), v1.size());

    std::string v0 = Header(0, "vsmp") + payload;
    // Here the checksum covers header and payload together, so it is taken once both are in place
    // and its two bytes go last.
    PutLE(v0, Dufa::CRC::CCRC16(v0.data(), static_cast<unsigned>(v0.size())).Get(), 2);
    add(reinterpret_cast<const uint8_t*>(v0.data()), v0.size());
}
