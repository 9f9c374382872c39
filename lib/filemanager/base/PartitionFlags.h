#pragma once

// What a partition's flags from the instrument's partition list tell the host, read in
// this one place by the instrument models, the file manager with its features and views,
// and the protocol manager. The record carries ten capability flags and the erase,
// dependency and checksum flags; it carries no download, delete, file-size or
// file-system-id flag and no name length, so every partition takes downloads and
// deletes, reports sizes and counts locations.

#include "lib/protocol/filetransfer/PartProps.h"

#include <cstdint>

namespace Quarn::FileManager {

using Protocol::FileTransfer::CPartProps;

// Downloads into the partition pass without the model's checks, no file is proposed a
// home there, and the Manager page shows no view of it.
inline bool IsNoRules(const CPartProps& props) {
    return props.flags[0];
}
inline bool IsMoveSupported(const CPartProps& props) {
    return props.flags[1];
}
inline bool IsSwapSupported(const CPartProps& props) {
    return props.flags[2];
}
inline bool IsCopySupported(const CPartProps& props) {
    return props.flags[3];
}
inline bool IsRenameSupported(const CPartProps& props) {
    return props.flags[4];
}
// Usage is counted in files against locations instead of memory blocks.
inline bool IsSlotCountMode(const CPartProps& props) {
    return props.flags[5];
}
// The instrument takes only some characters in names.
inline bool IsNameCharsRestricted(const CPartProps& props) {
    return props.flags[6];
}
// Several files of the partition may carry the same name.
inline bool IsNamesNotUnique(const CPartProps& props) {
    return props.flags[7];
}
inline bool IsDatesReported(const CPartProps& props) {
    return props.flag8;
}
// A file on the instrument is recognised by its checksum.
inline bool IsChecksumIdentity(const CPartProps& props) {
    return props.flagLast;
}

// The longest name the instrument keeps, the same for every partition.
inline constexpr uint32_t kMaxNameChars = 16;

} // namespace Quarn::FileManager
