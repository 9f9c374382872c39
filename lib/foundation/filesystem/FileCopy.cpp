#include "lib/foundation/filesystem/FileCopy.h"

#include "lib/foundation/filesystem/AtomicFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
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

bool CopyFileSafely(const wxString& source, const wxString& target, bool replace, int* error) {
    const auto failed = [error](int number) {
        if (error)
            *error = number;
        return false;
    };
    FilePtr in = OpenForReading(source);
    if (!in)
        return failed(errno);
    CAtomicFile out(target);
    if (out.Open(replace) != CAtomicFile::kOk)
        return failed(out.GetError());
    std::array<char, kBlock> block;
    size_t got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), in.get())) > 0)
        if (out.Write(block.data(), got) != CAtomicFile::kOk) {
            out.Discard();
            return failed(out.GetError());
        }
    if (std::ferror(in.get())) {
        out.Discard();
        return failed(EIO);
    }
    return out.Commit() == CAtomicFile::kOk || failed(out.GetError());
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
