#pragma once

// The catalogue of the online sound library in memory: libraries of banks of
// instruments of versioned items, each item with its file variants; which instrument
// models accept which major format version of piano and sample sounds; and the newest
// versions of the sound manager and of the instruments' installers.

#include "lib/product/ProductBase.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

namespace Quarn::SoundLibrary {

// A CategoryID (declared with the instrument models, which map banks to them) is
// written "x,y" in the catalogue: x is its first number, y its second. A first number
// of -1 in a query means any category.
constexpr CategoryID MakeCategoryID(int16_t first, int16_t second) {
    return static_cast<uint16_t>(first) | static_cast<uint32_t>(static_cast<uint16_t>(second)) << 16;
}
constexpr int16_t CategoryFirst(CategoryID id) {
    return static_cast<int16_t>(id & 0xFFFF);
}
constexpr int16_t CategorySecond(CategoryID id) {
    return static_cast<int16_t>(id >> 16);
}

struct Category {
    wxString name;
    CategoryID id = 0;
};

struct FileData {
    wxString sizeDescription;
    wxString url;
    int64_t size = 0; // bytes
};

struct SoundItem {
    wxString name;
    wxString description;
    wxString version;
    // The file variant the user chose; 0 after parsing.
    int64_t selectedFile = 0;
    std::vector<FileData> files;
};

struct Instrument {
    std::vector<SoundItem> items;
};

struct Bank {
    wxString name;
    CategoryID category = 0;
    std::vector<Instrument> instruments;
};

struct Library {
    wxString name;
    wxString type; // "piano" or "sample"
    std::vector<Bank> banks;
};

// The instruments that accept one major format version of one sound type.
struct SoundSupportedDevices {
    wxString type;
    int64_t version = 0;
    std::vector<int64_t> deviceIds;
};

struct ApplicationInfo {
    int64_t id = 0;
    int64_t version = 0;
    wxString urlMac;
    wxString urlUpdateHistory;
};

struct SCatalogue {
    std::vector<Library> libraries;
    std::vector<SoundSupportedDevices> supportedDevices;
    wxString date;
    ApplicationInfo latestApplication;
    std::map<int64_t, ApplicationInfo> installers;
};

} // namespace Quarn::SoundLibrary
