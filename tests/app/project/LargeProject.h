#pragma once

#include "app/project/Project.h"

#include <wx/string.h>

#include <cstdint>

namespace TestSupport {

// The largest project a user builds: 64 media files (in sub-folders of the
// folder) and 128 zones of 16 takes, added through the project's own
// operations inside one change transaction, the way an import of a large
// folder adds them. The editor's settings must exist.
inline constexpr int32_t kLargeZoneCount = 128;
inline constexpr int32_t kLargeTakesPerZone = 16;
inline constexpr int32_t kLargeMediaCount = 64;

inline void BuildLargeProject(Project::CProject& project, const wxString& folder) {
    using Project::EParamStroke;
    using Project::SValue;
    Project::CScopedAccess access(project);
    for (int32_t i = 0; i < kLargeMediaCount; ++i)
        project.Media_Add(Project::CMediaFile(wxString::Format("%s/Kit %02d/hit.wav", folder, i), 44100));
    for (int32_t root = 0; root < kLargeZoneCount; ++root)
        project.Zone_Add(Project::CZone(root), Project::ENoteExtend::kShare);
    for (int32_t root = 0; root < kLargeZoneCount; ++root)
        for (int32_t take = 0; take < kLargeTakesPerZone; ++take) {
            Project::CStroke stroke;
            stroke.Set(EParamStroke::m_fileID,
                       SValue(1 + (root * kLargeTakesPerZone + take) % kLargeMediaCount));
            stroke.Set(EParamStroke::m_end, SValue(44100.0 * (1 + take % 5)));
            stroke.Set(EParamStroke::m_stop, SValue(40000.0 * (1 + take % 5)));
            // Some takes share a strength, so their relative strengths have to be made unique.
            stroke.Set(EParamStroke::m_strength, SValue(-1500 * (take / 2) - 7 * root));
            project.Stroke_AddX(root, stroke, Project::CProject::kExclusive);
        }
}

} // namespace TestSupport
