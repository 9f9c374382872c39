#include "lib/protocol/filetransfer/FileSpec.h"

#include <cstring>
#include <tuple>

namespace Dufa::Protocol::FileTransfer {

void SetName(char (&field)[kNameSize], const char* text) {
    const size_t length = strnlen(text, kNameSize - 1);
    std::memcpy(field, text, length);
    std::memset(field + length, 0, kNameSize - length);
}

bool SFileSpec::operator<(const SFileSpec& other) const {
    return std::tie(partition, bank, location) < std::tie(other.partition, other.bank, other.location);
}

SDepSpec_v1::SDepSpec_v1(const SDepSpec_v1& other)
    : defined(other.defined), status(other.status), partition(other.partition), soundId(other.soundId) {
    SetName(name, other.name);
}

SDepSpec_v1& SDepSpec_v1::operator=(const SDepSpec_v1& other) {
    defined = other.defined;
    status = other.status;
    partition = other.partition;
    soundId = other.soundId;
    SetName(name, other.name);
    return *this;
}

SDepSpec::SDepSpec(const SFileSpec& spec) : kind(kByAddress), bank(spec.bank), location(spec.location) {
    defined = true;
    status = 0;
    partition = spec.partition;
}

} // namespace Dufa::Protocol::FileTransfer
