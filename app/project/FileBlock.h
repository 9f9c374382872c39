#pragma once

#include "app/project/FileResult.h"
#include "app/project/ProjectFile.h"

#include <string_view>

namespace Project {

// Writes a block line, the body one level deeper, and the closing "}"; the
// first failing line ends it with its result.
template <typename TBody> EFileResult WriteBlock(CProjectFile& file, std::string_view line, TBody body) {
    EFileResult result = file.Write(line);
    if (result != EFileResult::kSuccess)
        return result;
    file.IncreaseIndent();
    result = body();
    file.DecreaseIndent();
    return result == EFileResult::kSuccess ? file.Write("}") : result;
}

// Runs the steps in order while each succeeds; the first failure is the result.
template <typename... TSteps> EFileResult Sequence(TSteps&&... steps) {
    EFileResult result = EFileResult::kSuccess;
    ((result = result == EFileResult::kSuccess ? steps() : result), ...);
    return result;
}

} // namespace Project
