#pragma once

#include "app/project/ProjectFile.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

// A project-file reader over text in memory, set to a file-format version.
struct SMemoryReader {
    explicit SMemoryReader(const std::string& text, int32_t version = Project::kVersionCurrent)
        : file("memory") {
        EXPECT_EQ(file.OpenFromBytes(text), Project::EFileResult::kSuccess);
        file.SetFileFormatVersion(version);
    }
    Project::CProjectFile file;
};

} // namespace TestSupport
