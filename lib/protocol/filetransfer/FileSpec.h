#pragma once

#include "lib/protocol/filetransfer/FileTransferTypes.h"

#include <cstddef>
#include <cstdint>

namespace Dufa::Protocol::FileTransfer {

// Every name field in memory: at most 127 characters and a terminating zero.
constexpr size_t kNameSize = 128;

// Copies a text into a name field, cut to 127 characters and terminated.
void SetName(char (&field)[kNameSize], const char* text);

// The address of a file on the instrument; an unset field is kNone.
struct SFileSpec {
    SFileSpec() = default;
    explicit SFileSpec(uint32_t partition) : partition(partition) {}
    SFileSpec(uint32_t partition, uint32_t bank) : partition(partition), bank(bank) {}
    SFileSpec(uint32_t partition, uint32_t bank, uint32_t location)
        : partition(partition), bank(bank), location(location) {}

    bool operator==(const SFileSpec& other) const = default;
    // By partition, then bank, then location, unsigned: an unset field sorts last.
    bool operator<(const SFileSpec& other) const;

    uint32_t partition = kNone;
    uint32_t bank = kNone;
    uint32_t location = kNone;
};

// One file that another file uses, as the first dependency lists named it.
struct SDepSpec_v1 {
    SDepSpec_v1() = default;
    SDepSpec_v1(const SDepSpec_v1& other);
    SDepSpec_v1& operator=(const SDepSpec_v1& other);
    virtual ~SDepSpec_v1() = default;

    bool defined = false;
    // 0 present, 1 empty, 3 not in use; other values are the instrument's error states.
    uint32_t status = 4;
    uint32_t partition = kNone;
    uint32_t soundId = 0;
    char name[kNameSize] = {};
};

// A dependency entry that may also address its file by bank and location.
struct SDepSpec : SDepSpec_v1 {
    enum EKind : uint32_t { kByName = 0, kByAddress = 1 };

    SDepSpec() = default;
    SDepSpec(const SDepSpec& other) = default;
    SDepSpec& operator=(const SDepSpec& other) = default;
    explicit SDepSpec(const SDepSpec_v1& other) : SDepSpec_v1(other) {}
    explicit SDepSpec(const SFileSpec& spec);

    uint32_t kind = kByName;
    uint32_t bank = kNone;
    uint32_t location = kNone;
};

} // namespace Dufa::Protocol::FileTransfer
