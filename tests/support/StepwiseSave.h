#pragma once

// Replacing a file in steps that a test can interrupt: the same save runs in a child process that a test
// kills between two steps, and in the test itself as the next save.

#include "lib/codec/util/VeskFile.h"
#include "lib/foundation/filesystem/AtomicFile.h"
#include "lib/foundation/filesystem/FileType.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// A plain file through the atomic replacement, or a sample file's container.
enum class ESaveKind { kPlain, kSample };

constexpr size_t kSaveChunkSize = 4096;

// The bytes of one chunk: every chunk differs from its neighbours.
inline std::vector<uint8_t> SaveChunk(int index) {
    return std::vector<uint8_t>(kSaveChunkSize, static_cast<uint8_t>('a' + index % 26));
}

// The whole content (the payload of a sample file) that a save of the given number of chunks writes.
inline std::string SaveContent(int chunks) {
    std::string content;
    for (int i = 0; i < chunks; ++i) {
        const std::vector<uint8_t> chunk = SaveChunk(i);
        content.append(chunk.begin(), chunk.end());
    }
    return content;
}

// Saves the chunks to the target, calling step after the file was opened ("open"), after each chunk
// ("chunk") and after the target was replaced ("done"). Answers whether the save succeeded.
inline bool SaveStepwise(ESaveKind kind, const std::string& target, int chunks,
                         const std::function<void(const char*)>& step) {
    const wxString path = wxString::FromUTF8(target);
    if (kind == ESaveKind::kPlain) {
        Quarn::FileSystem::CAtomicFile file(path);
        if (file.Open(true) != Quarn::FileSystem::CAtomicFile::kOk)
            return false;
        step("open");
        for (int i = 0; i < chunks; ++i) {
            const std::vector<uint8_t> chunk = SaveChunk(i);
            if (file.Write(chunk.data(), chunk.size()) != Quarn::FileSystem::CAtomicFile::kOk)
                return false;
            step("chunk");
        }
        if (file.Commit() != Quarn::FileSystem::CAtomicFile::kOk)
            return false;
    } else {
        Quarn::Codec::Util::DOdiOutputVeskFile file(path, Quarn::FileSystem::CFileType::s_kVSMP, 412, 0);
        if (!file.IsOpened())
            return false;
        step("open");
        for (int i = 0; i < chunks; ++i) {
            // One chunk fills the stream's window, so each is handed to the file before its step (which may
            // hold it back until more follows or the file is closed).
            for (uint8_t byte : SaveChunk(i))
                file.PutU8(byte);
            step("chunk");
        }
        if (!file.Close())
            return false;
    }
    step("done");
    return true;
}

} // namespace TestSupport
