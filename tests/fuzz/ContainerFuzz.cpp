// The sample-file containers (TBIN and TVSP): both readers made directly and the
// factory that picks one by the file's signature, on every input.
#include "lib/foundation/CRC.h"
#include "lib/foundation/filestream/DODIFileStream.h"
#include "lib/foundation/filestream/VSPFileStream.h"
#include "lib/foundation/filestream/VeskFileInput.h"
#include "tests/fuzz/FuzzFile.h"

#include <memory>
#include <string>
#include <wx/init.h>

namespace {

// Both kinds of opening end here, so a reader made directly and one from the factory get the same
// calls in the same order. No result is checked: an input fails only by crashing or hanging a
// reader.
void UseStream(Quarn::FileStream::CVeskFileInputStreamBase& stream, Quarn::FileStream::CMetaData& meta) {
    meta.GetCRC();
    char buffer[97];
    // The cap of 1000 reads, at most 97,000 bytes, ends the loop even for a stream that never
    // reports its end.
    for (int i = 0; i < 1000 && stream.Read(buffer, sizeof buffer) > 0; ++i) {
    }
    // Seeks back after the loop, so a read following the end of data is exercised too.
    stream.SetPos(stream.GetSize() / 2);
    stream.Read(buffer, sizeof buffer);
    int mainType = 0;
    unsigned int version = 0;
    Quarn::FileStream::CVSPFileInputStream::S_GetMainType(stream, &mainType);
    Quarn::FileStream::CVSPFileInputStream::S_GetVersion(stream, &version);
    // Reopens the same object, so state left by the first pass meets a second opening.
    stream.Close();
    stream.Open();
    meta.SetCRC(0xFFFFFFFF);
    meta.GetCRC();
}

void OpenThroughFactory() {
    for (auto verify : {Quarn::FileStream::EVerify_Open, Quarn::FileStream::EVerify_Deferred}) {
        Quarn::FileStream::CMetaData meta;
        Quarn::FileStream::CVeskFileInputStreamBase* raw = nullptr;
        Quarn::FileStream::CVeskFileInput(FuzzFile::Path())
            .CreateStream(&raw, meta, Quarn::FileStream::IConvert::GetDefault(), verify);
        // Takes ownership of the raw pointer, so each mode's stream is freed before the next; meta
        // is declared earlier and outlives it.
        std::unique_ptr<Quarn::FileStream::CVeskFileInputStreamBase> stream(raw);
        UseStream(*stream, meta);
    }
}

// The reader made directly in both checking modes.
template <typename TReader> void OpenDirectly() {
    for (auto verify : {Quarn::FileStream::EVerify_Open, Quarn::FileStream::EVerify_Deferred}) {
        Quarn::FileStream::CMetaData meta;
        TReader stream(FuzzFile::Path(), meta, verify);
        UseStream(stream, meta);
    }
}

// Appends the lowest byte first: 0x90002 in 4 bytes becomes 02 00 09 00. More than 4 bytes would
// shift a 32-bit value too far.
void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
}

// Builds 24 bytes. Exactly four are copied from type, zeros included, so it must point to at least
// four.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wxInitializer wx;
    FuzzFile::Write(data, size);
    OpenDirectly<Quarn::FileStream::DODIFileInputStream>();
    OpenDirectly<Quarn::FileStream::CVSPFileInputStream>();
    OpenThroughFactory();
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    const std::string payload =
        "TVSP\x04\x40\0\0\0\0 twelve bytes\x04\x40\x05\0\x02 and the rest of the block";
    std::string v1 = Header(1, "vsp\0");
    // This sum covers the payload alone and sits between the header and 16 zero bytes.
    PutLE(v1, Dufa::CRC::CCRC32X(payload.data(), static_cast<unsigned>(payload.size())).Get(), 4);
    v1 += std::string(16, '\0') + payload;
    add(reinterpret_cast<const uint8_t*>(v1.data()), v1.size());

    std::string v0 = Header(0, "vsmp") + payload;
    // Here the sum covers header and payload and comes last, in two bytes.
    PutLE(v0, Dufa::CRC::CCRC16(v0.data(), static_cast<unsigned>(v0.size())).Get(), 2);
    add(reinterpret_cast<const uint8_t*>(v0.data()), v0.size());

    for (uint16_t code : {1088, 1060}) {
        std::string block;
        block += static_cast<char>(code >> 8);
        block += static_cast<char>(code);
        // The explicit length 3 keeps the embedded zero, which would otherwise end the string.
        block += std::string("\x04\0\x03", 3) + std::string(97, '\x11') + '\x09' + "content";
        const uint32_t sum = Dufa::Checksum::Get32(block.data(), static_cast<unsigned>(block.size()), 0);
        std::string file = "TVSP";
        file += static_cast<char>(code >> 8);
        file += static_cast<char>(code);
        // Highest byte first, unlike PutLE. The block then starts at offset 4 + 2 + 4 + 12 = 22.
        for (int shift = 24; shift >= 0; shift -= 8)
            file += static_cast<char>(sum >> shift);
        file += std::string(12, '\0') + block;
        // The string dies with this pass, so add must copy whatever it keeps.
        add(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    }
}
