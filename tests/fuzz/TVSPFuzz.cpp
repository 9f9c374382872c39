// TVSP files: the reader made directly and through the factory.
#include "lib/foundation/CRC.h"
#include "tests/fuzz/ContainerFuzz.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wxInitializer wx;
    return ContainerFuzz::Run<Quarn::FileStream::CVSPFileInputStream>(data, size);
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    // The code is written high byte first in both the block and the file header: 1088 gives 04 40
    // and 1060 gives 04 24.
    for (uint16_t code : {1088, 1060}) {
        std::string block;
        block += static_cast<char>(code >> 8);
        block += static_cast<char>(code);
        // The explicit length of 3 keeps the zero byte, which would otherwise end the string
        // early.
        block += std::string("\x04\0\x03", 3) + std::string(97, '\x11') + '\x09' + "content";
        // The sum covers the finished block, so it is taken before the header, which holds it, is
        // put in front.
        const uint32_t sum = Dufa::Checksum::Get32(block.data(), static_cast<unsigned>(block.size()), 0);
        std::string file = "TVSP";
        file += static_cast<char>(code >> 8);
        file += static_cast<char>(code);
        for (int shift = 24; shift >= 0; shift -= 8)
            file += static_cast<char>(sum >> shift);
        file += std::string(12, '\0') + block;
        add(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    }
}
