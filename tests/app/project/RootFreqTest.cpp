/*
 * Checks that Util::GetRootFreq turns the root key of the zone holding a stroke into a frequency,
 * with key 69 at 440 Hz and a doubling every 12 keys. The function is given just the stroke, so a
 * small owner registers itself to supply the current project.
 */
#include "app/project/Pitch.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>

using namespace Project;

namespace {

class CProjectRef : public IProjectOwner {
public:
    explicit CProjectRef(CProject& project) : m_project(project) { S_Register(this); }
    ~CProjectRef() override { S_Register(nullptr); }
    CProject* GetProject() override { return &m_project; }
    void SetProject(const CProject&) override {}

private:
    CProject& m_project;
};

} // namespace

TEST(RootFreq, RootKeyOfTheStrokesZoneInTheCurrentProject) {
    CProject project("p");
    // Declared after the project, so it unregisters before the project it refers to is destroyed.
    CProjectRef owner(project);
    for (const auto& [root, freq] : {std::pair{69, 440.0}, std::pair{57, 220.0}, std::pair{81, 880.0}}) {
        SCOPED_TRACE(root);
        CZone& zone = TestSupport::AddZone(project, root, root, root);
        const CStroke& stroke = TestSupport::AddStroke(project, zone, 1);
        EXPECT_DOUBLE_EQ(Util::GetRootFreq(stroke), freq);
    }
    // A stroke that no zone of the current project holds gets the reference pitch.
    EXPECT_DOUBLE_EQ(Util::GetRootFreq(CStroke(99)), 440.0);
}
