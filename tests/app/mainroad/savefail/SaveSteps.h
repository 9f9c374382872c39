#pragma once

// The steps of the main road's saves that its failing-disk tests share.
#include "tests/app/mainroad/EditorSession.h"

#include <filesystem>
#include <string>

namespace MainRoad {

const std::string kSaveAs = "Save As";

// The save into the place has ended: its project file and sample file are there, no temporary file
// beside them, and the window has painted what follows.
inline bool WaitForSaveInto(CEditorSession& editor, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const auto written = [](const fs::path& path) {
        return fs::is_regular_file(path) && CEditorSession::TemporaryFilesOf(path.string()).empty();
    };
    return editor.WaitForStatus("Sample Instrument Not Transferred") && editor.WaitFor([&] {
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().extension() == ".vsmp" && written(entry.path()))
                return written(file);
        return false;
    }) && editor.WaitForStillPicture();
}

} // namespace MainRoad
