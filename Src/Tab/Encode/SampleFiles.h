#pragma once

#include "lib/filemanager/LocalFile.h"

#include <cstdint>
#include <functional>
#include <vector>

// The sample files a project generated: their checksums and which of them a project's record
// names as its own.
namespace SampleFiles {

// The checksum of an existing sample file; Project::kNoCrc for a missing or unreadable one.
uint32_t FileCrc(const Quarn::FileManager::CLocalFilePtr& file);

// A project's record of the sample files it generated (m_crcProj, and the earlier states' ones the
// undo handler keeps) covers one file per format under its output name, their checksums combined
// by exclusive or: a project used with instruments of several formats knows each of its files, and
// the record of a single file is that file's own checksum.
struct SOwnFiles {
    // The file about to be written is one of the project's.
    bool target = false;
    // The combined checksum of the project's files of the other formats.
    uint32_t others = 0;
};

// Which of the sample files under the output name the record covers: the checksums of the file
// about to be written and of the other formats' files (Project::kNoCrc for one missing or
// unreadable); known answers whether a combined checksum is one the project recorded.
SOwnFiles OwnFiles(uint32_t target, const std::vector<uint32_t>& others,
                   const std::function<bool(uint32_t)>& known);

} // namespace SampleFiles
