/*
 * Builds TBIN and TVSP files as byte strings and opens files through the factory. TBIN numbers are
 * stored with the low byte first and TVSP numbers with the high byte first, hence the two Put
 * helpers. Each checksum is calculated from bytes already assembled, so the order of the appends
 * is part of the format.
 */
#include "tests/lib/foundation/filestream/ContainerFixtures.h"

#include "lib/foundation/CRC.h"

namespace ContainerFixtures {

void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
}

void PutBE(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>(value >> (8 * i));
}

std::string MakeTBIN(STBIN const& tbin) {
    std::string out = "TBIN";
    PutLE(out, tbin.headerVersion, 4);
    // Pads with zeros and cuts to four characters, so a shorter type cannot shift the fields after
    // it.
    out += (tbin.type + std::string(4, '\0')).substr(0, 4);
    PutLE(out, tbin.bank, 2);
    PutLE(out, tbin.entry, 2);
    PutLE(out, tbin.category, 4);
    PutLE(out, tbin.version, 4);
    // The common header takes 24 bytes; version 1 adds 4 for the checksum and 16 zeros, 44 in all.
    // Other versions get no such extension.
    if (tbin.headerVersion == 1) {
        PutLE(out, Dufa::CRC::CCRC32X(tbin.payload.data(), static_cast<unsigned>(tbin.payload.size())).Get(),
              4);
        out += std::string(16, '\0');
    }
    out += tbin.payload;
    // Must come last, since this checksum covers header and payload alike.
    if (tbin.headerVersion == 0)
        PutLE(out, Dufa::CRC::CCRC16(out.data(), static_cast<unsigned>(out.size())).Get(), 2);
    return out;
}

std::string MakeTVSP(STVSP const& tvsp) {
    std::string block;
    PutBE(block, tvsp.blockCode, 2);
    block += static_cast<char>(tvsp.bank);
    block += '\0';
    block += static_cast<char>(tvsp.minorDigit);
    block += std::string(97, '\x11');
    block += static_cast<char>(tvsp.entryPlusOne);
    block += tvsp.content;
    std::string out = "TVSP";
    PutBE(out, tvsp.formatCode, 2);
    // The sum covers the block alone, which is why the block is built first.
    PutBE(out, Dufa::Checksum::Get32(block.data(), static_cast<unsigned>(block.size()), 0), 4);
    out += std::string(12, '\x22');
    return out + block;
}

SOpened Open(const wxString& path, Quarn::FileStream::CMetaData& meta, Quarn::FileStream::EVerify verify,
             const Quarn::FileStream::IConvert& convert) {
    Quarn::FileStream::CVeskFileInputStreamBase* raw = nullptr;
    const auto result = Quarn::FileStream::CVeskFileInput(path).CreateStream(&raw, meta, convert, verify);
    // The stream is owned by the result and may exist even when opening failed. A reader can be
    // registered in meta as its checksum hook, so meta should outlive it.
    return {result, std::unique_ptr<Quarn::FileStream::CVeskFileInputStreamBase>(raw)};
}

} // namespace ContainerFixtures
