/*
 * Finds the zip end record by scanning backwards from the end of the stream, then walks the
 * central directory it points to, one 46-byte header and its name at a time, until an entry is
 * refused or the count runs out. ReadAt does the seeking and reading, so a failed seek or a short
 * read ends the walk with false, as a wrong signature does.
 */
#include "lib/foundation/zip/RawEntries.h"

#include <wx/stream.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Quarn::Zip {

namespace {

constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr size_t kEndSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kMaxComment = 65535;
constexpr int kMadeByUnix = 3;

// Zip numbers are little-endian; building them byte by byte works at any alignment and on any
// host: 0x50 0x4B gives 0x4B50.
uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Get32(const uint8_t* p) {
    return Get16(p) | static_cast<uint32_t>(Get16(p + 2)) << 16;
}

bool ReadAt(wxInputStream& in, wxFileOffset at, std::vector<uint8_t>& bytes) {
    // An empty buffer counts as read, since an entry may declare a name of length zero and there
    // is nothing to fetch for it.
    return bytes.empty() ||
           (in.SeekI(at) == at && in.Read(bytes.data(), bytes.size()).LastRead() == bytes.size());
}

bool IsRefused(const std::vector<uint8_t>& header, const std::vector<uint8_t>& name) {
    // The upper half of the external attributes holds the Unix mode, where 0170000 masks the file
    // type and 0120000 is a symbolic link. It is a Unix mode only if the high byte of the "made
    // by" field says so, hence the test of header[5].
    const uint32_t type = (Get32(&header[38]) >> 16) & 0170000;
    const bool link = header[5] == kMadeByUnix && type == 0120000;
    return link || (!name.empty() && (name[0] == '/' || name[0] == '\\'));
}

} // namespace

bool HasAbsoluteOrLinkEntry(wxInputStream& archive) {
    const wxFileOffset length = archive.GetLength();
    if (length < static_cast<wxFileOffset>(kEndSize))
        return false;

    // The end record sits in the last 22 bytes plus at most one comment.
    const auto tailSize = static_cast<size_t>(std::min<wxFileOffset>(length, kEndSize + kMaxComment));
    std::vector<uint8_t> tail(tailSize);
    if (!ReadAt(archive, length - static_cast<wxFileOffset>(tailSize), tail))
        return false;
    // Starts one past the last offset where a whole record fits, because the loop decrements
    // before it reads: with a 22-byte tail it starts at 1 and tries offset 0 alone.
    size_t end = tailSize - kEndSize + 1;
    do {
        if (end-- == 0)
            return false;
    } while (Get32(&tail[end]) != kEndSignature);

    const uint16_t entries = Get16(&tail[end + 10]);
    wxFileOffset at = Get32(&tail[end + 16]);
    std::vector<uint8_t> header(kCentralSize);
    for (unsigned i = 0; i < entries; ++i) {
        if (!ReadAt(archive, at, header) || Get32(header.data()) != kCentralSignature)
            return false;
        std::vector<uint8_t> name(Get16(&header[28]));
        if (!ReadAt(archive, at + kCentralSize, name))
            return false;
        if (IsRefused(header, name))
            return true;
        // The next header follows the fixed part, the name, the extra field and the entry comment.
        at += static_cast<wxFileOffset>(kCentralSize + name.size() + Get16(&header[30]) + Get16(&header[32]));
    }
    return false;
}

} // namespace Quarn::Zip
