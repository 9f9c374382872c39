#include "lib/foundation/filesystem/FileCopy.h"

#include "lib/foundation/filesystem/AtomicFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace Quarn::FileSystem {

namespace {

constexpr size_t kBlock = 1 << 16;

struct SCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, SCloser>;

FilePtr OpenForReading(const wxString& path) {
    return FilePtr(std::fopen(path.utf8_str(), "rb"));
}

} // namespace

bool CopyFileSafely(const wxString& source, const wxString& target, bool replace) {
    FilePtr in = OpenForReading(source);
    if (!in)
        return false;
    CAtomicFile out(target);
    if (out.Open(replace) != CAtomicFile::kOk)
        return false;
    std::array<char, kBlock> block;
    size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), in.get())) > 0)
        if (out.Write(block.data(), got) != CAtomicFile::kOk) {
            out.Discard();
            return false;
        }
    if (std::ferror(in.get())) {
        out.Discard();
        return false;
    }
    return out.Commit() == CAtomicFile::kOk;
}

bool HaveSameContents(const wxString& first, const wxString& second) {
    FilePtr a = OpenForReading(first);
    FilePtr b = OpenForReading(second);
    if (!a || !b)
        return false;
    std::array<char, kBlock> blockA;
    std::array<char, kBlock> blockB;
    for (;;) {
        const size_t gotA = std::fread(blockA.data(), 1, blockA.size(), a.get());
        const size_t gotB = std::fread(blockB.data(), 1, blockB.size(), b.get());
        if (gotA != gotB || !std::equal(blockA.begin(), blockA.begin() + gotA, blockB.begin()))
            return false;
        if (gotA < blockA.size())
            return !std::ferror(a.get()) && !std::ferror(b.get());
    }
}

} // namespace Quarn::FileSystem
