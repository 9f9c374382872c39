#pragma once

#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

// The text a writer puts into a fresh project file.
inline std::string WrittenText(const std::function<Project::EFileResult(Project::CProjectFile&)>& write) {
    CScratchDir dir;
    const std::string path = dir / "written.vsmpproj";
    Project::CProjectFile file(path);
    EXPECT_EQ(file.OpenForWriting(true), Project::EFileResult::kSuccess);
    EXPECT_EQ(write(file), Project::EFileResult::kSuccess);
    EXPECT_EQ(file.Close(), Project::EFileResult::kSuccess);
    return ReadFileBytes(path);
}

// The lines of a text with their indentation removed.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(
            line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' ')));
    return lines;
}

// The keys of the value lines, in order (block lines left out).
inline std::vector<std::string> Keys(const std::string& text) {
    std::vector<std::string> keys;
    for (const std::string& line : Lines(text))
        if (const size_t equals = line.find(" = "); equals != std::string::npos)
            keys.push_back(line.substr(0, equals));
    return keys;
}

// A zone with an identifier of the project, its root key, key range and enable flag.
inline Project::CZone& AddZone(Project::CProject& project, int32_t root, int32_t btm, int32_t top,
                               bool enabled = true) {
    using Project::EParamZone;
    auto zone = std::make_unique<Project::CZone>(root);
    zone->SetId(project.Zone_GetNextId());
    zone->Set(EParamZone::m_btmNote, Project::SValue(btm));
    zone->Set(EParamZone::m_topNote, Project::SValue(top));
    zone->Set(EParamZone::m_isEnabled, Project::SValue(enabled));
    return project.Zone_Append(std::move(zone));
}

// A stroke of the project in the zone, cut from the media file at the start position.
inline Project::CStroke& AddStroke(Project::CProject& project, Project::CZone& zone, int32_t fileId,
                                   double start = 0.0, int32_t strength = 0, bool enabled = true) {
    using Project::EParamStroke;
    Project::CStroke stroke(project.Stroke_GetNextId());
    stroke.Set(EParamStroke::m_fileID, Project::SValue(fileId));
    stroke.SetDirect(EParamStroke::m_start, Project::SValue(start));
    stroke.Set(EParamStroke::m_strength, Project::SValue(strength));
    stroke.Set(EParamStroke::m_isEnabled, Project::SValue(enabled));
    return *zone.Stroke_Add(stroke);
}

inline Project::CMediaFile& AddMedia(Project::CProject& project, const wxString& path) {
    auto media = std::make_unique<Project::CMediaFile>(path, 44100);
    media->SetId(project.Media_GetNextId());
    return project.Media_Append(std::move(media));
}

} // namespace TestSupport
