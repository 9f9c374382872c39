#pragma once

#include <wx/string.h>

#include <cstdint>
#include <functional>

namespace Quarn::Zip {

// The bytes free in the folder (or, while it does not exist yet, in the nearest folder
// above it); false when that cannot be told.
bool GetFreeSpace(const wxString& folder, uint64_t& bytes);

// How much an archive from outside may unpack. The defaults lie far above any real
// backup or bundle: a backup of a full instrument holds a few thousand files and
// several GiB of samples, stored as they are (ratio 1).
struct SUnpackBounds {
    uint64_t maxEntries = 100000;
    uint64_t maxTotal = uint64_t{64} << 30;
    // Bytes written per byte read; deflate itself reaches about 1000 on runs of zeros.
    uint64_t maxRatio = 100;
    // An entry may write this much before its ratio counts, so small, very regular
    // files (a program of mostly zeros) pass.
    uint64_t ratioGrace = uint64_t{1} << 20;
    // The whole archive may write this much before its own ratio (the total against the
    // archive's size) counts: many entries of a regular megabyte each, each within the
    // grace above, must not add up to a bomb.
    uint64_t archiveRatioGrace = uint64_t{128} << 20;
    // Space the target keeps free after unpacking.
    uint64_t freeMargin = uint64_t{64} << 20;
    std::function<bool(const wxString& folder, uint64_t& bytes)> freeSpace = GetFreeSpace;
};

// Keeps one unpack within its bounds. Every check answers an empty string while the
// archive stays within them, otherwise why it does not.
class CUnpackCheck {
public:
    explicit CUnpackCheck(const SUnpackBounds& bounds) : m_bounds(bounds) {}

    // One more entry, with the sizes its directory declares.
    wxString AddEntry(const wxString& name, uint64_t size, uint64_t compressed);
    // Once every entry is known: the declared total against the bound, against the
    // archive's own size (archiveBytes) and against the free space.
    wxString CheckTotal(const wxString& folder, uint64_t archiveBytes) const;
    // While an entry is unpacked: what it has written against what it has read so far,
    // for declared sizes may lie.
    wxString CheckWritten(const wxString& name, uint64_t written, uint64_t read) const;

    uint64_t GetTotal() const { return m_total; }

private:
    bool IsBomb(uint64_t written, uint64_t read, uint64_t grace) const;

    const SUnpackBounds& m_bounds;
    uint64_t m_entries = 0;
    uint64_t m_total = 0;
};

} // namespace Quarn::Zip
