// Drives a bit reader and writer with operations taken from the input itself, over
// buffers of exactly the input's size: every access must stay inside them.
#include "lib/foundation/BitStream.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The limit keeps a run short. It means at most 32768 bits, so the 16-bit positions used below
    // can point past the end of any input.
    if (size > 4096)
        return 0;
    const unsigned int bits = static_cast<unsigned int>(size) * 8;
    // Two readers over the same bytes with positions of their own: script supplies operations and
    // operands, in is the reader under test.
    Dufa::CBitStreamI script(data, bits);
    Dufa::CBitStreamI in(data, bits);
    std::vector<uint8_t> out(data, data + size);
    Dufa::CBitStreamO writer(out.data(), bits);

    // Only the operation byte is sure to be there; the operands read after it may run past the
    // end, which is part of the test.
    while (script.GetPos() + 8 <= script.GetSize()) {
        // The top two bits choose the case and the low six the width: 0x48 is case 1 with width 8.
        const unsigned int op = script.Rd_U8();
        const unsigned int width = op & 0x3F; // widths up to 63, beyond what any access serves
        switch (op >> 6) {
        case 0: {
            const unsigned int at = writer.GetPos();
            const uint32_t value = in.Rd_U(width);
            writer.Wr_U(static_cast<int>(value), width);
            // A field that fitted reads back as written.
            if (width <= 32 && writer.GetPos() == at + width) {
                const Dufa::CBitStreamI check(out.data(), bits);
                if (check.RdAtPos_U(at, width) != value)
                    __builtin_trap();
            }
            break;
        }
        case 1:
            in.Rd_S(width);
            in.Pk_S16();
            in.Read(width);
            writer.Write(static_cast<unsigned char>(op), width);
            break;
        case 2:
            in.SetPos(script.Rd_U16());
            writer.SetPos(script.Rd_U16());
            in.Pk_U32();
            writer.Wr_S16(static_cast<short>(in.Rd_S32()));
            break;
        default: {
            // The signed accesses get the full 32-bit position, so position plus width can wrap
            // around; the byte accesses below get its low 16 bits.
            const unsigned int pos = script.Rd_U32();
            writer.WrAtPos_S(pos, in.RdAtPos_S(pos, width), width);
            writer.WriteAtPos(pos & 0xFFFF, in.ReadAtPos(pos & 0xFFFF, width), width);
            break;
        }
        }
    }
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    const uint8_t mixed[] = {0x08, 0x21, 0x5F, 0x90, 0x00, 0x10, 0x00, 0x03, 0xC7, 0x00,
                             0x00, 0x00, 0x05, 0xA5, 0xF0, 0x20, 0x48, 0xFF, 0x3F, 0x81};
    add(mixed, sizeof mixed);
    // Values 0 to 33 all have their top bits clear, so this seed runs only case 0, with each width
    // up to one past 32 bits.
    std::vector<uint8_t> reads(64);
    for (size_t i = 0; i < reads.size(); ++i)
        reads[i] = static_cast<uint8_t>(i % 34);
    add(reads.data(), reads.size());
}
