#pragma once

#include "app/project/Project.h"
#include "app/project/Settings.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace TestSupport {

// Starts the toolkit for a fixture unless the program already runs it (window test
// programs start it once for all their tests, and a second start and stop would end it).
class CToolkitUse {
public:
    CToolkitUse() {
        if (!wxAppConsole::GetInstance())
            m_init.emplace();
    }
    bool IsOk() const { return !m_init || m_init->IsOk(); }

private:
    std::optional<wxInitializer> m_init;
};

// Records every change set the project delivers.
class CRecordingView : public Project::IView {
public:
    void OnSynchronize(const Project::CProject&, const Project::CSync& sync) override {
        syncs.push_back(sync);
    }
    void OnProjectOpen(const Project::CProject&) override {}
    void OnProjectClose(const Project::CProject&) override {}

    std::vector<Project::CSync> syncs;
};

// The key range of one zone.
struct SRange {
    int32_t root;
    int32_t btm;
    int32_t top;
    bool operator==(const SRange&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SRange& range) {
    return out << range.root << ":" << range.btm << "-" << range.top;
}

// A project with the editor's settings, a view that records what it is told
// and helpers that build zones, media files and takes the way the editor does.
class ProjectOpsTest : public ::testing::Test {
protected:
    using CProject = Project::CProject;
    using CZone = Project::CZone;
    using CStroke = Project::CStroke;
    using EParamZone = Project::EParamZone;
    using EParamStroke = Project::EParamStroke;
    using SValue = Project::SValue;

    void SetUp() override {
        ASSERT_TRUE(m_wx.IsOk());
        CSettings::Create("Vesk Sample Editor", 436, 1616);
        project.View_Attach(&view);
    }
    void TearDown() override { CSettings::Destroy(); }

    // Runs the event loop and hands over what the views were told since the last call.
    std::vector<Project::CSync> Delivered() {
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        std::vector<Project::CSync> syncs;
        syncs.swap(view.syncs);
        return syncs;
    }

    // An enabled zone at the root, added and mapped as the editor adds zones.
    CZone& AddZone(int32_t root, Project::ENoteExtend extend = Project::ENoteExtend::kShare) {
        CZone zone(root);
        zone.Set(EParamZone::m_isEnabled, SValue(true));
        const int32_t id = project.Zone_Add(zone, extend).GetId();
        project.SortDocument();
        return *project.Zone_GetFromIdX(id);
    }

    int32_t AddMedia(const char* path) { return project.Media_Add(Project::CMediaFile(path, 44100)); }

    // A take of the media file at the key, starting at the frame.
    int32_t AddTake(int32_t key, int32_t mediaId, double start = 0.0) {
        CStroke stroke;
        stroke.Set(EParamStroke::m_fileID, SValue(mediaId));
        stroke.SetDirect(EParamStroke::m_start, SValue(start));
        return project.Stroke_AddX(key, stroke, CProject::kExclusive);
    }

    CZone& Zone(int32_t root) { return *project.Zone_GetFromRootX(root); }

    // Every zone's range, lowest root first.
    std::vector<SRange> Ranges() const {
        std::vector<SRange> ranges;
        for (auto it = project.Zone_CRBegin(); it != project.Zone_CREnd(); ++it)
            ranges.push_back({(*it)->Get(EParamZone::m_rootKey).ToInt(),
                              (*it)->Get(EParamZone::m_btmNote).ToInt(),
                              (*it)->Get(EParamZone::m_topNote).ToInt()});
        return ranges;
    }

    std::vector<int32_t> StrokeIds(int32_t root) {
        std::vector<int32_t> ids;
        const CZone& zone = Zone(root);
        for (auto it = zone.Stroke_CBegin(); it != zone.Stroke_CEnd(); ++it)
            ids.push_back((*it)->GetId());
        return ids;
    }

    bool IsTakeEnabled(int32_t strokeId) const {
        return project.Stroke_Get(strokeId)->Get(EParamStroke::m_isEnabled).ToBool();
    }

    CToolkitUse m_wx;
    CProject project{"p"};
    CRecordingView view;
};

} // namespace TestSupport
