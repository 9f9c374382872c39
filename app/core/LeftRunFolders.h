#pragma once

#include "app/core/UnsavedTakes.h"

#include <filesystem>
#include <system_error>
#include <vector>

// The run folders ("vesk-" and six letters, in the temporary folder) that an editor which crashed
// or was killed left: their takes go to the unsaved takes, and a folder whose takes all went is
// removed. A folder whose editor still runs, or that is no editor's run folder, is never touched.
struct SLeftRunFolders {
    // The folders whose takes could not all be moved, and the first failure's error.
    std::vector<std::filesystem::path> stayed;
    std::error_code error;
};

SLeftRunFolders KeepTakesOfLeftRunFolders(const std::filesystem::path& temporaryFolder, CUnsavedTakes& takes);
