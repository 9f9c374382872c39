#pragma once

// Container files built byte by byte, independently of the writers, so that the
// readers are tested against the stored layout itself; and opening through the factory.
#include "lib/foundation/filestream/VeskFileInput.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ContainerFixtures {

void PutLE(std::string& out, uint32_t value, int bytes);
void PutBE(std::string& out, uint32_t value, int bytes);

struct STBIN {
    uint32_t headerVersion = 1;
    std::string type = "vsmp";
    uint16_t bank = 1;
    uint16_t entry = 2;
    uint32_t category = 3;
    uint32_t version = 4;
    std::string payload = "payload bytes";
};

// A TBIN file with a correct checksum (CRC-32X in the header, or the CRC-16 footer).
std::string MakeTBIN(STBIN const& tbin);

struct STVSP {
    uint16_t formatCode = 1088;
    uint16_t blockCode = 1088;
    uint8_t bank = 5;
    uint8_t minorDigit = 2;
    uint8_t entryPlusOne = 8;
    std::string content = "tvsp content";
};

// A TVSP file whose byte sum matches.
std::string MakeTVSP(STVSP const& tvsp);

struct SOpened {
    Quarn::FileStream::EResult result;
    std::unique_ptr<Quarn::FileStream::CVeskFileInputStreamBase> stream;
};

SOpened Open(const wxString& path, Quarn::FileStream::CMetaData& meta,
             Quarn::FileStream::EVerify verify = Quarn::FileStream::EVerify_Open,
             const Quarn::FileStream::IConvert& convert = Quarn::FileStream::IConvert::GetDefault());

} // namespace ContainerFixtures
